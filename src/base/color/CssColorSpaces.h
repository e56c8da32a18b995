#pragma once

// The colour spaces of today's CSS, with the matrices of the CSS Color 4
// sample code: sRGB as unit channels, linear-light sRGB, CIE Lab and LCH
// under D50 (reached from sRGB's D65 by the Bradford adaptation), Oklab and
// OkLCh, and HWB. Values outside sRGB are kept as they are; bringing them
// into sRGB is GamutMapping's work.

#include "base/types/TColor.h"

namespace tintara {

// Gamma-encoded sRGB: 0..1 inside sRGB, anything outside it.
struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// Linear-light sRGB: the same primaries without the transfer curve.
struct LinearRgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// Oklab: lightness 0..1, a and b about -0.5..0.5.
struct Oklab {
    double l = 0;
    double a = 0;
    double b = 0;
};

// OkLCh, the polar form of Oklab: hue in degrees 0..360.
struct Oklch {
    double l = 0;
    double c = 0;
    double h = 0;
};

// CIE Lab under D50: lightness 0..100.
struct LabD50 {
    double l = 0;
    double a = 0;
    double b = 0;
};

// CIE LCH under D50, the polar form of LabD50.
struct LchD50 {
    double l = 0;
    double c = 0;
    double h = 0;
};

// HWB: hue in degrees, whiteness and blackness in percent 0..100.
struct Hwb {
    double h = 0;
    double w = 0;
    double b = 0;
};

Rgb RgbOfColor(TColor color);
// Each channel rounded to 0..255; channels outside 0..1 are clamped.
TColor ColorOfRgb(const Rgb& rgb);

// The sRGB transfer curve, extended to negative values by symmetry.
LinearRgb Linearized(const Rgb& rgb);
Rgb Encoded(const LinearRgb& linear);

Oklab OklabOfLinear(const LinearRgb& linear);
// Oklab of CIE XYZ under D65 (Y of white 1).
Oklab OklabOfXyzD65(double x, double y, double z);
LinearRgb LinearOfOklab(const Oklab& lab);
LabD50 LabD50OfLinear(const LinearRgb& linear);
LinearRgb LinearOfLabD50(const LabD50& lab);

Oklch OklchOfOklab(const Oklab& lab);
Oklab OklabOfOklch(const Oklch& lch);
LchD50 LchOfLab(const LabD50& lab);
LabD50 LabOfLch(const LchD50& lch);

Oklch OklchOfColor(TColor color);
Rgb RgbOfOklch(const Oklch& lch);

// HWB of an sRGB value inside 0..1; a grey has hue 0. A whiteness and
// blackness adding up to 100 or more give the grey W / (W + B).
Hwb HwbOfRgb(const Rgb& rgb);
Rgb RgbOfHwb(const Hwb& hwb);

// The deltaEOK difference: the distance in Oklab.
double DeltaEOK(const Oklab& first, const Oklab& second);

// A hue in degrees brought into 0..360.
double NormalizedHue(double degrees);

} // namespace tintara
