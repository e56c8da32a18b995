// The codes written for each of the 48 swatches read back to the swatch's
// colour; hsl() reads back to a colour that writes the same hsl() text.

#include "base/color/ColorCodeParser.h"
#include "base/color/ColorFormats.h"
#include "base/color/ColorPackage.h"
#include "gui/Swatches.h"

#include <gtest/gtest.h>

using tintara::ParseColorCode;
using tintara::TColorPackage;

namespace {

// Writes one swatch's colour as text and parses it back, first through the package's three code
// getters, then through each entry of the format list.
class SwatchCodesTest : public testing::TestWithParam<int> {};

TEST_P(SwatchCodesTest, WrittenCodesReadBack)
{
    TColorPackage package;
    package.Color = tintara::SwatchColor(GetParam());
    EXPECT_EQ(ParseColorCode(package.GetHTMLCode()), package.Color) << package.GetHTMLCode();
    EXPECT_EQ(ParseColorCode(package.GetVBCode()), package.Color) << package.GetVBCode();
    EXPECT_EQ(ParseColorCode(package.GetDelphiCode()), package.Color) << package.GetDelphiCode();
    for (const tintara::ColorFormat& format : tintara::ColorFormats()) {
        const std::string code = format.write(package.Color);
        const auto read = ParseColorCode(code);
        // Stops here on an unreadable code, because the optional is dereferenced below.
        ASSERT_TRUE(read.has_value()) << code;
        // Several colours can share one hsl() text, so only the text has to survive the trip, not
        // the exact colour.
        if (code.starts_with("hsl("))
            EXPECT_EQ(format.write(*read), code);
        else
            EXPECT_EQ(*read, package.Color) << code;
    }
}

// Swatches count from 1 and Range leaves out its end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(Swatches, SwatchCodesTest,
                         testing::Range(1, tintara::kSwatchColumns* tintara::kSwatchRows + 1),
                         [](const testing::TestParamInfo<int>& row) { return "Panel" + std::to_string(row.param); });

} // namespace
