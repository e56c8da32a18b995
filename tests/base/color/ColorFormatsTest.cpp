// Every format the program writes: its text for chosen colours, and that
// pasting the text gives the colour back (hsl() to the nearest colour of the
// rounded value, whose own hsl() text is the same).

#include "base/color/ColorFormats.h"
#include "base/color/ColorCodeParser.h"
#include "base/color/ColorSpaces.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using tintara::ColorFormats;
using tintara::ParseColorCode;
using tintara::TColor;

namespace {

constexpr TColor Rgb(int red, int green, int blue)
{
    // The bytes are packed with red lowest, so the VB and Delphi codes show the number as it is
    // stored, while HTML reverses it: Rgb(10, 0, 5) is 0x05000A, written $0005000A and #0A0005.
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// Counted from 0, this is the place of hsl() in ColorFormats(), the one format whose text may
// stand for several colours. If the formats are reordered this number has to follow, or the
// exception in ExpectReadsBack is applied to the wrong one.
constexpr std::size_t kHslFormat = 5;

struct WrittenCase {
    const char* name;
    TColor color;
    // A new format needs a larger size here and one more text in every row. Too many texts do not
    // compile, but too few do, and leave null pointers at the end.
    std::array<const char*, 16> codes; // in the order of ColorFormats()
};

std::ostream& operator<<(std::ostream& out, const WrittenCase& c)
{
    return out << c.name;
}

// The rows are chosen for their edges: greys without a hue, bytes that need leading zeros, and
// hues at or near 0. For rgb(10, 0, 5) the hue is 60 * (0 - 5) / 10 = -30, written as 330, and the
// lightness is 5 / 255 = 1.96%, written as 2%. hwb() keeps one decimal where hsl() keeps none, so
// DodgerBlue has hue 209.6 in one and 210 in the other.
const WrittenCase kWritten[] = {
    {"DodgerBlue",
     Rgb(30, 144, 255),
     {"#1E90FF", "&H00FF901E&", "$00FF901E", "#1e90ff", "rgb(30, 144, 255)", "hsl(210, 100%, 56%)", "RGB(30, 144, 255)",
      "Color.FromArgb(30, 144, 255)", "QColor(30, 144, 255)", "Color(0xFF1E90FF)", "(30, 144, 255)",
      "oklch(65.2% 0.19012 253.21)", "oklab(65.2% -0.05493 -0.18201)", "lab(58.36 0.89 -64.78)", "lch(58.36 64.79 270.79)", "hwb(209.6 11.8% 0%)"}},
    {"Black",
     Rgb(0, 0, 0),
     {"#000000", "&H00000000&", "$00000000", "#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)", "RGB(0, 0, 0)",
      "Color.FromArgb(0, 0, 0)", "QColor(0, 0, 0)", "Color(0xFF000000)", "(0, 0, 0)",
      "oklch(0% 0 0)", "oklab(0% 0 0)", "lab(0 0 0)", "lch(0 0 0)", "hwb(0 0% 100%)"}},
    {"White",
     Rgb(255, 255, 255),
     {"#FFFFFF", "&H00FFFFFF&", "$00FFFFFF", "#ffffff", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)", "RGB(255, 255, 255)",
      "Color.FromArgb(255, 255, 255)", "QColor(255, 255, 255)", "Color(0xFFFFFFFF)", "(255, 255, 255)",
      "oklch(100% 0 0)", "oklab(100% 0 0)", "lab(100 0 0)", "lch(100 0 0)", "hwb(0 100% 0%)"}},
    {"Grey",
     Rgb(128, 128, 128),
     {"#808080", "&H00808080&", "$00808080", "#808080", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)", "RGB(128, 128, 128)",
      "Color.FromArgb(128, 128, 128)", "QColor(128, 128, 128)", "Color(0xFF808080)", "(128, 128, 128)",
      "oklch(59.99% 0 0)", "oklab(59.99% 0 0)", "lab(53.59 0 0)", "lch(53.59 0 0)", "hwb(0 50.2% 49.8%)"}},
    {"PureRedHueZero",
     Rgb(255, 0, 0),
     {"#FF0000", "&H000000FF&", "$000000FF", "#ff0000", "rgb(255, 0, 0)", "hsl(0, 100%, 50%)", "RGB(255, 0, 0)",
      "Color.FromArgb(255, 0, 0)", "QColor(255, 0, 0)", "Color(0xFFFF0000)", "(255, 0, 0)",
      "oklch(62.8% 0.25768 29.23)", "oklab(62.8% 0.22486 0.12585)", "lab(54.29 80.8 69.89)", "lch(54.29 106.84 40.86)", "hwb(0 0% 0%)"}},
    // Hue 359.76 rounds to 360, which is written as 0.
    {"RedHue360WrittenAsZero",
     Rgb(255, 0, 1),
     {"#FF0001", "&H000100FF&", "$000100FF", "#ff0001", "rgb(255, 0, 1)", "hsl(0, 100%, 50%)", "RGB(255, 0, 1)",
      "Color.FromArgb(255, 0, 1)", "QColor(255, 0, 1)", "Color(0xFFFF0001)", "(255, 0, 1)",
      "oklch(62.8% 0.25765 29.18)", "oklab(62.8% 0.22495 0.12561)", "lab(54.29 80.81 69.63)", "lch(54.29 106.67 40.75)", "hwb(359.8 0% 0%)"}},
    {"LeadingZeros",
     Rgb(10, 0, 5),
     {"#0A0005", "&H0005000A&", "$0005000A", "#0a0005", "rgb(10, 0, 5)", "hsl(330, 100%, 2%)", "RGB(10, 0, 5)",
      "Color.FromArgb(10, 0, 5)", "QColor(10, 0, 5)", "Color(0xFF0A0005)", "(10, 0, 5)",
      "oklch(9.66% 0.0411 344.76)", "oklab(9.66% 0.03966 -0.01081)", "lab(0.69 3.23 -0.93)", "lch(0.69 3.36 343.95)", "hwb(330 0% 96.1%)"}},
    {"PaleYellow",
     Rgb(255, 255, 192),
     {"#FFFFC0", "&H00C0FFFF&", "$00C0FFFF", "#ffffc0", "rgb(255, 255, 192)", "hsl(60, 100%, 88%)",
      "RGB(255, 255, 192)", "Color.FromArgb(255, 255, 192)", "QColor(255, 255, 192)", "Color(0xFFFFFFC0)",
      "(255, 255, 192)",
      "oklch(98.51% 0.08007 107.78)", "oklab(98.51% -0.02445 0.07624)", "lab(98.88 -7.15 30.26)", "lch(98.88 31.09 103.3)", "hwb(60 75.3% 0%)"}},
    {"Green120",
     Rgb(0, 128, 0),
     {"#008000", "&H00008000&", "$00008000", "#008000", "rgb(0, 128, 0)", "hsl(120, 100%, 25%)", "RGB(0, 128, 0)",
      "Color.FromArgb(0, 128, 0)", "QColor(0, 128, 0)", "Color(0xFF008000)", "(0, 128, 0)",
      "oklch(51.98% 0.17686 142.5)", "oklab(51.98% -0.1403 0.10768)", "lab(46.28 -47.55 48.59)", "lch(46.28 67.98 134.38)", "hwb(120 0% 49.8%)"}},
    {"Blue240",
     Rgb(0, 0, 255),
     {"#0000FF", "&H00FF0000&", "$00FF0000", "#0000ff", "rgb(0, 0, 255)", "hsl(240, 100%, 50%)", "RGB(0, 0, 255)",
      "Color.FromArgb(0, 0, 255)", "QColor(0, 0, 255)", "Color(0xFF0000FF)", "(0, 0, 255)",
      "oklch(45.2% 0.31321 264.05)", "oklab(45.2% -0.03246 -0.31153)", "lab(29.57 68.29 -112.03)", "lch(29.57 131.2 301.36)", "hwb(240 0% 0%)"}},
};

