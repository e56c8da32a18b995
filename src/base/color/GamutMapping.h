#pragma once

// Bringing a colour that lies outside sRGB into it, as CSS Color 4 maps a
// colour for an sRGB display: lightness and hue kept in OkLCh, chroma
// reduced by a binary search until clipping the colour to sRGB changes it
// by less than a just noticeable difference (deltaEOK 0.02).

#include "base/color/CssColorSpaces.h"
#include "base/types/TColor.h"

namespace tintara {

// The gamut-mapped sRGB value of the colour, every channel within 0..1.
Rgb MapIntoSrgb(const Oklch& origin);

struct MappedColor {
    TColor color = 0;
    bool mapped = false; // the value lay outside sRGB and was mapped into it
};

// The colour an sRGB value stands for. Within half a step of 0..255 of
// sRGB's bounds it is that value rounded: so a code the program wrote,
// rounded to its decimals, is never taken for one outside. Beyond, it is the
// gamut-mapped colour, and says so.
MappedColor ColorOfCssRgb(const Rgb& rgb);
MappedColor ColorOfOklchValue(const Oklch& lch);

} // namespace tintara
