// The colour spaces of today's CSS against published values (CSS Color 4's
// own worked examples and samples, Björn Ottosson's Oklab reference table),
// its gamut mapping, and the five functions read as CSS Color 4 reads them.

#include "base/color/ColorCodeParser.h"
#include "base/color/CssColorSpaces.h"
#include "base/color/GamutMapping.h"
#include "base/color/ModernCssCodes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace tintara;

namespace {

// Takes the channels in the order CSS writes them but packs red lowest, so #7654CD becomes
// 0xCD5476.
constexpr TColor Rgb8(int red, int green, int blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// Björn Ottosson, "A perceptual color space for image processing" (2020):
// XYZ under D65 and the Oklab values it gives, to three decimals.
struct OttossonCase {
    const char* name;
    double x, y, z;
    Oklab expected;
};

std::ostream& operator<<(std::ostream& out, const OttossonCase& c)
{
    return out << c.name;
}

const OttossonCase kOttosson[] = {
    {"White", 0.950, 1.000, 1.089, {1.000, 0.000, 0.000}},
    {"X", 1.000, 0.000, 0.000, {0.450, 1.236, -0.019}},
    {"Y", 0.000, 1.000, 0.000, {0.922, -0.671, 0.263}},
    {"Z", 0.000, 0.000, 1.000, {0.153, -1.415, -0.449}},
};

class OttossonTest : public testing::TestWithParam<OttossonCase> {};

TEST_P(OttossonTest, XyzGivesThePublishedOklab)
{
    const OttossonCase& c = GetParam();
    const Oklab lab = OklabOfXyzD65(c.x, c.y, c.z);
    // The table has three decimals, so an error of half the last one is allowed; the extra 1e-9
    // keeps a value lying right on that border from failing through floating-point noise.
    EXPECT_NEAR(lab.l, c.expected.l, 0.0005 + 1e-9);
    EXPECT_NEAR(lab.a, c.expected.a, 0.0005 + 1e-9);
    EXPECT_NEAR(lab.b, c.expected.b, 0.0005 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Published, OttossonTest, testing::ValuesIn(kOttosson),
                         [](const testing::TestParamInfo<OttossonCase>& row) { return row.param.name; });

// CSS Color 4's worked example: #7654CD, rgb(46.27% 32.94% 80.39%), in each
// notation; its samples of lab(), lch(), oklab() and oklch(), written in
// sets of one colour each; and sRGB blue and yellow in Lab.
struct ReadCase {
    const char* name;
    const char* code;
    TColor expected;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c)
{
    return out << c.name;
}

// Lightness appears both as a percentage and as a number, on two scales: 60.2345 in lab() means
// 60.2345%, while 0.65125 in oklab() means 65.125%. A percentage for a or b in lab() is taken of
// 125, so 44.888% is 56.11. In the last row whiteness and blackness add up to 120%, so they are
// scaled to a whole: 40 / 120 of 255 is 85 in each channel.
const ReadCase kCssColor4Examples[] = {
    {"WorkedLab", "lab(44.36% 36.05 -58.99)", Rgb8(0x76, 0x54, 0xCD)},
    {"WorkedLch", "lch(44.36% 69.13 301.43)", Rgb8(0x76, 0x54, 0xCD)},
    {"WorkedOklab", "oklab(54.43% 0.0682 -0.1657)", Rgb8(0x76, 0x54, 0xCD)},
    {"WorkedOklch", "oklch(54.43% 0.1791 292.37)", Rgb8(0x76, 0x54, 0xCD)},
    {"SampleLab1", "lab(29.2345% 39.3825 20.0664)", Rgb8(0x7D, 0x23, 0x29)},
    {"SampleLch1", "lch(29.2345% 44.2 27)", Rgb8(0x7D, 0x23, 0x29)},
    {"SampleOklab1", "oklab(40.101% 0.1147 0.0453)", Rgb8(0x7D, 0x23, 0x29)},
    {"SampleOklch1", "oklch(40.101% 0.12332 21.555)", Rgb8(0x7D, 0x23, 0x29)},
    {"SampleLab3", "lab(60.2345 -5.3654 58.956)", Rgb8(0x9D, 0x93, 0x18)},
    {"SampleLch3", "lch(60.2345 59.2 95.2)", Rgb8(0x9D, 0x93, 0x18)},
    {"SampleOklab3", "oklab(0.65125 -0.0320 0.1274)", Rgb8(0x9D, 0x93, 0x18)},
    {"SampleOklch3", "oklch(0.65125 0.13138 104.097)", Rgb8(0x9D, 0x93, 0x18)},
    {"SampleLab4", "lab(62.2345% -34.9638 47.7721)", Rgb8(0x68, 0xA6, 0x39)},
    {"SampleLch4", "lch(62.2345% 59.2 126.2)", Rgb8(0x68, 0xA6, 0x39)},
    {"SampleOklab4", "oklab(66.016% -0.1084 0.1114)", Rgb8(0x68, 0xA6, 0x39)},
    {"SampleOklch4", "oklch(0.66016 0.15546 134.231)", Rgb8(0x68, 0xA6, 0x39)},
    {"SampleLab5", "lab(67.5345 -8.6911 -41.6019)", Rgb8(0x62, 0xAC, 0xEF)},
    {"SampleLch5", "lch(67.5345% 42.5 258.2)", Rgb8(0x62, 0xAC, 0xEF)},
    {"SampleOklab5", "oklab(72.322% -0.0465 -0.1150)", Rgb8(0x62, 0xAC, 0xEF)},
    {"SampleOklch5", "oklch(72.322% 0.12403 247.996)", Rgb8(0x62, 0xAC, 0xEF)},
    {"SampleLabPercentages", "lab(29.69% 44.888% -29.04%)", Rgb8(0x80, 0x00, 0x80)},
    {"SrgbBlueInLab", "lab(29.567% 68.298 -112.0294)", Rgb8(0, 0, 255)},
    {"SrgbYellowInLab", "lab(97.607% -15.753 93.388)", Rgb8(255, 255, 0)},
    {"HwbExample", "hwb(150 20% 10%)", Rgb8(51, 230, 140)},
    {"HwbGreyPastAWhole", "hwb(45 40% 80%)", Rgb8(85, 85, 85)},
};

class PublishedExampleTest : public testing::TestWithParam<ReadCase> {};

TEST_P(PublishedExampleTest, ReadsAsThePublishedColour)
{
    const ReadCase& c = GetParam();
    const auto read = ReadColorCode(c.code);
    // Must stop the test here, because the next lines dereference the optional.
    ASSERT_TRUE(read.has_value()) << c.code;
    EXPECT_EQ(read->color, c.expected) << c.code;
    // Blue and yellow sit on the edge of sRGB, and their rounded Lab values can land a hair
    // outside it. Such a tiny miss must not be reported as mapping.
    EXPECT_FALSE(read->gamutMapped) << c.code;
}

INSTANTIATE_TEST_SUITE_P(CssColor4, PublishedExampleTest, testing::ValuesIn(kCssColor4Examples),
                         [](const testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

TEST(CssColorSpaces, WorkedExampleWritesItsPublishedValues)
{
    const TColor color = Rgb8(0x76, 0x54, 0xCD);
    // The order matters: the channels are first scaled from bytes, then freed of the sRGB transfer
    // curve, because the matrix to XYZ holds only for linear light.
    const LabD50 lab = LabD50OfLinear(Linearized(RgbOfColor(color)));
    EXPECT_NEAR(lab.l, 44.36, 0.005);
    EXPECT_NEAR(lab.a, 36.05, 0.005);
    EXPECT_NEAR(lab.b, -58.99, 0.005);
    // Chroma is the length of (36.05, -58.99), which is 69.13. The angle comes out as -58.57
    // degrees and has to be raised by 360 to give 301.43.
    const LchD50 lch = LchOfLab(lab);
    EXPECT_NEAR(lch.c, 69.13, 0.005);
    EXPECT_NEAR(lch.h, 301.43, 0.005);
    const Oklch oklch = OklchOfColor(color);
    // Oklab lightness runs from 0 to 1 here, not to 100 as in Lab, so the published 54.43% is
    // 0.5443 and the tolerance shrinks to match.
    EXPECT_NEAR(oklch.l, 0.5443, 0.00005);
    EXPECT_NEAR(oklch.c, 0.1791, 0.00005);
    EXPECT_NEAR(oklch.h, 292.37, 0.005);
    // Goes back from polar to rectangular form: 0.1791 * cos(292.37°) gives a = 0.0682, and the
    // negative sine makes b negative.
    const Oklab oklab = OklabOfOklch(oklch);
    EXPECT_NEAR(oklab.a, 0.0682, 0.00005);
    EXPECT_NEAR(oklab.b, -0.1657, 0.00005);
}

TEST(CssColorSpaces, HwbExampleIsItsRgb)
{
    // hwb(150 20% 10%) is rgb(20% 90% 55%).
    const Rgb rgb = RgbOfHwb({150, 20, 10});
    // Hue 150 alone is (0, 1, 0.5). It is scaled by 1 - 0.2 - 0.1 = 0.7 and lifted by the
    // whiteness 0.2, which gives 0.2, 0.9 and 0.55.
    EXPECT_NEAR(rgb.red, 0.20, 1e-12);
    EXPECT_NEAR(rgb.green, 0.90, 1e-12);
    EXPECT_NEAR(rgb.blue, 0.55, 1e-12);
}

TEST(CssColorSpaces, ConversionsGoBothWays)
{
    // Black and white are included because they have no hue, and the last colour because its
    // channels are very dark or zero.
    for (TColor color : {Rgb8(0x1E, 0x90, 0xFF), Rgb8(0, 0, 0), Rgb8(255, 255, 255), Rgb8(10, 0, 5)}) {
        const LinearRgb linear = Linearized(RgbOfColor(color));
        // Rounding to bytes at the end absorbs the small floating-point error of the round trip,
        // so the colours can be compared exactly.
        EXPECT_EQ(ColorOfRgb(Encoded(LinearOfOklab(OklabOfLinear(linear)))), color);
        EXPECT_EQ(ColorOfRgb(Encoded(LinearOfLabD50(LabD50OfLinear(linear)))), color);
        // HWB is defined on the encoded channels, so this trip leaves out Linearized and Encoded.
        EXPECT_EQ(ColorOfRgb(RgbOfHwb(HwbOfRgb(RgbOfColor(color)))), color);
    }
}

// CSS's gamut mapping: lightness and hue kept, chroma lowered until
// clipping moves the colour by less than 0.02 in deltaEOK.
struct GamutCase {
    const char* name;
    Oklch origin;
    TColor expected;
    bool mapped;
};

std::ostream& operator<<(std::ostream& out, const GamutCase& c)
{
    return out << c.name;
}

// At lightness 1 or 0 the chroma and hue no longer matter: the result is plain white or black, and
// it still counts as mapped because the requested chroma was given up.
const GamutCase kGamut[] = {
    {"InsideUnchanged", {0.7, 0.1, 200}, Rgb8(0x40, 0xB1, 0xB7), false},
    {"LightnessOneIsWhite", {1.0, 0.3, 100}, Rgb8(255, 255, 255), true},
    {"LightnessZeroIsBlack", {0.0, 0.3, 100}, Rgb8(0, 0, 0), true},
    // oklch(70% 0.4 150): as browsers that map (color.js) give it.
    {"VividGreen", {0.7, 0.4, 150}, Rgb8(0x00, 0xC2, 0x48), true},
    {"VividRed", {0.6, 0.4, 30}, Rgb8(0xF7, 0x00, 0x00), true},
};

class GamutMappingTest : public testing::TestWithParam<GamutCase> {};

TEST_P(GamutMappingTest, MapsAsCssDoes)
{
    const GamutCase& c = GetParam();
    const MappedColor mapped = ColorOfOklchValue(c.origin);
    EXPECT_EQ(mapped.color, c.expected);
    EXPECT_EQ(mapped.mapped, c.mapped);
}

INSTANTIATE_TEST_SUITE_P(Table, GamutMappingTest, testing::ValuesIn(kGamut),
                         [](const testing::TestParamInfo<GamutCase>& row) { return row.param.name; });

TEST(GamutMapping, KeepsLightnessAndHueWithinANoticeableDifference)
{
    // Chroma 0.35 at this lightness lies outside sRGB at each of the 24 hues tried, so every round
    // exercises the mapping.
    for (double hue = 0; hue < 360; hue += 15) {
        const Oklch origin{0.65, 0.35, hue};
        const Rgb rgb = MapIntoSrgb(origin);
        // The bounds have no tolerance: the mapping must end with a clip, not merely come close to
        // the range.
        for (double channel : {rgb.red, rgb.green, rgb.blue}) {
            EXPECT_GE(channel, 0.0) << hue;
            EXPECT_LE(channel, 1.0) << hue;
        }
        // Measures the result in Oklch again from unrounded channels, so byte rounding does not
        // blur the comparison.
        const Oklch mapped = OklchOfOklab(OklabOfLinear(Linearized(rgb)));
        // deltaEOK is the straight-line distance in Oklab, so a clip that moves the colour by less
        // than 0.02 cannot shift its lightness by more.
        EXPECT_NEAR(mapped.l, origin.l, 0.02) << hue;
        EXPECT_LT(mapped.c, origin.c) << hue;
    }
}

// Reading what CSS Color 4 accepts, and nothing else.
const ReadCase kAccepted[] = {
    {"Issue", "oklch(70% 0.1 200)", Rgb8(0x40, 0xB1, 0xB7)},
    {"UpperCase", "OKLCH(70% 0.1 200)", Rgb8(0x40, 0xB1, 0xB7)},
    {"LightnessAsNumber", "oklch(0.7 0.1 200)", Rgb8(0x40, 0xB1, 0xB7)},
    {"ChromaAsPercentage", "oklch(70% 25% 200)", Rgb8(0x40, 0xB1, 0xB7)},
    {"Degrees", "oklch(70% 0.1 200deg)", Rgb8(0x40, 0xB1, 0xB7)},
    {"Gradians", "oklch(70% 0.1 222.2222222grad)", Rgb8(0x40, 0xB1, 0xB7)},
    {"Radians", "oklch(70% 0.1 3.4906585rad)", Rgb8(0x40, 0xB1, 0xB7)},
    {"Turns", "oklch(70% 0.1 0.5555556turn)", Rgb8(0x40, 0xB1, 0xB7)},
    {"UnitUpperCase", "oklch(70% 0.1 200DEG)", Rgb8(0x40, 0xB1, 0xB7)},
    {"NegativeHue", "oklch(70% 0.1 -160)", Rgb8(0x40, 0xB1, 0xB7)},
    {"HueAboveATurn", "oklch(70% 0.1 560)", Rgb8(0x40, 0xB1, 0xB7)},
    {"Exponent", "oklch(7e1% 1e-1 2E2)", Rgb8(0x40, 0xB1, 0xB7)},
    {"LeadingDotAndPlus", "oklch(+70% .1 200)", Rgb8(0x40, 0xB1, 0xB7)},
    {"BlanksInside", "oklch(  70%\t0.1   200  )", Rgb8(0x40, 0xB1, 0xB7)},
    {"TokensWithoutBlank", "oklch(70%0.1 200)", Rgb8(0x40, 0xB1, 0xB7)},
    {"OpaqueAlpha", "oklch(70% 0.1 200 / 1)", Rgb8(0x40, 0xB1, 0xB7)},
    {"OpaqueAlphaPercent", "oklch(70% 0.1 200 / 100%)", Rgb8(0x40, 0xB1, 0xB7)},
    {"OpaqueAlphaDecimals", "oklch(70% 0.1 200/1.000)", Rgb8(0x40, 0xB1, 0xB7)},
    {"NoneChromaIsGrey", "oklch(59.99% none 200)", Rgb8(128, 128, 128)},
    {"NoneHue", "oklch(59.99% 0 none)", Rgb8(128, 128, 128)},
    {"NoneLightness", "oklch(none 0.1 200)", Rgb8(0, 0, 0)},
    {"LightnessClampedAbove", "oklch(120% 0 0)", Rgb8(255, 255, 255)},
    {"NegativeChromaClamped", "lch(53.59 -20 40)", Rgb8(128, 128, 128)},
    {"LabLightnessClampedBelow", "lab(-10 0 0)", Rgb8(0, 0, 0)},
    {"OklabPercentages", "oklab(62.8% 56.215% 31.4625%)", Rgb8(255, 0, 0)},
    {"LchChromaPercentage", "lch(54.29% 71.227% 40.86)", Rgb8(255, 0, 0)},
    {"HwbNumbers", "hwb(120 0 50)", Rgb8(0, 128, 0)},
    {"HwbNone", "hwb(none none none)", Rgb8(255, 0, 0)},
    {"HwbTurn", "hwb(0.5turn 0% 0%)", Rgb8(0, 255, 255)},
    {"InDeclaration", "color: oklch(70% 0.1 200);", Rgb8(0x40, 0xB1, 0xB7)},
    {"InQuotes", "\"lab(54.29 80.8 69.89)\"", Rgb8(255, 0, 0)},
};

class ModernReadTest : public testing::TestWithParam<ReadCase> {};

// Percentages depend on the function: 25% chroma in oklch() is 0.25 * 0.4 = 0.1, while 71.227% in
// lch() is taken of 150 and gives 106.84. The word none counts as 0, so hwb(none none none) is hue
// 0 with no white or black, which is pure red. Lightness outside its range and negative chroma are
// clamped, not refused.
TEST_P(ModernReadTest, ReadsAsCssDoes)
{
    const ReadCase& c = GetParam();
    // An empty optional never equals a colour, so a code that is refused fails here without a
    // separate check.
    EXPECT_EQ(ParseColorCode(c.code), c.expected) << c.code;
}

INSTANTIATE_TEST_SUITE_P(Accepted, ModernReadTest, testing::ValuesIn(kAccepted),
                         [](const testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

struct RefusedCase {
    const char* name;
    const char* code;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c)
{
    return out << c.name;
}

// These functions separate components by blanks only, so commas are refused. Alpha has to come to
// exactly 1; anything translucent, and none, gives no colour. A hue may not be a percentage, and
// the other components may not be angles. A blank before the parenthesis means it is no function
// call in CSS, none0 is one unknown word and not none followed by 0, and 1e999 is beyond the range
// of a double.
const RefusedCase kRefused[] = {
    {"Commas", "oklch(70%, 0.1, 200)"},
    {"HwbCommas", "hwb(120, 0%, 0%)"},
    {"Translucent", "oklch(70% 0.1 200 / 0.5)"},
    {"TranslucentPercent", "lab(50 0 0 / 50%)"},
    {"NoneAlpha", "oklch(70% 0.1 200 / none)"},
    {"AlphaAsAngle", "oklch(70% 0.1 200 / 1deg)"},
    {"TwoComponents", "oklch(70% 0.1)"},
    {"FourComponents", "oklch(70% 0.1 200 5)"},
    {"HueAsPercentage", "oklch(70% 0.1 50%)"},
    {"HwbHueAsPercentage", "hwb(120% 0% 0%)"},
    {"LightnessAsAngle", "oklch(70deg 0.1 200)"},
    {"WhitenessAsAngle", "hwb(120 0deg 0%)"},
    {"UnknownUnit", "oklch(70% 0.1 200px)"},
    {"BlankBeforeParenthesis", "oklch (70% 0.1 200)"},
    {"Unclosed", "oklch(70% 0.1 200"},
    {"AfterParenthesis", "oklch(70% 0.1 200) x"},
    {"NoneWithDigits", "oklch(none0 0.1 200)"},
    {"Word", "oklch(light 0.1 200)"},
    {"LoneDot", "lab(. 0 0)"},
    {"Empty", "lab()"},
    {"Huge", "lab(1e999 0 0)"},
};

class ModernRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(ModernRefusedTest, GivesNoColour)
{
    // Bad input has to come back as an empty optional; an exception would fail the test as well.
    EXPECT_EQ(ParseColorCode(GetParam().code), std::nullopt) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(Refused, ModernRefusedTest, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& row) { return row.param.name; });

TEST(ModernRead, OutsideSrgbIsMappedAndSaysSo)
{
    // Uses ReadColorCode, since ParseColorCode returns just the colour and cannot say that it was
    // moved into sRGB.
    const auto read = ReadColorCode("oklch(70% 0.4 150)");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->color, Rgb8(0x00, 0xC2, 0x48));
    EXPECT_TRUE(read->gamutMapped);
    EXPECT_TRUE(ReadColorCode("lab(50 150 0)")->gamutMapped);
    // By the HWB formula a whiteness of -20% puts green and blue at -0.2, so even an RGB-based
    // notation can leave the gamut.
    EXPECT_TRUE(ReadColorCode("hwb(0 -20% 0%)")->gamutMapped);
    EXPECT_FALSE(ReadColorCode("oklch(70% 0.1 200)")->gamutMapped);
    // Hex digits can express nothing outside sRGB, so the flag must stay false.
    EXPECT_FALSE(ReadColorCode("#1E90FF")->gamutMapped);
}

struct DecimalCase {
    const char* name;
    double value;
    // An upper limit and not a fixed width: 0.10 with 4 decimals is written as 0.1.
    int decimals;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const DecimalCase& c)
{
    return out << c.name;
}

// Zeros are dropped only after the decimal point, so 100 and 210 keep theirs. -0.0001 rounds to
// zero and must lose its minus sign. 0.125 is exact in binary and so a true tie; rounding half to
// even, as printf commonly does, would give 0.12 instead of 0.13.
const DecimalCase kDecimals[] = {
    {"TrailingZerosDropped", 0.10, 4, "0.1"},
    {"WholeNumber", 100.0, 2, "100"},
    {"NegativeZeroIsZero", -0.0001, 2, "0"},
    {"Negative", -58.987, 2, "-58.99"},
    {"RoundsHalfAway", 0.125, 2, "0.13"},
    {"NoDecimals", 209.6, 0, "210"},
};

class DecimalTextTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, WritesTheNumber)
{
    EXPECT_EQ(DecimalText(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalTextTest, testing::ValuesIn(kDecimals),
                         [](const testing::TestParamInfo<DecimalCase>& row) { return row.param.name; });

// The decimals are the fewest that read every colour back: with one fewer
// in any component, these colours read back as another.
struct FewerCase {
    const char* name;
    // Points to one of the code writers, which share this signature, so a single test body can
    // cover all five notations.
    std::string (*write)(TColor, Decimals);
    // Counts of decimals in the order in which the notation writes its components.
    Decimals fewer;
    TColor color;
};

std::ostream& operator<<(std::ostream& out, const FewerCase& c)
{
    return out << c.name;
}

// Each row lowers a single count by one and leaves the other two at full precision: for oklch()
// the full set is 2, 5, 2, so the rows use 1, 5, 2, then 2, 4, 2, then 2, 5, 1. The colour in a
// row is one that this particular cut changes, so it has to be chosen anew if a writer's precision
// changes.
const FewerCase kFewer[] = {
    {"OklchLightness", &OklchCode, {1, 5, 2}, Rgb8(0xD5, 0x01, 0x00)},
    {"OklchChroma", &OklchCode, {2, 4, 2}, Rgb8(0x02, 0xEB, 0x00)},
    {"OklchHue", &OklchCode, {2, 5, 1}, Rgb8(0xFC, 0x00, 0x00)},
    {"OklabLightness", &OklabCode, {1, 5, 5}, Rgb8(0xD5, 0x01, 0x00)},
    {"OklabA", &OklabCode, {2, 4, 5}, Rgb8(0x05, 0xD5, 0x00)},
    {"OklabB", &OklabCode, {2, 5, 4}, Rgb8(0xEC, 0xE2, 0x00)},
    {"LabLightness", &LabCode, {1, 2, 2}, Rgb8(0xF9, 0x01, 0x00)},
    {"LabA", &LabCode, {2, 1, 2}, Rgb8(0xF8, 0x04, 0x00)},
    {"LabB", &LabCode, {2, 2, 1}, Rgb8(0xC1, 0xC0, 0x00)},
    {"LchLightness", &LchCode, {1, 2, 2}, Rgb8(0xEF, 0x01, 0x00)},
    {"LchChroma", &LchCode, {2, 1, 2}, Rgb8(0x05, 0xA8, 0x00)},
    {"LchHue", &LchCode, {2, 2, 1}, Rgb8(0xFE, 0x00, 0x00)},
    {"HwbHue", &HwbCode, {0, 1, 1}, Rgb8(0x5D, 0x01, 0x00)},
    {"HwbWhiteness", &HwbCode, {1, 0, 1}, Rgb8(0x04, 0x01, 0x01)},
    {"HwbBlackness", &HwbCode, {1, 1, 0}, Rgb8(0x01, 0x00, 0x00)},
};

class FewerDecimalsTest : public testing::TestWithParam<FewerCase> {};

TEST_P(FewerDecimalsTest, LoseAColour)
{
    const FewerCase& c = GetParam();
    // Writes with the reduced precision and reads the text back through the ordinary parser, so
    // the writer and the reader are tested together.
    const std::string code = c.write(c.color, c.fewer);
    EXPECT_NE(ParseColorCode(code), c.color) << code;
}

INSTANTIATE_TEST_SUITE_P(Table, FewerDecimalsTest, testing::ValuesIn(kFewer),
                         [](const testing::TestParamInfo<FewerCase>& row) { return row.param.name; });

} // namespace
