/*
 * Turns sRGB or OkLCh values into packed colours and reports whether they had to be mapped.
 * ColorOfCssRgb and ColorOfOklchValue test the channels with half a rounding step of tolerance and
 * round what passes. The rest goes through MapIntoSrgb, which tests without tolerance and searches
 * for a lower chroma while the origin's lightness and hue stay fixed.
 */
#include "base/color/GamutMapping.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr double kJustNoticeable = 0.02;
constexpr double kEpsilon = 0.0001;
// Half a step of 255: what rounding a channel absorbs.
constexpr double kHalfStep = 0.5 / 255.0;

bool InGamut(const Rgb& rgb, double tolerance)
{
    const auto inside = [tolerance](double channel) { return channel >= -tolerance && channel <= 1.0 + tolerance; };
    return inside(rgb.red) && inside(rgb.green) && inside(rgb.blue);
}

Rgb Clipped(const Rgb& rgb)
{
    return {std::clamp(rgb.red, 0.0, 1.0), std::clamp(rgb.green, 0.0, 1.0), std::clamp(rgb.blue, 0.0, 1.0)};
}

// How far clipping moves the colour, in deltaEOK.
double ClipDistance(const Oklch& current, const Rgb& clipped)
{
    return DeltaEOK(OklabOfOklch(current), OklabOfLinear(Linearized(clipped)));
}

} // namespace

Rgb MapIntoSrgb(const Oklch& origin)
{
    if (origin.l >= 1.0)
        return {1.0, 1.0, 1.0};
    if (origin.l <= 0.0)
        return {0.0, 0.0, 0.0};
    Oklch current = origin;
    const Rgb exact = RgbOfOklch(current);
    if (InGamut(exact, 0.0))
        return exact;
    Rgb clipped = Clipped(exact);
    if (ClipDistance(current, clipped) < kJustNoticeable)
        return clipped;
    // The binary search with local MINDE: the largest chroma whose clipped
    // colour stays within one just noticeable difference of it.
    double min = 0.0;
    double max = origin.c;
    // True while the lower bound is itself inside sRGB. Once a clipped candidate has become the
    // lower bound, higher chromas are judged by their clip distance alone.
    bool minInGamut = true;
    // Each pass halves the interval, so a chroma of 0.4 needs at most 12 passes: 0.4 / 4096 is
    // just under 0.0001.
    while (max - min > kEpsilon) {
        current.c = (min + max) / 2.0;
        const Rgb candidate = RgbOfOklch(current);
        if (minInGamut && InGamut(candidate, 0.0)) {
            min = current.c;
            continue;
        }
        clipped = Clipped(candidate);
        const double distance = ClipDistance(current, clipped);
        if (distance < kJustNoticeable) {
            if (kJustNoticeable - distance < kEpsilon)
                return clipped;
            minInGamut = false;
            min = current.c;
        } else {
            max = current.c;
        }
    }
    return clipped;
}

MappedColor ColorOfCssRgb(const Rgb& rgb)
{
    if (InGamut(rgb, kHalfStep))
        return {ColorOfRgb(rgb), false};
    return {ColorOfRgb(MapIntoSrgb(OklchOfOklab(OklabOfLinear(Linearized(rgb))))), true};
}

MappedColor ColorOfOklchValue(const Oklch& lch)
{
    const Rgb rgb = RgbOfOklch(lch);
    if (InGamut(rgb, kHalfStep))
        return {ColorOfRgb(rgb), false};
    return {ColorOfRgb(MapIntoSrgb(lch)), true};
}

} // namespace tintara
