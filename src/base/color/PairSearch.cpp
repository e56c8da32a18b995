/*
 * Works on a colour's OkLCh form, turning trial lightnesses back into a TColor through
 * AtLightness. The contrast search walks outwards from the colour's own lightness, once towards 0
 * and once towards 1, and keeps the closer hit. The row of shades needs no search: its spacing is
 * computed directly. Nothing is kept between calls.
 */
#include "base/color/PairSearch.h"

#include "base/color/ColorSpaces.h"
#include "base/color/CssColorSpaces.h"
#include "base/color/GamutMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tintara {
namespace {

// Lightness is walked in these steps, finer than one step of 255 of a
// channel, and the first passing step refined by halving.
constexpr double kLightnessStep = 0.002;
constexpr int kRefinements = 24;

TColor AtLightness(const Oklch& lch, double lightness)
{
    return ColorOfOklchValue({lightness, lch.c, lch.h}).color;
}

struct Found {
    TColor color;
    double distance; // in lightness
};

// The first lightness from the start towards the end (0 or 1) whose colour
// passes, refined between it and the last one that failed.
std::optional<Found> SearchTowards(const Oklch& lch, double end, TColor ground, double minimum)
{
    const auto passes = [&](double lightness) { return ContrastRatio(AtLightness(lch, lightness), ground) >= minimum; };
    // A start already at or past 1 also gets -1 here when the end is 1; the first step then counts
    // as the last, and only the end itself is tested.
    const double direction = end > lch.l ? 1.0 : -1.0;
    double failing = lch.l;
    for (int step = 1;; ++step) {
        double lightness = lch.l + direction * step * kLightnessStep;
        const bool last = direction > 0 ? lightness >= end : lightness <= end;
        if (last)
            lightness = end;
        if (passes(lightness)) {
            double passing = lightness;
            // `failing` stays on the failing side and `passing` on the passing one, so the
            // returned lightness has itself been tested. It relies on the caller having ruled out
            // the starting colour.
            for (int i = 0; i < kRefinements; ++i) {
                const double middle = (failing + passing) / 2.0;
                (passes(middle) ? passing : failing) = middle;
            }
            return Found{AtLightness(lch, passing), std::fabs(passing - lch.l)};
        }
        if (last)
            return std::nullopt;
        failing = lightness;
    }
}

constexpr double kShadeDarkest = 0.15;
constexpr double kShadeLightest = 0.95;

} // namespace

std::optional<TColor> NearestPassingColor(TColor color, TColor ground, double minimum)
{
    if (ContrastRatio(color, ground) >= minimum)
        return color;
    const Oklch lch = OklchOfColor(color);
    const auto darker = SearchTowards(lch, 0.0, ground, minimum);
    const auto lighter = SearchTowards(lch, 1.0, ground, minimum);
    // A tie goes to the darker colour.
    if (darker && lighter)
        return darker->distance <= lighter->distance ? darker->color : lighter->color;
    if (darker)
        return darker->color;
    if (lighter)
        return lighter->color;
    return std::nullopt;
}

ShadeRow ShadesOf(TColor color)
{
    const Oklch lch = OklchOfColor(color);
    const double darkest = std::min(kShadeDarkest, lch.l);
    const double lightest = std::max(kShadeLightest, lch.l);
    const double last = static_cast<double>(kShadeCount - 1);
    const double place = std::round(last * (lch.l - darkest) / (lightest - darkest));
    ShadeRow row;
    row.current = static_cast<std::size_t>(std::clamp(place, 0.0, last));
    const double below = static_cast<double>(row.current);
    const double above = last - below;
    // The smaller of the two spacings keeps both ends within range. Lightness 0.58 gets place 4:
    // 0.43 / 4 = 0.1075 below, 0.37 / 4 = 0.0925 above, so the row runs from 0.21 to 0.95. At
    // least one side has entries, so infinity never remains.
    double step = std::numeric_limits<double>::infinity();
    if (below > 0)
        step = std::min(step, (lch.l - darkest) / below);
    if (above > 0)
        step = std::min(step, (lightest - lch.l) / above);
    for (std::size_t i = 0; i < kShadeCount; ++i) {
        row.lightness[i] = lch.l + (static_cast<double>(i) - below) * step;
        // The colour's own slot takes it unchanged, so conversion there and back cannot alter it.
        row.colors[i] = i == row.current ? color : AtLightness(lch, row.lightness[i]);
    }
    return row;
}

} // namespace tintara
