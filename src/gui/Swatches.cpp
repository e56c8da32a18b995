#include "gui/Swatches.h"

#include <array>

namespace tintara {
namespace {

// One column per hue: grey, red, orange, yellow, green, cyan, blue, magenta;
// in each, tints above the full colour in row 3 and shades below it.
// Values are 0x00BBGGRR.
constexpr std::array<TColor, 48> kSwatchColors = {
    0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0x000000, // grey
    0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040, // red
    0xC0E0FF, 0x80C0FF, 0x0080FF, 0x0040C0, 0x004080, 0x404080, // orange
    0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040, // yellow
    0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, 0x004000, // green
    0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000, // cyan
    0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0x400000, // blue
    0xFFC0FF, 0xFF80FF, 0xFF00FF, 0xC000C0, 0x800080, 0x400040, // magenta
};

constexpr int kGridLeft = 88;
constexpr int kGridTop = 200;
constexpr int kPitchX = 32;
constexpr int kPitchY = 16;
// One pixel larger than the pitch, so each swatch's right and bottom frame
// lies under its right and lower neighbours.
constexpr int kWidth = 33;
constexpr int kHeight = 17;
// Panel40 reaches down under Panel41; only its own colour at y 263 shows it.
constexpr int kTallSwatch = 40;
constexpr int kTallHeight = 25;

} // namespace

TColor SwatchColor(int number)
{
    return kSwatchColors.at(std::size_t(number - 1));
}

QRect SwatchBounds(int number)
{
    const int column = (number - 1) / kSwatchRows;
    const int row = (number - 1) % kSwatchRows;
    const int height = number == kTallSwatch ? kTallHeight : kHeight;
    return QRect(kGridLeft + kPitchX * column, kGridTop + kPitchY * row, kWidth, height);
}

} // namespace tintara
