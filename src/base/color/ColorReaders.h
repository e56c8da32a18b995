#pragma once

// One reader per way of writing a colour. Each takes a code with no blanks
// around it and letter case ignored, and gives the colour or nothing.

#include "base/types/TColor.h"

#include <optional>
#include <string_view>

namespace tintara::codes {

using Reader = std::optional<TColor> (*)(std::string_view code);

// #RRGGBB, #RGB (each digit stands for itself twice), and #RRGGBBAA, #RGBA
// when the alpha digits are all F.
std::optional<TColor> ReadHtml(std::string_view code);
// rgb(R, G, B), rgb(R G B), rgba(...): numbers 0..255 or all percentages;
// an alpha only when it is 1 or 100%. Visual Basic's and Win32's RGB(...) too.
std::optional<TColor> ReadRgbFunction(std::string_view code);
// hsl(H, S%, L%), hsl(H S% L%), hsla(...): whole degrees 0..360 and whole
// percents; an alpha only when it is 1 or 100%.
std::optional<TColor> ReadHslFunction(std::string_view code);
// &HBBGGRR& with 1 to 8 digits, top byte 00, trailing "&" optional.
std::optional<TColor> ReadVisualBasic(std::string_view code);
// $BBGGRR with 1 to 8 digits, top byte 00.
std::optional<TColor> ReadDelphi(std::string_view code);
// Color.FromArgb(R, G, B), or Color.FromArgb(255, R, G, B).
std::optional<TColor> ReadFromArgb(std::string_view code);
// QColor(R, G, B), or QColor(R, G, B, 255).
std::optional<TColor> ReadQColor(std::string_view code);
// Color(0xFFRRGGBB): the alpha byte must be FF.
std::optional<TColor> ReadFlutter(std::string_view code);
// (R, G, B): a tuple of three numbers 0..255.
std::optional<TColor> ReadTuple(std::string_view code);
// R, G, B or R G B: three bare numbers 0..255.
std::optional<TColor> ReadThreeNumbers(std::string_view code);
// RRGGBB as design tools copy it, or 0xRRGGBB: exactly six hex digits.
std::optional<TColor> ReadBareHex(std::string_view code);

} // namespace tintara::codes
