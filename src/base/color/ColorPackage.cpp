#include "base/color/ColorPackage.h"

#include <cstdio>

namespace tintara {
namespace {

// Every channel read goes through one rendering of the whole colour as eight
// upper-case hex digits; the top byte (characters 1 and 2) is never used.
std::string HexOfColor(TColor color)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(color));
    return text;
}

// Character offsets (0-based) of each channel's two digits in that rendering.
constexpr std::size_t kRedAt = 6;
constexpr std::size_t kGreenAt = 4;
constexpr std::size_t kBlueAt = 2;

std::string ChannelHex(TColor color, std::size_t at)
{
    return HexOfColor(color).substr(at, 2);
}

// Reading a channel's two digits back as a number is the same as masking it out.
int ChannelValue(TColor color, int shift)
{
    return static_cast<int>((color >> shift) & 0xFFu);
}

// The setters compose with 32-bit wrap-around, as the original arithmetic did.
TColor Compose(int red, int green, int blue)
{
    return static_cast<TColor>(red) + (static_cast<TColor>(green) << 8) + (static_cast<TColor>(blue) << 16);
}

} // namespace

int TColorPackage::GetRed() const { return ChannelValue(Color, 0); }
int TColorPackage::GetGreen() const { return ChannelValue(Color, 8); }
int TColorPackage::GetBlue() const { return ChannelValue(Color, 16); }

void TColorPackage::SetRed(int value) { Color = Compose(value, GetGreen(), GetBlue()); }
void TColorPackage::SetGreen(int value) { Color = Compose(GetRed(), value, GetBlue()); }
void TColorPackage::SetBlue(int value) { Color = Compose(GetRed(), GetGreen(), value); }

std::string TColorPackage::GetRedHex() const { return ChannelHex(Color, kRedAt); }
std::string TColorPackage::GetGreenHex() const { return ChannelHex(Color, kGreenAt); }
std::string TColorPackage::GetBlueHex() const { return ChannelHex(Color, kBlueAt); }

std::string TColorPackage::GetHTMLCode() const
{
    return "#" + GetRedHex() + GetGreenHex() + GetBlueHex();
}

std::string TColorPackage::GetVBCode() const
{
    return "&H00" + GetBlueHex() + GetGreenHex() + GetRedHex() + "&";
}

std::string TColorPackage::GetDelphiCode() const
{
    return "$00" + GetBlueHex() + GetGreenHex() + GetRedHex();
}

} // namespace tintara