class WrittenCodesTest : public testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenCodesTest, EachFormatWritesItsCode)
{
    const WrittenCase& c = GetParam();
    // The loop uses the same index for both lists, so their lengths must agree first. This also
    // fails when a format is added without its texts.
    ASSERT_EQ(ColorFormats().size(), c.codes.size());
    // EXPECT inside the loop lets one run show every format that writes a colour wrongly, each
    // with its caption.
    for (std::size_t i = 0; i < c.codes.size(); ++i)
        EXPECT_EQ(ColorFormats()[i].write(c.color), c.codes[i]) << ColorFormats()[i].caption;
}

INSTANTIATE_TEST_SUITE_P(Table, WrittenCodesTest, testing::ValuesIn(kWritten),
                         [](const testing::TestParamInfo<WrittenCase>& row) { return row.param.name; });

// Tags count from 1 and positions from 0, so tag 1 is position 0 and tag 16 is position 15. The
// numbers on both sides of that range, 0 and 17, give a null pointer, which callers have to
// expect.
TEST(ColorFormats, TheFirstThreeAreTheButtonsCodesInTagOrder)
{
    EXPECT_EQ(ColorFormats()[0].caption, "HTML(&T)");
    EXPECT_EQ(ColorFormats()[1].caption, "Visual Basic(&V)");
    EXPECT_EQ(ColorFormats()[2].caption, "Delphi(&D)");
    // Addresses are compared, not contents: the lookup has to return the entry of the list itself
    // and not a copy.
    EXPECT_EQ(tintara::FormatOfTag(1), &ColorFormats()[0]);
    EXPECT_EQ(tintara::FormatOfTag(16), &ColorFormats()[15]);
    EXPECT_EQ(tintara::FormatOfTag(0), nullptr);
    EXPECT_EQ(tintara::FormatOfTag(17), nullptr);
}

