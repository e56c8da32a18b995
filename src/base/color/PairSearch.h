#pragma once

// Colours worked out from the current one: the nearest one that reads on a
// ground, and its shades and tints. Both move only the OkLCh lightness and
// keep hue and chroma (where sRGB has that chroma at the new lightness;
// elsewhere gamut mapping lowers it).

#include "base/types/TColor.h"

#include <array>
#include <cstddef>
#include <optional>

namespace tintara {

// The colour nearest to the given one in OkLCh lightness, hue and chroma
// kept, whose WCAG contrast with the ground is at least the minimum: the
// colour itself when it passes already; none when no lightness passes.
std::optional<TColor> NearestPassingColor(TColor color, TColor ground, double minimum);

constexpr std::size_t kShadeCount = 9;

// Nine colours in equal steps of OkLCh lightness from dark to light, one of
// them the colour itself. The steps span about 0.15 to 0.95 and stretch to
// take in a colour outside that.
struct ShadeRow {
    std::array<TColor, kShadeCount> colors{};
    std::array<double, kShadeCount> lightness{}; // the OkLCh lightness asked for
    std::size_t current = 0;                     // where the colour itself stands
};

ShadeRow ShadesOf(TColor color);

} // namespace tintara
