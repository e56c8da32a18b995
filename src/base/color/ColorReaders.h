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
// rgb(R, G, B), rgb(R G B), rgba(...): whole numbers 0..255 or all
// percentages (with decimals: 11.8% is 30); an alpha only when it is 1 or
// 100%. Visual Basic's RGB(...) too.
std::optional<TColor> ReadRgbFunction(std::string_view code);
// hsl(H, S%, L%), hsl(H S% L%), hsla(...): the hue in degrees 0..360, bare
// or with a unit (deg, grad, rad, turn), saturation and lightness in
// percents, with decimals; an alpha only when it is 1 or 100%. Whole numbers
// read as the colour that writes them again (ColorReadingHsl), others as the
// nearest colour.
std::optional<TColor> ReadHslFunction(std::string_view code);
// Win32's RGB(R, G, B) as C writes it: decimal numbers or hex bytes (0x1E).
std::optional<TColor> ReadWin32Rgb(std::string_view code);
// &HBBGGRR& with 1 to 8 digits, top byte 00, trailing "&" optional.
std::optional<TColor> ReadVisualBasic(std::string_view code);
// $BBGGRR with 1 to 8 digits, top byte 00.
std::optional<TColor> ReadDelphi(std::string_view code);
// Color.FromArgb(R, G, B), or Color.FromArgb(255, R, G, B); the numbers
// decimal or hex bytes (0x1E), as in the calls below.
std::optional<TColor> ReadFromArgb(std::string_view code);
// QColor(R, G, B), QColor(R, G, B, 255), or QColor("...") (ReadQColorString).
std::optional<TColor> ReadQColor(std::string_view code);
// QColor("#RRGGBB"), QColor("#RGB"), QColor("#AARRGGBB") with alpha FF (Qt
// puts the alpha first), or QColor("dodgerblue"): a CSS name.
std::optional<TColor> ReadQColorString(std::string_view code);
// Color(0xFFRRGGBB): the alpha byte must be FF; or Color.fromRGBO(...).
std::optional<TColor> ReadFlutter(std::string_view code);
// Color.fromRGBO(R, G, B, 1.0): the opacity must be 1.
std::optional<TColor> ReadFlutterRgbo(std::string_view code);
// (R, G, B): a tuple of three numbers 0..255.
std::optional<TColor> ReadTuple(std::string_view code);
// R, G, B or R G B: three bare numbers 0..255.
std::optional<TColor> ReadThreeNumbers(std::string_view code);
// RRGGBB as design tools copy it, or 0xRRGGBB: exactly six hex digits.
std::optional<TColor> ReadBareHex(std::string_view code);
// 0xAARRGGBB as C#, Java and Android write a colour, alpha first: only with
// alpha FF.
std::optional<TColor> ReadArgbHex(std::string_view code);

} // namespace tintara::codes