// In a Windows caption the character after "&" is the access key, so "HTML(&T)" answers to T. Two
// formats with the same key could not both be reached directly.
TEST(ColorFormats, AccessKeysAreUnique)
{
    std::set<char> keys;
    for (const tintara::ColorFormat& format : ColorFormats()) {
        const auto at = format.caption.find('&');
        // This must come before the additions below: npos + 1 wraps to 0, and the first letter of
        // the caption would be taken for the key.
        ASSERT_NE(at, std::string_view::npos) << format.caption;
        ASSERT_LT(at + 1, format.caption.size());
        // insert reports false when the key is already in the set. Characters are compared as
        // written, so upper and lower case count as different keys.
        EXPECT_TRUE(keys.insert(format.caption[at + 1]).second) << format.caption;
        // A second "&" would make it unclear which character is the key, so exactly one is
        // allowed.
        EXPECT_EQ(format.caption.find('&', at + 1), std::string_view::npos) << format.caption;
    }
}

// Each id names one format, as a command line spells it.
TEST(ColorFormats, IdsAreUniqueAndPlain)
{
    std::set<std::string_view> ids;
    for (const tintara::ColorFormat& format : ColorFormats()) {
        EXPECT_FALSE(format.id.empty()) << format.caption;
        // Lower-case letters, digits and hyphens need no quoting on a command line.
        EXPECT_EQ(format.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string_view::npos)
            << format.id;
        EXPECT_TRUE(ids.insert(format.id).second) << format.id;
        // Looking an id up has to lead back to the very entry it came from.
        EXPECT_EQ(tintara::FormatOfId(format.id), &format) << format.id;
    }
    EXPECT_EQ(tintara::FormatOfId("css-rgb")->caption, "CSS rgb()(&R)");
    // The upper-case spelling finds nothing, and neither does an empty id; both give a null
    // pointer.
    EXPECT_EQ(tintara::FormatOfId("HTML"), nullptr);
    EXPECT_EQ(tintara::FormatOfId(""), nullptr);
}

// What a paste of the written code gives: the colour itself; for hsl() the
// colour nearest the rounded value, which writes the same hsl() text again.
void ExpectReadsBack(TColor color)
{
    for (std::size_t i = 0; i < ColorFormats().size(); ++i) {
        const tintara::ColorFormat& format = ColorFormats()[i];
        const std::string code = format.write(color);
        const auto read = ParseColorCode(code);
        // This guards the uses of *read below, which are undefined for an empty optional.
        ASSERT_TRUE(read.has_value()) << code;
        // The format's own reader and the general parser must give the same colour, so a code
        // means the same whichever way it is read.
        ASSERT_EQ(format.read(code), read) << code;
        // hsl() is rounded to whole numbers, so the colour itself can change: rgb(30, 144, 255)
        // writes hsl(210, 100%, 56%), which reads as rgb(31, 143, 255). What must hold is that
        // this colour writes the same text again.
        if (i == kHslFormat)
            ASSERT_EQ(format.write(*read), code) << code;
        else
            ASSERT_EQ(*read, color) << code;
    }
}

