#pragma once

// The current colour seen in other colour spaces: HSL and HSV for people,
// CIELAB and CIEDE2000 for "how near is this colour", and the relative
// luminance and contrast ratio of WCAG 2.x.

#include "base/types/TColor.h"

namespace tintara {

// Hue in whole degrees 0..359, saturation and lightness (or value) in whole
// percents 0..100, each rounded to nearest.
struct Hsl {
    int hue = 0;
    int saturation = 0;
    int lightness = 0;
    bool operator==(const Hsl&) const = default;
};

struct Hsv {
    int hue = 0;
    int saturation = 0;
    int value = 0;
    bool operator==(const Hsv&) const = default;
};

Hsl HslOfColor(TColor color);
Hsv HsvOfColor(TColor color);

// The colour nearest to the given HSL value: each channel rounded to nearest.
// The hue may be 0..360 (360 is 0 again).
TColor ColorOfHsl(const Hsl& hsl);

// The colour nearest to an HSL value with fractions: the hue in degrees
// 0..360, saturation and lightness in percents 0..100.
TColor ColorOfExactHsl(double hue, double saturation, double lightness);

// The colour an hsl() text reads as: of the colours near the value whose own
// HSL rounds to the same numbers, the one nearest the value; when none does
// (a text the program never writes), ColorOfHsl. So reading what HslOfColor
// gives and writing it again gives the same numbers.
TColor ColorReadingHsl(const Hsl& hsl);

// CIELAB under D65 from sRGB.
struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

Lab LabOfColor(TColor color);

// The CIEDE2000 colour difference (kL = kC = kH = 1).
double DeltaE2000(const Lab& first, const Lab& second);

// WCAG 2.x relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(TColor color);

// WCAG 2.x contrast ratio, 1 to 21, whichever colour is lighter.
double ContrastRatio(TColor first, TColor second);

// The WCAG 2.x thresholds: AA asks 4.5 for normal text and 3 for large text,
// AAA asks 7 and 4.5; non-text contrast (controls, graphics) asks 3. The
// ratio is compared unrounded.
struct ContrastVerdict {
    bool aaNormal = false;
    bool aaLarge = false;
    bool aaaNormal = false;
    bool aaaLarge = false;
    bool nonText = false;
};

constexpr double kAaNormal = 4.5;
constexpr double kAaaNormal = 7.0;

// The ratio in hundredths, rounded down: what is shown of it. So a shown
// ratio is never above the ratio itself, and never contradicts a verdict
// (4.499 shows 4.49, which fails 4.5 as the ratio does).
int ContrastHundredths(double ratio);

ContrastVerdict JudgeContrast(double ratio);

} // namespace tintara
