/*
 * Checks a packed colour whose red sits in the lowest byte, green in the second and blue in the
 * third. Each table row stores a start value straight into Color, may run a few setters on it, and
 * then compares the raw number with the channels, their hex pairs and the HTML, VB and Delphi
 * codes. A second test walks green through its whole range and watches that red and blue stay put.
 */
#include "base/color/ColorPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using tintara::TColor;
using tintara::TColorPackage;

namespace {

struct ColorCase {
    const char* name;
    TColor start;
    std::function<void(TColorPackage&)> change; // may be empty
    TColor color;
    int red, green, blue;
    const char* redHex;
    const char* greenHex;
    const char* blueHex;
    const char* html;
    const char* vb;
    const char* delphi;
};

// GoogleTest finds this operator by argument lookup and prints the row's name in failure messages,
// where it would otherwise dump the struct's bytes.
std::ostream& operator<<(std::ostream& out, const ColorCase& c)
{
    return out << c.name;
}

// Packed values read blue, green, red: 0x00C0FFFF is blue C0, green FF, red FF. HTML reverses that
// to #FFFFC0, while VB and Delphi keep the packed order.
const ColorCase kCases[] = {
    {"NewPackageIsBlack", 0, {}, 0x000000, 0, 0, 0, "00", "00", "00", "#000000", "&H00000000&", "$00000000"},
    {"StartGrey", 0,
     [](TColorPackage& p) {
         p.SetRed(128);
         p.SetGreen(128);
         p.SetBlue(128);
     },
     0x808080, 128, 128, 128, "80", "80", "80", "#808080", "&H00808080&", "$00808080"},
    {"PureRedListsRedFirstOnlyInHtml",
     0x0000FF,
     {},
     0x0000FF,
     255,
     0,
     0,
     "FF",
     "00",
     "00",
     "#FF0000",
     "&H000000FF&",
     "$000000FF"},
    {"LettersUpperCase",
     0x00C0FFFF,
     {},
     0x00C0FFFF,
     255,
     255,
     192,
     "FF",
     "FF",
     "C0",
     "#FFFFC0",
     "&H00C0FFFF&",
     "$00C0FFFF"},
    {"LowChannelsKeepLeadingZero", 0,
     [](TColorPackage& p) {
         // Packs to 10 + 5 * 65536 = 0x05000A. Without zero padding the HTML code would shrink to
         // #A05, which means another colour.
         p.SetRed(10);
         p.SetGreen(0);
         p.SetBlue(5);
     },
     0x05000A, 10, 0, 5, "0A", "00", "05", "#0A0005", "&H0005000A&", "$0005000A"},
    {"SetGreenKeepsRedAndBlue", 0x808080, [](TColorPackage& p) { p.SetGreen(0); }, 0x800080, 128, 0, 128, "80", "00",
     "80", "#800080", "&H00800080&", "$00800080"},
    {"SettingCurrentValueChangesNothing", 0x123456, [](TColorPackage& p) { p.SetBlue(0x12); }, 0x123456, 0x56, 0x34,
     0x12, "56", "34", "12", "#563412", "&H00123456&", "$00123456"},
    {"TopByteIgnoredByReaders",
     0xAB102030,
     {},
     0xAB102030,
     0x30,
     0x20,
     0x10,
     "30",
     "20",
     "10",
     "#302010",
     "&H00102030&",
     "$00102030"},
    {"SetterClearsTopByte", 0xAB102030, [](TColorPackage& p) { p.SetRed(0x30); }, 0x102030, 0x30, 0x20, 0x10, "30",
     "20", "10", "#302010", "&H00102030&", "$00102030"},
    {"WhiteSwatch", 0xFFFFFF, {}, 0xFFFFFF, 255, 255, 255, "FF", "FF", "FF", "#FFFFFF", "&H00FFFFFF&", "$00FFFFFF"},
};

class ColorPackageTest : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorPackageTest, ChannelsHexAndCodes)
{
    const ColorCase& c = GetParam();
    TColorPackage package;
    package.Color = c.start;
    // Calling an empty std::function throws std::bad_function_call, so rows with {} must skip this
    // step.
    if (c.change)
        c.change(package);

    EXPECT_EQ(package.Color, c.color);
    EXPECT_EQ(package.GetRed(), c.red);
    EXPECT_EQ(package.GetGreen(), c.green);
    EXPECT_EQ(package.GetBlue(), c.blue);
    EXPECT_EQ(package.GetRedHex(), c.redHex);
    EXPECT_EQ(package.GetGreenHex(), c.greenHex);
    EXPECT_EQ(package.GetBlueHex(), c.blueHex);
    EXPECT_EQ(package.GetHTMLCode(), c.html);
    EXPECT_EQ(package.GetVBCode(), c.vb);
    EXPECT_EQ(package.GetDelphiCode(), c.delphi);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorPackageTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ColorCase>& row) { return row.param.name; });

TEST(ColorPackage, EveryChannelValueRoundTrips)
{
    TColorPackage package;
    package.Color = 0x00C0FFEE;
    for (int v = 0; v <= 255; ++v) {
        package.SetGreen(v);
        // ASSERT ends the loop at the first wrong value instead of reporting up to 256 failures.
        ASSERT_EQ(package.GetGreen(), v);
        ASSERT_EQ(package.GetRed(), 0xEE);
        ASSERT_EQ(package.GetBlue(), 0xC0);
    }
}

} // namespace
