// Two colours together: the contrast as shown (hundredths rounded down) at
// each WCAG threshold, the nearest colour that passes on a ground, the
// shades and tints, and colour-vision simulation.

#include "base/color/ColorSpaces.h"
#include "base/color/CssColorSpaces.h"
#include "base/color/PairSearch.h"
#include "base/color/VisionSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

using namespace tintara;

namespace {

// Runs the colour-pair functions over tables of cases with known answers. Each table has a row
// type, a stream operator that prints the row's name, a parameterised test and an instantiation
// that feeds the rows in; only the fixed WCAG pairs are a plain test. The tests check exact
// results first, then relations that must hold between results, such as a verdict against the
// number shown or one shade against the next. They share nothing but the constant colours and
// tables, so they can run in any order.
constexpr TColor Rgb8(int red, int green, int blue)
{
    // Red is the lowest byte and blue the third, the reverse of HTML digit order: 1E, 90, FF
    // becomes 0xFF901E. Each part must lie in 0..255, or it would spill into its neighbour's byte.
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

constexpr TColor kWhite = Rgb8(255, 255, 255);
constexpr TColor kBlack = Rgb8(0, 0, 0);

struct HundredthsCase {
    const char* name;
    double ratio;
    int hundredths;
};

// GoogleTest finds this operator when it prints a parameter, so a failing row shows its name and
// not a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const HundredthsCase& c)
{
    return out << c.name;
}

// The nextafter row is the tightest one: even a slack of 1e-9 added before rounding down would
// turn its 449 into 450.
const HundredthsCase kHundredths[] = {
    {"Least", 1.0, 100},
    {"JustBelowNonText", 2.9999, 299},
    {"NonTextAndAaLarge", 3.0, 300},
    {"JustBelowAa", 4.499, 449},
    {"NearestDoubleBelowAa", std::nextafter(4.5, 0.0), 449},
    {"Aa", 4.5, 450},
    {"JustBelowAaa", 6.9999, 699},
    {"Aaa", 7.0, 700},
    {"Most", 21.0, 2100},
    // #006FFB on white rounded to nearest shows "4.50 : 1" beside a failed AA.
    {"BlueOnWhiteBelowAa", ContrastRatio(Rgb8(0x00, 0x6F, 0xFB), kWhite), 449},
};

class HundredthsTest : public testing::TestWithParam<HundredthsCase> {};

TEST_P(HundredthsTest, RoundsDownAndAgreesWithTheVerdicts)
{
    const HundredthsCase& c = GetParam();
    const int shown = ContrastHundredths(c.ratio);
    EXPECT_EQ(shown, c.hundredths);
    const ContrastVerdict verdict = JudgeContrast(c.ratio);
    // The verdicts are held against the number shown and not against the ratio. A ratio of 4.499
    // shows 449, so it must fail both limits at 450 yet pass both at 300.
    EXPECT_EQ(verdict.aaNormal, shown >= 450);
    EXPECT_EQ(verdict.aaLarge, shown >= 300);
    EXPECT_EQ(verdict.aaaNormal, shown >= 700);
    EXPECT_EQ(verdict.aaaLarge, shown >= 450);
    EXPECT_EQ(verdict.nonText, shown >= 300);
}

// GoogleTest takes only letters, digits and underscores in these names and wants each to be
// unique, so the row names keep to that.
INSTANTIATE_TEST_SUITE_P(Thresholds, HundredthsTest, testing::ValuesIn(kHundredths),
                         [](const testing::TestParamInfo<HundredthsCase>& row) { return row.param.name; });

// The WCAG pairs the window shows: its ratios against white and black.
TEST(Contrast, WcagPairs)
{
    // The ratio is about 4.478, so rounding down gives 447 where the nearest hundredth would be
    // 448.
    EXPECT_EQ(ContrastHundredths(ContrastRatio(Rgb8(0x77, 0x77, 0x77), kWhite)), 447);
    EXPECT_EQ(ContrastHundredths(ContrastRatio(Rgb8(0x77, 0x77, 0x77), kBlack)), 468);
    EXPECT_EQ(ContrastHundredths(ContrastRatio(Rgb8(0x1E, 0x90, 0xFF), kWhite)), 323);
    EXPECT_EQ(ContrastHundredths(ContrastRatio(Rgb8(0x1E, 0x90, 0xFF), kBlack)), 648);
    EXPECT_EQ(ContrastHundredths(ContrastRatio(kWhite, kBlack)), 2100);
    // Swapping the two colours must give the very same double, so callers need not care which one
    // is the ground.
    EXPECT_EQ(ContrastRatio(kWhite, Rgb8(0x1E, 0x90, 0xFF)), ContrastRatio(Rgb8(0x1E, 0x90, 0xFF), kWhite));
}

struct NearestCase {
    const char* name;
    TColor color;
    TColor ground;
    double minimum;
    // Empty when no lightness of the colour reaches the minimum on that ground.
    std::optional<TColor> expected;
};

std::ostream& operator<<(std::ostream& out, const NearestCase& c)
{
    return out << c.name;
}

// The last row has a single way out: white stays under 4.5 on #777777, so the search must go
// darker. #060606 gives about 4.52 while #070707 gives only about 4.498, which makes #060606 the
// nearest that passes.
const NearestCase kNearest[] = {
    {"PassesAlready", Rgb8(0x1E, 0x90, 0xFF), kBlack, 4.5, Rgb8(0x1E, 0x90, 0xFF)},
    {"DarkerOnWhite", Rgb8(0x1E, 0x90, 0xFF), kWhite, 4.5, Rgb8(0x00, 0x75, 0xE2)},
    {"DarkerStillForAaa", Rgb8(0x1E, 0x90, 0xFF), kWhite, 7.0, Rgb8(0x00, 0x54, 0xBB)},
    {"LighterOnBlack", Rgb8(0x1E, 0x90, 0xFF), kBlack, 7.0, Rgb8(0x29, 0x98, 0xFF)},
    // #767676 is the lightest grey that passes AA on white.
    {"GreyOnWhite", Rgb8(0x77, 0x77, 0x77), kWhite, 4.5, Rgb8(0x76, 0x76, 0x76)},
    {"RedOnWhite", Rgb8(255, 0, 0), kWhite, 4.5, Rgb8(0xEE, 0x00, 0x00)},
    // On #777777 even black and white reach only 4.69 and 4.48.
    {"NoneForAaaOnMidGrey", Rgb8(0x1E, 0x90, 0xFF), Rgb8(0x77, 0x77, 0x77), 7.0, std::nullopt},
    {"OnlyDarkForAaOnMidGrey", Rgb8(0x77, 0x77, 0x77), Rgb8(0x77, 0x77, 0x77), 4.5, Rgb8(0x06, 0x06, 0x06)},
};

class NearestPassingTest : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestPassingTest, FindsTheNearestLightnessThatPasses)
{
    const NearestCase& c = GetParam();
    const auto found = NearestPassingColor(c.color, c.ground, c.minimum);
    EXPECT_EQ(found, c.expected);
    if (found) {
        // Measured on the returned colour, after its channels became whole bytes, because that
        // rounding could push a barely passing colour below the minimum.
        EXPECT_GE(ContrastRatio(*found, c.ground), c.minimum);
        // Hue kept (greys stay grey, blues stay blue).
        const Oklch from = OklchOfColor(c.color), to = OklchOfColor(*found);
        // Near-greys are left out, since at almost no chroma the hue angle is mere rounding noise.
        if (from.c > 0.05 && to.c > 0.05) {
            EXPECT_NEAR(to.h, from.h, 8.0); // rounding to 0..255 moves a dark hue a little
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NearestPassingTest, testing::ValuesIn(kNearest),
                         [](const testing::TestParamInfo<NearestCase>& row) { return row.param.name; });

struct ShadeCase {
    const char* name;
    TColor color;
    // Index in the row of shades at which the colour itself must stand.
    std::size_t current;
};

std::ostream& operator<<(std::ostream& out, const ShadeCase& c)
{
    return out << c.name;
}

const ShadeCase kShades[] = {
    {"DodgerBlue", Rgb8(0x1E, 0x90, 0xFF), 5},
    {"Black", kBlack, 0},
    {"White", kWhite, 8},
    {"Grey", Rgb8(0x80, 0x80, 0x80), 4},
    {"DarkRed", Rgb8(0x40, 0, 0), 1},
};

class ShadesTest : public testing::TestWithParam<ShadeCase> {};

TEST_P(ShadesTest, NineEqualStepsThroughTheColour)
{
    const ShadeCase& c = GetParam();
    const ShadeRow row = ShadesOf(c.color);
    EXPECT_EQ(row.current, c.current);
    EXPECT_EQ(row.colors[row.current], c.color);
    // The first gap is the measure for the others. White at index 8 means eight gaps within 0..1,
    // so a gap can be 0.125 at most; the lower bound keeps the shades from crowding together.
    const double step = row.lightness[1] - row.lightness[0];
    EXPECT_GT(step, 0.05);
    for (std::size_t i = 1; i < kShadeCount; ++i) {
        EXPECT_NEAR(row.lightness[i] - row.lightness[i - 1], step, 1e-9) << i;
        // Equal lightness steps alone would not show two neighbours ending as the same colour, so
        // luminance must also rise strictly.
        EXPECT_GT(RelativeLuminance(row.colors[i]), RelativeLuminance(row.colors[i - 1])) << i;
    }
    // The tolerance lets black and white, which sit at the ends of the range, miss 0 and 1 by
    // floating-point error.
    EXPECT_GE(row.lightness.front(), -1e-9);
    EXPECT_LE(row.lightness.back(), 1.0 + 1e-9);
    EXPECT_NEAR(row.lightness[row.current], OklchOfColor(c.color).l, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, ShadesTest, testing::ValuesIn(kShades),
                         [](const testing::TestParamInfo<ShadeCase>& row) { return row.param.name; });

struct VisionCase {
    const char* name;
    TColor color;
    Vision vision;
    TColor seen;
};

std::ostream& operator<<(std::ostream& out, const VisionCase& c)
{
    return out << c.name;
}

// Red in linear light is (1, 0, 0); each matrix's first column is what it
// becomes, clamped to 0..1 and encoded: for protanopia (0.152286, 0.114503,
// -0.003882), which is #6D5F00.
const VisionCase kVision[] = {
    {"ProtanopiaRed", Rgb8(255, 0, 0), Vision::Protanopia, Rgb8(0x6D, 0x5F, 0x00)},
    {"DeuteranopiaRed", Rgb8(255, 0, 0), Vision::Deuteranopia, Rgb8(0xA3, 0x90, 0x00)},
    {"TritanopiaRed", Rgb8(255, 0, 0), Vision::Tritanopia, Rgb8(0xFF, 0x00, 0x0F)},
    {"AchromatopsiaRed", Rgb8(255, 0, 0), Vision::Achromatopsia, Rgb8(0x7F, 0x7F, 0x7F)},
    {"AchromatopsiaGreyStays", Rgb8(0x80, 0x80, 0x80), Vision::Achromatopsia, Rgb8(0x80, 0x80, 0x80)},
    {"ProtanopiaWhiteStays", kWhite, Vision::Protanopia, kWhite},
    {"DeuteranopiaBlackStays", kBlack, Vision::Deuteranopia, kBlack},
    {"TritanopiaWhiteStays", kWhite, Vision::Tritanopia, kWhite},
};

class VisionTest : public testing::TestWithParam<VisionCase> {};

TEST_P(VisionTest, SimulatesTheDeficiency)
{
    const VisionCase& c = GetParam();
    // Compared byte for byte. Red seen without colour keeps only its luminance of 0.2126, which
    // encodes to 127, or 7F. White, black and grey must stay as they are, which needs matrix rows
    // that each sum to one.
    EXPECT_EQ(SimulatedColor(c.color, c.vision), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Machado2009, VisionTest, testing::ValuesIn(kVision),
                         [](const testing::TestParamInfo<VisionCase>& row) { return row.param.name; });

} // namespace
