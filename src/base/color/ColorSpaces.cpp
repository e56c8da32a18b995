/*
 * Converts a packed colour to HSL, HSV and CIELAB, turns HSL back into a colour, and measures
 * colour difference and contrast. The conversions away from a packed colour start by splitting it
 * into channels of 0..1; HSL and HSV then share one hue calculation, while Lab and luminance share
 * the sRGB linearisation. The way back computes exact fractional channels first and rounds only
 * when packing, so a search can still measure how far a candidate lies from the exact value. The
 * functions keep no state between calls.
 */
#include "base/color/ColorSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace tintara {
namespace {

constexpr double kMaxChannel = 255.0;
constexpr int kDegrees = 360;

struct Rgb01 {
    double red, green, blue;
};

// Red sits in the low byte and blue in the third; the top byte is ignored.
Rgb01 UnitChannels(TColor color)
{
    return {static_cast<double>(color & 0xFFu) / kMaxChannel, static_cast<double>((color >> 8) & 0xFFu) / kMaxChannel,
            static_cast<double>((color >> 16) & 0xFFu) / kMaxChannel};
}

int Percent(double fraction)
{
    return static_cast<int>(std::lround(fraction * 100.0));
}

// The hue in degrees, 0 for greys.
double HueOf(const Rgb01& c, double max, double delta)
{
    // A grey has no hue, and this also keeps the divisions below away from zero.
    if (delta <= 0)
        return 0;
    double sector = 0;
    // Exact comparison works because max is a copy of one of the channels. On a tie both branches
    // agree: yellow gives sector 1 from red as from green. Adding 6 before fmod keeps reds that
    // lean to blue positive, so -0.5 becomes 5.5, or 330 degrees.
    if (max == c.red)
        sector = std::fmod((c.green - c.blue) / delta + 6.0, 6.0);
    else if (max == c.green)
        sector = (c.blue - c.red) / delta + 2.0;
    else
        sector = (c.red - c.green) / delta + 4.0;
    return sector * 60.0;
}

// Rounds to whole degrees; 359.5 and above are 0 again.
int WholeDegrees(double hue)
{
    return static_cast<int>(std::lround(hue)) % kDegrees;
}

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The cube root and the straight line meet at kEpsilon, where both give 6/29. Black takes the
// line: t = 0 gives 16/116, which makes L exactly the 0 expected up to floating-point rounding.
double LabCurve(double t)
{
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// atan2 yields -180..180 degrees; negative angles move up a turn, so -90 becomes 270.
double Degrees(double radians)
{
    const double degrees = radians * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

} // namespace

Hsl HslOfColor(TColor color)
{
    const Rgb01 c = UnitChannels(color);
    const double max = std::max({c.red, c.green, c.blue});
    const double min = std::min({c.red, c.green, c.blue});
    const double delta = max - min;
    const double lightness = (max + min) / 2.0;
    // Black and white would make the divisor 0, but their delta is 0 too and is caught first. For
    // red 255, green 136, blue 0 the lightness is 0.5 and the saturation 1, giving {32, 100, 50}.
    const double saturation = delta <= 0 ? 0.0 : delta / (1.0 - std::fabs(2.0 * lightness - 1.0));
    return {WholeDegrees(HueOf(c, max, delta)), Percent(saturation), Percent(lightness)};
}

Hsv HsvOfColor(TColor color)
{
    const Rgb01 c = UnitChannels(color);
    const double max = std::max({c.red, c.green, c.blue});
    const double min = std::min({c.red, c.green, c.blue});
    const double delta = max - min;
    const double saturation = max <= 0 ? 0.0 : delta / max;
    return {WholeDegrees(HueOf(c, max, delta)), Percent(saturation), Percent(max)};
}

namespace {

// The exact channels 0..255 of an HSL value: the hue in degrees 0..360,
// saturation and lightness in percents.
std::array<double, 3> ChannelsOfHsl(double hue, double saturationPercent, double lightnessPercent)
{
    const double saturation = saturationPercent / 100.0;
    const double lightness = lightnessPercent / 100.0;
    const double chroma = (1.0 - std::fabs(2.0 * lightness - 1.0)) * saturation;
    // Hue 360 wraps to 0, which keeps the index into the six sectors below 6.
    const double sector = std::fmod(std::fmod(hue, kDegrees) + kDegrees, kDegrees) / 60.0; // 0 <= sector < 6
    // The middle channel rises and falls between neighbouring sectors. Hue 32 at 100% and 50% has
    // sector 0.533, chroma 1, second 0.533 and m 0, hence 255, 136, 0.
    const double second = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
    const double m = lightness - chroma / 2.0;
    const std::array<std::array<double, 3>, 6> sectors = {{{chroma, second, 0},
                                                           {second, chroma, 0},
                                                           {0, chroma, second},
                                                           {0, second, chroma},
                                                           {second, 0, chroma},
                                                           {chroma, 0, second}}};
    const auto& rgb = sectors[static_cast<std::size_t>(sector)];
    return {(rgb[0] + m) * kMaxChannel, (rgb[1] + m) * kMaxChannel, (rgb[2] + m) * kMaxChannel};
}

std::array<double, 3> ChannelsOfHsl(const Hsl& hsl)
{
    return ChannelsOfHsl(hsl.hue % kDegrees, hsl.saturation, hsl.lightness);
}

int Rounded(double channel)
{
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, kMaxChannel)));
}

