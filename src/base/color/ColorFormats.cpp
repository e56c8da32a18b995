/*
 * Keeps one constant table that pairs each code format with its writer and its reader, and finds
 * rows by position or by id. The table can hold only plain function pointers, so small templates
 * turn TColorPackage methods, call names and decimal settings into functions of the right
 * signature. Row order carries meaning: a tag is the row's index plus one, and a caller that tries
 * the readers in turn takes the first that succeeds.
 */
#include "base/color/ColorFormats.h"

#include "base/color/ColorPackage.h"
#include "base/color/ColorReaders.h"
#include "base/color/ColorSpaces.h"
#include "base/color/ModernCssCodes.h"

#include <array>
#include <cstdio>

namespace tintara {
namespace {

// The method is a template argument because ColorFormat::write cannot hold a member pointer; each
// instance is a plain function with its own package.
template <std::string (TColorPackage::*Code)() const>
std::string PackageCode(TColor color)
{
    TColorPackage package;
    package.Color = color;
    return (package.*Code)();
}

// Red is the low byte of a TColor: 0x00FF901E gives 0x1E, 30. The masks keep all three channels in
// 0..255, which the fixed buffers below rely on.
int Red(TColor color)
{
    return static_cast<int>(color & 0xFFu);
}
int Green(TColor color)
{
    return static_cast<int>((color >> 8) & 0xFFu);
}
int Blue(TColor color)
{
    return static_cast<int>((color >> 16) & 0xFFu);
}

// The three channels in decimal, red first, in a call of the given name.
template <const char* Name>
std::string ChannelCall(TColor color)
{
    // The longest name used, Color.FromArgb, gives at most 29 characters and the terminating zero.
    char text[64];
    std::snprintf(text, sizeof text, "%s(%d, %d, %d)", Name, Red(color), Green(color), Blue(color));
    return text;
}

std::string HtmlLowerCase(TColor color)
{
    // An exact fit: "#", six digits and the terminating zero. A channel above 0xFF would be cut
    // off.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Red(color), Green(color), Blue(color));
    return text;
}

std::string CssHsl(TColor color)
{
    // Whole degrees and percents are coarser than 24-bit colour, so reading the code back can give
    // a slightly different colour.
    const Hsl hsl = HslOfColor(color);
    char text[32];
    std::snprintf(text, sizeof text, "hsl(%d, %d%%, %d%%)", hsl.hue, hsl.saturation, hsl.lightness);
    return text;
}

std::string Flutter(TColor color)
{
    // The alpha byte is fixed at FF, the only one the reader accepts, and red comes first, unlike
    // in a TColor.
    char text[24];
    std::snprintf(text, sizeof text, "Color(0xFF%02X%02X%02X)", Red(color), Green(color), Blue(color));
    return text;
}

// The modern CSS functions: written with their own decimals, and read
// through gamut mapping by readers that say whether it moved the colour;
// the table's `read` gives only the colour.
template <std::string (*Code)(TColor, Decimals), Decimals Precision>
std::string Written(TColor color)
{
    return Code(color, Precision);
}

// Drops the mapped flag so that the reader fits `read`; the same reader stands unwrapped in
// `readMapped`.
template <std::optional<MappedColor> (*Read)(std::string_view)>
std::optional<TColor> ReadColor(std::string_view code)
{
    const auto read = Read(code);
    return read ? std::optional(read->color) : std::nullopt;
}

// Named arrays, since a string literal cannot be a template argument.
constexpr char kCssRgb[] = "rgb";
constexpr char kWin32Rgb[] = "RGB";
constexpr char kDotNet[] = "Color.FromArgb";
constexpr char kQt[] = "QColor";
constexpr char kPython[] = "";

// clang-format off
const std::array<ColorFormat, 16> kFormats = {{
    {"html",       "HTML(&T)", &PackageCode<&TColorPackage::GetHTMLCode>, &codes::ReadHtml, true},
    {"vb",         "Visual Basic(&V)", &PackageCode<&TColorPackage::GetVBCode>, &codes::ReadVisualBasic, false},
    {"delphi",     "Delphi(&D)", &PackageCode<&TColorPackage::GetDelphiCode>, &codes::ReadDelphi, false},
    {"html-lower", "HTML 小文字(&L)", &HtmlLowerCase, &codes::ReadHtml, true},
    {"css-rgb",    "CSS rgb()(&R)", &ChannelCall<kCssRgb>, &codes::ReadRgbFunction, true},
    {"css-hsl",    "CSS hsl()(&H)", &CssHsl, &codes::ReadHslFunction, true},
    {"win32-rgb",  "C/C++ Win32 RGB()(&W)", &ChannelCall<kWin32Rgb>, &codes::ReadWin32Rgb, false},
    {"dotnet",     "C# / .NET(&N)", &ChannelCall<kDotNet>, &codes::ReadFromArgb, false},
    {"qt",         "Qt(&Q)", &ChannelCall<kQt>, &codes::ReadQColor, false},
    {"flutter",    "Flutter(&F)", &Flutter, &codes::ReadFlutter, false},
    {"python",     "Python(&P)", &ChannelCall<kPython>, &codes::ReadTuple, false},
    {"css-oklch",  "CSS oklch()(&O)", &Written<&OklchCode, kOklchDecimals>, &ReadColor<&codes::ReadOklch>, true,
     &codes::ReadOklch},
    {"css-oklab",  "CSS oklab()(&K)", &Written<&OklabCode, kOklabDecimals>, &ReadColor<&codes::ReadOklab>, true,
     &codes::ReadOklab},
    {"css-lab",    "CSS lab()(&A)", &Written<&LabCode, kLabDecimals>, &ReadColor<&codes::ReadLab>, true,
     &codes::ReadLab},
    {"css-lch",    "CSS lch()(&C)", &Written<&LchCode, kLchDecimals>, &ReadColor<&codes::ReadLch>, true,
     &codes::ReadLch},
    {"css-hwb",    "CSS hwb()(&B)", &Written<&HwbCode, kHwbDecimals>, &ReadColor<&codes::ReadHwb>, true,
     &codes::ReadHwb},
}};
// clang-format on

} // namespace

std::span<const ColorFormat> ColorFormats()
{
    return kFormats;
}

const ColorFormat* FormatOfTag(int tag)
{
    // Tag 0 needs the first test: it would pass the size test and then index before the table.
    if (tag < 1 || static_cast<std::size_t>(tag) > kFormats.size())
        return nullptr;
    return &kFormats[static_cast<std::size_t>(tag - 1)];
}

const ColorFormat* FormatOfId(std::string_view id)
{
    // Ids are compared exactly, so capitals do not match.
    for (const ColorFormat& format : kFormats)
        if (format.id == id)
            return &format;
    return nullptr;
}

} // namespace tintara
