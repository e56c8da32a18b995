/*
 * Writes packed colours as CSS colour functions and reads such text back. The writers convert the
 * colour to the target space, round each component to its decimals and join the texts with Call.
 * The readers parse with ReadCssComponents, scale the components to the function's own units,
 * clamp lightness and chroma where the space has them, and hand the value to the gamut mapping,
 * which returns the packed colour. Text that does not fit the function gives an empty result.
 */
#include "base/color/ModernCssCodes.h"

#include "base/color/CssColorSpaces.h"
#include "base/color/CssComponents.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tintara {
namespace {

using codes::CssComponent;
using Kind = CssComponent::Kind;

double Rounded(double value, int decimals)
{
    // Halves round away from zero: 53.237 with 2 decimals goes through 5323.7 and 5324 to 53.24.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// A hue as written: 0 where the chroma is written as 0 (a grey has no
// hue), and never 360.
double WrittenHue(double hue, double writtenChroma, int decimals)
{
    // The exact test for 0 relies on the caller passing a chroma that is already rounded.
    if (writtenChroma == 0)
        return 0;
    const double rounded = Rounded(hue, decimals);
    // 359.996 with 2 decimals rounds to 360 and is written as 0. Otherwise the unrounded hue is
    // returned, and DecimalText does the rounding.
    return rounded >= 360.0 ? 0.0 : hue;
}

std::string Call(std::string_view name, const std::array<std::string, 3>& parts)
{
    std::string text(name);
    text += '(';
    text += parts[0];
    text += ' ';
    text += parts[1];
    text += ' ';
    text += parts[2];
    text += ')';
    return text;
}

// What a component stands for on the function's own scale: a number as it
// is, a percentage of the given reference (100% = percentRange), "none" 0.
// An angle, or a percentage where none is allowed, is refused.
std::optional<double> Scaled(const CssComponent& component, std::optional<double> percentRange)
{
    switch (component.kind) {
    case Kind::Number: return component.value;
    case Kind::None: return 0.0;
    case Kind::Percentage:
        if (!percentRange)
            return std::nullopt;
        // 50% of a reference of 0.4 is 0.2.
        return component.value / 100.0 * *percentRange;
    case Kind::Angle: return std::nullopt;
    }
    return std::nullopt;
}

// A hue: a number of degrees, an angle or "none".
std::optional<double> Hue(const CssComponent& component)
{
    // Angles already hold degrees and "none" holds 0, so the remaining kinds can share one return;
    // -90 becomes 270.
    if (component.kind == Kind::Percentage)
        return std::nullopt;
    return NormalizedHue(component.value);
}

struct Three {
    double first, second, third;
};

// The three components scaled, each with its percentage reference (none
// where only a hue is allowed).
std::optional<Three> ReadThree(std::string_view code, std::string_view name, std::optional<double> first,
                               std::optional<double> second, std::optional<double> third, bool thirdIsHue)
{
    const auto components = codes::ReadCssComponents(code, name);
    if (!components)
        return std::nullopt;
    const auto a = (*components)[0].kind == Kind::Angle ? std::nullopt : Scaled((*components)[0], first);
    const auto b = Scaled((*components)[1], second);
    // With thirdIsHue set the third reference goes unused, which is why such callers pass
    // std::nullopt for it.
    const auto c = thirdIsHue ? Hue((*components)[2]) : Scaled((*components)[2], third);
    if (!a || !b || !c)
        return std::nullopt;
    return Three{*a, *b, *c};
}

} // namespace

std::string DecimalText(double value, int decimals)
{
    double rounded = Rounded(value, decimals);
    if (rounded == 0)
        rounded = 0; // no "-0"
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
    // A number too long for the buffer makes std::to_chars fail, and the text falls back to "0".
    if (error != std::errc())
        return "0";
    std::string_view written(text, static_cast<std::size_t>(end - text));
    // Zeros are stripped only behind a decimal point, so 100 with 0 decimals stays "100", while
    // "50.00" shrinks to "50." and then to "50".
    if (written.find('.') != std::string_view::npos) {
        while (written.back() == '0')
            written.remove_suffix(1);
        if (written.back() == '.')
            written.remove_suffix(1);
    }
    return std::string(written);
}

std::string OklchCode(TColor color, Decimals decimals)
{
    const Oklch lch = OklchOfColor(color);
    // Rounded first so that WrittenHue sees the chroma as the text will show it: 0.000004 with 5
    // decimals is written as 0, and the hue then becomes 0 too.
    const double chroma = Rounded(lch.c, decimals.second);
    return Call("oklch",
                {DecimalText(lch.l * 100.0, decimals.first) + "%", DecimalText(chroma, decimals.second),
                 DecimalText(WrittenHue(lch.h, chroma, decimals.third), decimals.third)});
}

std::string OklabCode(TColor color, Decimals decimals)
{
    const Oklab lab = OklabOfLinear(Linearized(RgbOfColor(color)));
    return Call("oklab",
                {DecimalText(lab.l * 100.0, decimals.first) + "%", DecimalText(lab.a, decimals.second),
                 DecimalText(lab.b, decimals.third)});
}

std::string LabCode(TColor color, Decimals decimals)
{
    const LabD50 lab = LabD50OfLinear(Linearized(RgbOfColor(color)));
    return Call(
        "lab",
        {DecimalText(lab.l, decimals.first), DecimalText(lab.a, decimals.second), DecimalText(lab.b, decimals.third)});
}

std::string LchCode(TColor color, Decimals decimals)
{
    const LchD50 lch = LchOfLab(LabD50OfLinear(Linearized(RgbOfColor(color))));
    // Rounded first for WrittenHue's sake, as in OklchCode.
    const double chroma = Rounded(lch.c, decimals.second);
    return Call("lch",
                {DecimalText(lch.l, decimals.first), DecimalText(chroma, decimals.second),
                 DecimalText(WrittenHue(lch.h, chroma, decimals.third), decimals.third)});
}

std::string HwbCode(TColor color, Decimals decimals)
{
    const Hwb hwb = HwbOfRgb(RgbOfColor(color));
    // HWB has no chroma to test, so a colour counts as grey when its written whiteness and
    // blackness reach 100. For channels of 128 they are 50.2 and 49.8, and the hue is written as
    // 0. The 0.0 or 1.0 below merely passes that answer to WrittenHue.
    const bool grey = Rounded(hwb.w, decimals.second) + Rounded(hwb.b, decimals.third) >= 100.0;
    return Call("hwb",
                {DecimalText(WrittenHue(hwb.h, grey ? 0.0 : 1.0, decimals.first), decimals.first),
                 DecimalText(hwb.w, decimals.second) + "%", DecimalText(hwb.b, decimals.third) + "%"});
}

namespace codes {

// Percentage references of CSS Color 4: 100% is 1 for Oklab lightness, 0.4
// for its a, b and chroma; 100 for CIE lightness, 125 for a and b, 150 for
// chroma; 100 for whiteness and blackness.
std::optional<MappedColor> ReadOklch(std::string_view code)
{
    const auto read = ReadThree(code, "oklch", 1.0, 0.4, std::nullopt, true);
    if (!read)
        return std::nullopt;
    // Clamping precedes the conversion, so a lightness of 120% counts as 1 and a negative chroma
    // as 0. The hue is already normalized by ReadThree.
    return ColorOfOklchValue({std::clamp(read->first, 0.0, 1.0), std::max(read->second, 0.0), read->third});
}

std::optional<MappedColor> ReadOklab(std::string_view code)
{
    const auto read = ReadThree(code, "oklab", 1.0, 0.4, 0.4, false);
    if (!read)
        return std::nullopt;
    // a and b can have either sign and are left unclamped; a pair too strong for sRGB is left to
    // the gamut mapping.
    const Oklab lab{std::clamp(read->first, 0.0, 1.0), read->second, read->third};
    return ColorOfOklchValue(OklchOfOklab(lab));
}

std::optional<MappedColor> ReadLab(std::string_view code)
{
    const auto read = ReadThree(code, "lab", 100.0, 125.0, 125.0, false);
    if (!read)
        return std::nullopt;
    // The encoded channels may lie outside 0..1 at this point. ColorOfCssRgb needs them that way
    // to decide whether to map, and converts to OkLCh itself when it does.
    return ColorOfCssRgb(Encoded(LinearOfLabD50({std::clamp(read->first, 0.0, 100.0), read->second, read->third})));
}

std::optional<MappedColor> ReadLch(std::string_view code)
{
    const auto read = ReadThree(code, "lch", 100.0, 150.0, std::nullopt, true);
    if (!read)
        return std::nullopt;
    const LchD50 lch{std::clamp(read->first, 0.0, 100.0), std::max(read->second, 0.0), read->third};
    return ColorOfCssRgb(Encoded(LinearOfLabD50(LabOfLch(lch))));
}

std::optional<MappedColor> ReadHwb(std::string_view code)
{
    // The hue comes first here, whereas ReadThree takes one in third place, so the components are
    // read directly.
    const auto components = ReadCssComponents(code, "hwb");
    if (!components)
        return std::nullopt;
    const auto hue = Hue((*components)[0]);
    // With a reference of 100, "20" and "20%" mean the same.
    const auto white = Scaled((*components)[1], 100.0);
    const auto black = Scaled((*components)[2], 100.0);
    if (!hue || !white || !black)
        return std::nullopt;
    return ColorOfCssRgb(RgbOfHwb({*hue, *white, *black}));
}

} // namespace codes
} // namespace tintara