// Channels must already be 0..255, since a value outside would spill into its neighbours' bits.
TColor Pack(int red, int green, int blue)
{
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8) | (static_cast<TColor>(blue) << 16);
}

// Rounding HSL to whole numbers can land a colour on numbers whose nearest
// colour rounds to other numbers; such a colour lies at most this many steps
// per channel from the nearest one.
constexpr int kSearchSteps = 3;

} // namespace

TColor ColorOfHsl(const Hsl& hsl)
{
    const auto exact = ChannelsOfHsl(hsl);
    return Pack(Rounded(exact[0]), Rounded(exact[1]), Rounded(exact[2]));
}

TColor ColorOfExactHsl(double hue, double saturation, double lightness)
{
    const auto exact = ChannelsOfHsl(hue, saturation, lightness);
    return Pack(Rounded(exact[0]), Rounded(exact[1]), Rounded(exact[2]));
}

// Tries the nearest colour first and searches around it only if its own HSL differs. {0, 100, 0}
// is such a case: its nearest colour is black, which reads {0, 0, 0}, so the search returns red 1,
// green 0, blue 0, which does read {0, 100, 0}.
TColor ColorReadingHsl(const Hsl& hsl)
{
    const auto exact = ChannelsOfHsl(hsl);
    const TColor nearest = Pack(Rounded(exact[0]), Rounded(exact[1]), Rounded(exact[2]));
    // HslOfColor gives hues of 0..359, so a hue of 360 must become 0 or nothing would match.
    const Hsl target{hsl.hue % kDegrees, hsl.saturation, hsl.lightness};
    if (HslOfColor(nearest) == target)
        return nearest;
    std::optional<TColor> best;
    double bestDistance = 0;
    for (int dr = -kSearchSteps; dr <= kSearchSteps; ++dr)
        for (int dg = -kSearchSteps; dg <= kSearchSteps; ++dg)
            for (int db = -kSearchSteps; db <= kSearchSteps; ++db) {
                const int r = Rounded(exact[0]) + dr, g = Rounded(exact[1]) + dg, b = Rounded(exact[2]) + db;
                // The range test has to come before Pack, which does not check its channels.
                if (std::min({r, g, b}) < 0 || std::max({r, g, b}) > 255 || HslOfColor(Pack(r, g, b)) != target)
                    continue;
                const double distance =
                    std::pow(r - exact[0], 2.0) + std::pow(g - exact[1], 2.0) + std::pow(b - exact[2], 2.0);
                // Strictly less, so of equally near candidates the first in loop order stays.
                if (!best || distance < bestDistance) {
                    best = Pack(r, g, b);
                    bestDistance = distance;
                }
            }
    // {200, 0, 50} ends here: no candidate that is nearly grey rounds to hue 200, so the plain
    // grey is returned.
    return best.value_or(nearest);
}

Lab LabOfColor(TColor color)
{
    const Rgb01 c = UnitChannels(color);
    const double r = Linear(c.red), g = Linear(c.green), b = Linear(c.blue);
    // sRGB to XYZ (D65), divided by the white point's XYZ.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // The white point's Y is 1, so this row needs no division.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// CIEDE2000 as Sharma, Wu and Dalal (2005) state it.
double DeltaE2000(const Lab& first, const Lab& second)
{
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis by up to half for colours near grey and hardly at all for vivid ones.
    // It depends on the mean chroma of both colours, so a1 and a2 cannot be worked out per colour
    // beforehand.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
    const double h1 = cp1 == 0 ? 0 : Degrees(std::atan2(first.b, a1));
    const double h2 = cp2 == 0 ? 0 : Degrees(std::atan2(second.b, a2));

    const double dL = second.l - first.l;
    const double dC = cp2 - cp1;
    double dh = 0;
    // With a grey on either side the hue difference stays 0. Otherwise it takes the short way
    // round: from 350 to 10 is -340, corrected to 20.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

    const double lMean = (first.l + second.l) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    // If one colour is grey its hue is 0, so the plain sum is the other's hue. Otherwise the mean
    // lies on the shorter arc: 350 and 10 give 0, not 180.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2.0;
        else
            hMean = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2.0 : (h1 + h2 - 360) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
        0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double lOff = std::pow(lMean - 50.0, 2.0);
    const double sL = 1.0 + 0.015 * lOff / std::sqrt(20.0 + lOff);
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    // Couples chroma and hue differences, mainly for blues, as dTheta peaks at a mean hue of 275.
    // It is the only term that can be negative under the root.
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double RelativeLuminance(TColor color)
{
    const Rgb01 c = UnitChannels(color);
    return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

double ContrastRatio(TColor first, TColor second)
{
    const double a = RelativeLuminance(first), b = RelativeLuminance(second);
    // The 0.05 keeps the divisor above zero for black; white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ContrastVerdict JudgeContrast(double ratio)
{
    // The values fill ContrastVerdict by position, so their order must follow its fields. A ratio
    // of 4.6 fails only aaaNormal.
    return {ratio >= kAaNormal, ratio >= 3.0, ratio >= kAaaNormal, ratio >= kAaNormal, ratio >= 3.0};
}

int ContrastHundredths(double ratio)
{
    // Floor rather than rounding: 6.996 becomes 699, not 700.
    auto hundredths = static_cast<int>(std::floor(ratio * 100.0));
    // ratio * 100 may round up to a whole number the ratio lies just below.
    while (hundredths > 0 && hundredths / 100.0 > ratio)
        --hundredths;
    return hundredths;
}

} // namespace tintara
