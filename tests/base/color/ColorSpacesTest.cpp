// HSL/HSV, CIELAB and CIEDE2000, CSS names and nearest names, WCAG contrast.

#include "base/color/ColorSpaces.h"
#include "base/color/ColorNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

using namespace tintara;

namespace {

// Puts red in the lowest byte, so Rgb(30, 144, 255) is 0xFF901E. Channels are not masked: a value
// above 255 would spill into the next one, so callers must keep to 0..255.
constexpr TColor Rgb(int red, int green, int blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// Pairs from the CIEDE2000 test data of Sharma, Wu and Dalal, "The CIEDE2000
// color-difference formula: implementation notes, supplementary test data and
// mathematical observations" (2005), table 1, with their published results.
struct DeltaCase {
    const char* name;
    Lab first, second;
    double expected;
};

std::ostream& operator<<(std::ostream& out, const DeltaCase& c)
{
    return out << c.name;
}

// Pairs 1 and 2 are strong blues, where the formula's rotation term counts. In pair 7 the first
// colour is neutral and has no hue angle of its own. Pairs 17 to 20 cover large differences.
const DeltaCase kSharma[] = {
    {"Pair1", {50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {"Pair2", {50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
    {"Pair7", {50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {"Pair17", {50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {"Pair18", {50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
    {"Pair19", {50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {"Pair20", {50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    {"Pair25", {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
};

class DeltaE2000Test : public testing::TestWithParam<DeltaCase> {};

TEST_P(DeltaE2000Test, MatchesThePublishedValue)
{
    const DeltaCase& c = GetParam();
    // The published results have four decimals, so half a unit of the last one is the widest error
    // that still rounds to them.
    EXPECT_NEAR(DeltaE2000(c.first, c.second), c.expected, 0.00005);
    // Swapping the colours must not change the distance; a sign slip in the hue difference or the
    // mean hue would show here.
    EXPECT_NEAR(DeltaE2000(c.second, c.first), c.expected, 0.00005);
}

INSTANTIATE_TEST_SUITE_P(Sharma, DeltaE2000Test, testing::ValuesIn(kSharma),
                         [](const testing::TestParamInfo<DeltaCase>& row) { return row.param.name; });

TEST(Lab, WhiteAndBlackAndSrgbRed)
{
    const Lab white = LabOfColor(Rgb(255, 255, 255));
    EXPECT_NEAR(white.l, 100.0, 0.01);
    EXPECT_NEAR(white.a, 0.0, 0.01);
    EXPECT_NEAR(white.b, 0.0, 0.01);
    // Black can be held to a much tighter bound: Lab's linear branch gives f(0) = 16/116, and 116
    // * 16/116 - 16 is 0.
    EXPECT_NEAR(LabOfColor(0).l, 0.0, 1e-9);
    // sRGB red is about L 53.24, a 80.09, b 67.20.
    const Lab red = LabOfColor(Rgb(255, 0, 0));
    EXPECT_NEAR(red.l, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.01);
    EXPECT_NEAR(red.b, 67.20, 0.01);
}

TEST(CssNames, EveryNameGivesItself)
{
    for (const NamedColor& row : CssColorNames()) {
        const auto names = CssNamesOf(row.color);
        EXPECT_NE(std::find(names.begin(), names.end(), row.name), names.end()) << row.name;
        const NearestName nearest = NearestCssName(row.color);
        // An exact zero is expected, because the distance is between a colour and itself.
        EXPECT_EQ(nearest.distance, 0.0) << row.name;
        // Compares colours and not names, since a shared colour has one nearest name: for cyan the
        // answer may be aqua, which still leads back to the same value.
        EXPECT_EQ(ColorOfName(nearest.name), row.color) << row.name;
    }
}

TEST(CssNames, SharedColoursListEveryName)
{
    // Comparing whole vectors fixes the order of the names as well as the set.
    EXPECT_EQ(CssNamesOf(Rgb(0, 255, 255)), (std::vector<std::string_view>{"aqua", "cyan"}));
    EXPECT_EQ(CssNamesOf(Rgb(128, 128, 128)), (std::vector<std::string_view>{"gray", "grey"}));
    // One step from dodgerblue (1E 90 FF) in red and green, yet the lookup takes exact matches
    // only and returns an empty list.
    EXPECT_TRUE(CssNamesOf(Rgb(0x1F, 0x8F, 0xFF)).empty());
}

struct NearCase {
    const char* name;
    TColor color;
    const char* nearest;
};

std::ostream& operator<<(std::ostream& out, const NearCase& c)
{
    return out << c.name;
}

// Colours one step from a named one, and two far from any.
const NearCase kNear[] = {
    {"OneStepFromDodgerBlue", Rgb(0x1F, 0x8F, 0xFF), "dodgerblue"},
    {"OneStepFromRed", Rgb(254, 0, 0), "red"},
    {"OneStepFromGrey", Rgb(129, 128, 128), "gray"},
    {"StartGreyItself", Rgb(128, 128, 128), "gray"},
    {"AlmostBlack", Rgb(3, 3, 3), "black"},
    {"AlmostWhite", Rgb(254, 254, 254), "white"},
};

class NearestNameTest : public testing::TestWithParam<NearCase> {};

// gray and grey are equally near, and the table expects gray, so a tie must go to the name that
// CssNamesOf lists first.
TEST_P(NearestNameTest, IsTheNamedNeighbour)
{
    EXPECT_EQ(NearestCssName(GetParam().color).name, GetParam().nearest);
}

INSTANTIATE_TEST_SUITE_P(Table, NearestNameTest, testing::ValuesIn(kNear),
                         [](const testing::TestParamInfo<NearCase>& row) { return row.param.name; });

TEST(NearestName, IsNoFartherThanAnyOtherName)
{
    // None of these three is itself a CSS colour, which is why the distance must be above zero.
    for (TColor color : {Rgb(0x12, 0x34, 0x56), Rgb(0xC8, 0x64, 0x32), Rgb(0x77, 0x77, 0x77)}) {
        const NearestName nearest = NearestCssName(color);
        EXPECT_GT(nearest.distance, 0.0);
        // Searches all names by brute force, so a shortcut inside NearestCssName that skipped the
        // true minimum would fail here.
        for (const NamedColor& row : CssColorNames())
            EXPECT_LE(nearest.distance, DeltaE2000(LabOfColor(color), LabOfColor(row.color))) << row.name;
    }
}

// The WCAG 2.x examples: black on white 21:1, #777777 on white 4.48:1.
TEST(Contrast, PublishedExamples)
{
    // (1 + 0.05) / (0 + 0.05) = 21. The lighter colour goes on top whatever the argument order, so
    // the swapped call below gives 21 too and not 1/21.
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(0, 0, 0), Rgb(255, 255, 255)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(255, 255, 255), Rgb(0, 0, 0)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(30, 144, 255), Rgb(30, 144, 255)), 1.0);
    EXPECT_NEAR(ContrastRatio(Rgb(0x77, 0x77, 0x77), Rgb(255, 255, 255)), 4.48, 0.005);
    // The neighbouring greys 0x77 and 0x76 fall on either side of the 4.5 limit, so rounding the
    // ratio to one decimal before judging would pass the wrong one.
    EXPECT_LT(ContrastRatio(Rgb(0x77, 0x77, 0x77), Rgb(255, 255, 255)), 4.5);
    EXPECT_NEAR(ContrastRatio(Rgb(0x76, 0x76, 0x76), Rgb(255, 255, 255)), 4.54, 0.005);
    EXPECT_DOUBLE_EQ(RelativeLuminance(Rgb(255, 255, 255)), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(0), 0.0);
}

TEST(Contrast, VerdictsAtTheThresholds)
{
    // About 4.48 lies between 3 and 4.5, so only AA for large text passes; AAA for large text also
    // starts at 4.5.
    const ContrastVerdict grey = JudgeContrast(ContrastRatio(Rgb(0x77, 0x77, 0x77), Rgb(255, 255, 255)));
    EXPECT_FALSE(grey.aaNormal);
    EXPECT_TRUE(grey.aaLarge);
    EXPECT_FALSE(grey.aaaNormal);
    EXPECT_FALSE(grey.aaaLarge);
    const ContrastVerdict best = JudgeContrast(21.0);
    EXPECT_TRUE(best.aaNormal && best.aaLarge && best.aaaNormal && best.aaaLarge);
    const ContrastVerdict worst = JudgeContrast(1.0);
    EXPECT_FALSE(worst.aaNormal || worst.aaLarge || worst.aaaNormal || worst.aaaLarge);
    // The limits are inclusive: a ratio of exactly 4.5, 7 or 3 passes, and one just below fails.
    EXPECT_TRUE(JudgeContrast(4.5).aaNormal);
    EXPECT_TRUE(JudgeContrast(7.0).aaaNormal);
    EXPECT_FALSE(JudgeContrast(6.99).aaaNormal);
    EXPECT_TRUE(JudgeContrast(3.0).aaLarge);
    EXPECT_FALSE(JudgeContrast(2.99).aaLarge);
}

TEST(HslHsv, OfKnownColours)
{
    // Maximum 255 and minimum 30 differ by 225. Hue is 60 * (4 + (30 - 144) / 225) = 209.6,
    // rounded to 210; lightness is 285 / 510 = 55.9%, rounded to 56. HSV saturation is 225 / 255,
    // rounded to 88.
    EXPECT_EQ(HslOfColor(Rgb(30, 144, 255)), (Hsl{210, 100, 56}));
    EXPECT_EQ(HsvOfColor(Rgb(30, 144, 255)), (Hsv{210, 88, 100}));
    EXPECT_EQ(HsvOfColor(Rgb(0x77, 0x77, 0x77)), (Hsv{0, 0, 47}));
    EXPECT_EQ(HslOfColor(Rgb(0x77, 0x77, 0x77)), (Hsl{0, 0, 47}));
    // Black has a maximum of 0, so saturation has to be set to 0 without dividing by it.
    EXPECT_EQ(HsvOfColor(0), (Hsv{0, 0, 0}));
    // The hue is about -0.24 degrees, or 359.76, which rounds to 360 and must then wrap to 0.
    EXPECT_EQ(HsvOfColor(Rgb(255, 0, 1)), (Hsv{0, 100, 100}));
}

} // namespace

#include "base/color/ColorHistory.h"

namespace {

TEST(ColorHistory, NewestFirstEachOnceAtMostTwelve)
{
    tintara::TColorHistory history;
    EXPECT_TRUE(history.Colors().empty());
    history.Remember(1);
    history.Remember(2);
    // Remembering a colour again moves it to the front instead of adding a second entry, giving 1,
    // 2.
    history.Remember(1);
    EXPECT_EQ(history.Colors(), (std::vector<TColor>{1, 2}));
    // Twenty new colours, 10 to 29, push out the older entries. The twelve newest remain, from 29
    // down to 29 - 11 = 18.
    for (TColor c = 10; c < 30; ++c)
        history.Remember(c);
    ASSERT_EQ(history.Colors().size(), 12u);
    EXPECT_EQ(history.Colors().front(), 29u);
    EXPECT_EQ(history.Colors().back(), 18u);
}

} // namespace