TEST(ColorFormatsRoundTrip, EveryValueOfEachChannel)
{
    // The casts give the list the type TColor, so the masking below is done in that type.
    for (TColor background : {TColor(0x000000), TColor(0xFFFFFF), TColor(0x5A3C1E)}) {
        for (int shift : {0, 8, 16}) {
            for (TColor value = 0; value <= 255; ++value) {
                ExpectReadsBack((background & ~(TColor(0xFF) << shift)) | (value << shift));
                // ExpectReadsBack returns only from itself when an ASSERT fails, so the test has
                // to stop its own loops.
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// Sends 4096 colours through every format, with all three channels varying together.
TEST(ColorFormatsRoundTrip, SixteenCubedGrid)
{
    // Steps of 17 hit 0, 255 and every hex digit in both places.
    for (int red = 0; red <= 255; red += 17)
        for (int green = 0; green <= 255; green += 17)
            for (int blue = 0; blue <= 255; blue += 17) {
                ExpectReadsBack(Rgb(red, green, blue));
                if (HasFatalFailure())
                    return;
            }
}

// The lightness 56% and full saturation give a lowest channel of 0.12 * 255 = 30.6. Hue 210 lies
// halfway between cyan and blue, so green is 0.56 * 255 = 142.8. Rounded, these are 31 and 143.
TEST(HslRounding, AValueBetweenColoursReadsAsTheNearestColour)
{
    // hsl(210, 100%, 56%) is (30.6, 142.8, 255): the nearest colour is #1F8FFF.
    EXPECT_EQ(ParseColorCode("hsl(210, 100%, 56%)"), Rgb(0x1F, 0x8F, 0xFF));
    EXPECT_EQ(ColorFormats()[kHslFormat].write(Rgb(0x1F, 0x8F, 0xFF)), "hsl(210, 100%, 56%)");
    // Two different colours share this text, so reading it can return only one of them; the
    // nearest wins.
    EXPECT_EQ(ColorFormats()[kHslFormat].write(Rgb(30, 144, 255)), "hsl(210, 100%, 56%)");
}

// Where the nearest colour would write other numbers, the reading is the
// nearest colour that writes the same ones: #010000 writes hsl(0, 100%, 0%),
// whose nearest colour, black, would write hsl(0, 0%, 0%).
TEST(HslRounding, ReadingKeepsTheWrittenNumbers)
{
    // The two functions differ on purpose: this one only rounds to the nearest colour, while
    // ColorReadingHsl also keeps the three written numbers.
    EXPECT_EQ(tintara::ColorOfHsl({0, 100, 0}), Rgb(0, 0, 0));
    EXPECT_EQ(tintara::ColorReadingHsl({0, 100, 0}), Rgb(1, 0, 0));
    // Red 1 alone has full saturation, and its lightness of 0.5 / 255 = 0.2% rounds to 0%.
    EXPECT_EQ(ColorFormats()[kHslFormat].write(Rgb(1, 0, 0)), "hsl(0, 100%, 0%)");
    EXPECT_EQ(ParseColorCode("hsl(0, 100%, 0%)"), Rgb(1, 0, 0));
    // A text the program never writes reads as the nearest colour.
    EXPECT_EQ(ParseColorCode("hsl(0, 0%, 0%)"), Rgb(0, 0, 0));
}

TEST(HslRounding, HueEdges)
{
    EXPECT_EQ(ParseColorCode("hsl(0, 100%, 50%)"), Rgb(255, 0, 0));
    // 360 is accepted as the same red as 0, but 361 is refused and not wrapped round to 1.
    EXPECT_EQ(ParseColorCode("hsl(360, 100%, 50%)"), Rgb(255, 0, 0));
    EXPECT_EQ(ParseColorCode("hsl(120 100% 50%)"), Rgb(0, 255, 0));
    EXPECT_EQ(ParseColorCode("hsl(240, 100%, 50%)"), Rgb(0, 0, 255));
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(ParseColorCode("hsl(77, 0%, 50%)"), Rgb(128, 128, 128)); // a grey has any hue
    EXPECT_EQ(ParseColorCode("hsl(361, 100%, 50%)"), std::nullopt);
}

} // namespace
