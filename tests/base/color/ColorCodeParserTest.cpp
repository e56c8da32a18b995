// Reading colour codes back: one table of accepted and refused texts, the
// percentage rounding, the name tables, and every code the package writes.

#include "base/color/ColorCodeParser.h"
#include "base/color/ColorNames.h"
#include "base/color/ColorPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

using tintara::ColorOfName;
using tintara::ParseColorCode;
using tintara::TColor;
using tintara::TColorPackage;

namespace {

// Channels as people read them, so the table says what colour it means.
constexpr TColor Rgb(int red, int green, int blue)
{
    // Red sits in the lowest byte and blue in the third, so the packed number reads in the
    // opposite order to an HTML code: Rgb(0x1E, 0x90, 0xFF) is 0xFF901E. Each channel is converted
    // to TColor before it is shifted. Nothing masks or checks the arguments, so callers must stay
    // within 0 to 255; a 256 in red would show up as 1 in green.
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// An empty optional stands for a refusal because every number from 0 to 0xFFFFFF is a real colour.
// Black is 0, so no plain TColor value in that range could double as "not read".
constexpr std::optional<TColor> kRefused = std::nullopt;

// One row of the table is one independent test. The fields are filled by position, so a new field
// has to go at the end or every row below has to change with it.
struct CodeCase {
    // This becomes the last part of the test's name. GoogleTest takes only letters, digits and
    // underscores there and wants each name once per table, so a new row needs a fresh name
    // without blanks or hyphens.
    const char* name;
    // The text is a std::string and not a char pointer because one row holds a zero byte. That row
    // passes the length 9 explicitly: seven characters of "#FFFFFF", the zero byte and a final
    // "#". Built from the bare literal, the string would end after seven characters and read as
    // plain white, so the row would no longer test what follows the zero byte.
    std::string text;
    // Rows with an opacity expect a colour only when it is full, such as "#F80F", "rgba(30, 144,
    // 255, 1)" or "Color(0xFF1E90FF)". The three packed channels have no room for translucency, so
    // "#1E90FFFE", one step below opaque, must be refused and not quietly stripped of its opacity.
    std::optional<TColor> color;
};

// GoogleTest prints a parameter with this operator when a test is listed or fails; without it the
// struct would appear as a dump of its bytes. It has to stay in the same namespace as CodeCase,
// because that is where the lookup from inside GoogleTest finds it.
std::ostream& operator<<(std::ostream& out, const CodeCase& c)
{
    return out << c.name;
}

// Rows stand alone, so their order carries no meaning. Several expected values need working out.
// In "#F80" each digit is doubled, giving FF 88 00. In "&H00C0FFFF&" and "$00C0FFFF" the bytes run
// blue, green, red, giving #FFFFC0. Eight digits put opacity last in "#1E90FFFF" but first in
// QColor("#FF1E90FF"). In rgb(), 9.999999999999% is just under 25.5 and gives 25, while 10.0% is
// exactly 25.5 and gives 26. For hsl(30.5, 100%, 50%) green is 255 * 30.5 / 60 = 129.6, hence 130.
const CodeCase kCases[] = {
    // HTML and CSS hex
    {"HtmlSix", "#1E90FF", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlSixLowerCase", "#1e90ff", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlSixMixedCase", "#aBcDeF", Rgb(0xAB, 0xCD, 0xEF)},
    {"HtmlBlack", "#000000", Rgb(0, 0, 0)},
    {"HtmlWhite", "#FFFFFF", Rgb(255, 255, 255)},
    {"HtmlThreeDoublesEachDigit", "#F80", Rgb(0xFF, 0x88, 0x00)},
    {"HtmlThreeLowerCase", "#abc", Rgb(0xAA, 0xBB, 0xCC)},
    {"HtmlBlanksAround", " \t#FFFFC0\r\n", Rgb(0xFF, 0xFF, 0xC0)},
    {"HtmlWithoutHashSixDigits", "FFFFC0", Rgb(0xFF, 0xFF, 0xC0)},
    {"HtmlWithoutHashSixDecimalDigitsAreHex", "123456", Rgb(0x12, 0x34, 0x56)},
    {"HtmlWithoutHashThreeDigitsRefused", "F80", kRefused},
    {"HtmlWithoutHashEightDigitsRefused", "FFFFC0FF", kRefused},
    {"HtmlHashAloneRefused", "#", kRefused},
    {"HtmlTwoDigitsRefused", "#FF", kRefused},
    {"HtmlFourDigitsOpaque", "#F80F", Rgb(0xFF, 0x88, 0x00)},
    {"HtmlFourDigitsTranslucentRefused", "#F808", kRefused},
    {"HtmlFiveDigitsRefused", "#FFFFF", kRefused},
    {"HtmlSevenDigitsRefused", "#FFFFFF0", kRefused},
    {"HtmlEightDigitsOpaque", "#1E90FFFF", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlEightDigitsOpaqueLowerCase", "#1e90ffff", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlEightDigitsTranslucentRefused", "#1E90FF80", kRefused},
    {"HtmlEightDigitsAlmostOpaqueRefused", "#1E90FFFE", kRefused},
    {"HtmlNonHexRefused", "#GGGGGG", kRefused},
    {"HtmlBlankInsideRefused", "# FFFFFF", kRefused},
    {"HtmlTrailingSemicolon", "#1E90FF;", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlTwoSemicolonsRefused", "#1E90FF;;", kRefused},
    {"HtmlDoubleQuotes", "\"#1E90FF\"", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlSingleQuotes", "'#1E90FF'", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlQuotesAndSemicolon", " \"#1E90FF\";", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlMismatchedQuotesRefused", "\"#1E90FF'", kRefused},
    {"HtmlOneQuoteRefused", "\"#1E90FF", kRefused},
    {"HtmlQuotedListItem", "\"#1E90FF\",", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlSingleQuotedListItem", "  '#1E90FF',\n", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlQuotedListItemBlankBeforeComma", "\"#1E90FF\" ,", Rgb(0x1E, 0x90, 0xFF)},
    {"HtmlUnquotedListItemRefused", "#1E90FF,", kRefused},
    {"HtmlQuotedListItemTwoCommasRefused", "\"#1E90FF\",,", kRefused},
    {"HtmlTwoQuotedListItemsRefused", "\"#1E90FF\", \"#000000\",", kRefused},
    {"CssDeclaration", "color: #1E90FF;", Rgb(0x1E, 0x90, 0xFF)},
    {"CssDeclarationNoBlank", "color:#1E90FF", Rgb(0x1E, 0x90, 0xFF)},
    {"CssDeclarationRgb", "background-color: rgb(30, 144, 255);", Rgb(30, 144, 255)},
    {"CssDeclarationHsl", "border-color : hsl(210, 100%, 56%) ;", Rgb(0x1F, 0x8F, 0xFF)},
    {"CssDeclarationName", "color: DodgerBlue;", Rgb(0x1E, 0x90, 0xFF)},
    {"CssCustomProperty", "--accent: #1E90FF;", Rgb(0x1E, 0x90, 0xFF)},
    {"CssDeclarationVbRefused", "color: &H00FF901E&;", kRefused},
    {"CssDeclarationDelphiNameRefused", "color: clTeal;", kRefused},
    {"CssDeclarationBareHexRefused", "color: 1E90FF;", kRefused},
    {"CssDeclarationImportant", "color: #1E90FF !important;", Rgb(0x1E, 0x90, 0xFF)},
    {"CssDeclarationImportantBlanksAndCase", "color:rgb(30 144 255) ! IMPORTANT", Rgb(30, 144, 255)},
    {"CssImportantWithoutPropertyRefused", "#1E90FF !important", kRefused},
    {"CssImportantAloneRefused", "color: !important;", kRefused},
    {"CssImportantWithoutBangRefused", "color: #1E90FF important;", kRefused},
    {"CssImportantTwiceRefused", "color: #1E90FF !important !important;", kRefused},
    {"CssRuleRefused", "a { color: #1E90FF; }", kRefused},
    {"CssTwoDeclarationsRefused", "color: #1E90FF; background: #000", kRefused},
    {"HtmlTwoCodesRefused", "#FFFFFF #000000", kRefused},
    {"HtmlCssDeclarationWithoutSemicolon", "color: #FFFFFF", Rgb(255, 255, 255)},
    {"HtmlSecondLineRefused", "#FFFFFF\n#000000", kRefused},
    {"HtmlEmbeddedNulRefused", std::string("#FFFFFF\0#", 9), kRefused},
    // CSS rgb()
    {"RgbCommas", "rgb(30, 144, 255)", Rgb(30, 144, 255)},
    {"RgbCommasNoBlanks", "rgb(30,144,255)", Rgb(30, 144, 255)},
    {"RgbBlanks", "rgb(30 144 255)", Rgb(30, 144, 255)},
    {"RgbBlanksAroundEverything", "rgb(  30 ,\t144 , 255  )", Rgb(30, 144, 255)},
    {"RgbManyBlanksAsSeparator", "rgb(30   144\t255)", Rgb(30, 144, 255)},
    {"RgbUpperCase", "RGB(30, 144, 255)", Rgb(30, 144, 255)},
    {"RgbLeadingZeros", "rgb(000, 007, 255)", Rgb(0, 7, 255)},
    {"RgbZeroAndMaximum", "rgb(0, 255, 0)", Rgb(0, 255, 0)},
    {"RgbPercentages", "rgb(100%, 50%, 0%)", Rgb(255, 128, 0)},
    {"RgbPercentagesBlanks", "rgb(100% 50% 0%)", Rgb(255, 128, 0)},
    {"RgbPercentHalfRoundsUp", "rgb(10%, 30%, 70%)", Rgb(26, 77, 179)},
    {"RgbPercentRoundsToNearest", "rgb(1%, 2%, 3%)", Rgb(3, 5, 8)},
    {"Rgb256Refused", "rgb(256, 0, 0)", kRefused},
    {"RgbHugeNumberRefused", "rgb(99999999999999999999, 0, 0)", kRefused},
    {"RgbPercentOver100Refused", "rgb(101%, 0%, 0%)", kRefused},
    {"RgbMixedPercentRefused", "rgb(100%, 0, 0)", kRefused},
    {"RgbMixedPercentLastRefused", "rgb(0 0 100%)", kRefused},
    {"RgbMixedSeparatorsRefused", "rgb(30, 144 255)", kRefused},
    {"RgbMixedSeparatorsOtherWayRefused", "rgb(30 144, 255)", kRefused},
    {"RgbNegativeRefused", "rgb(-1, 0, 0)", kRefused},
    {"RgbPlusSignRefused", "rgb(+1, 0, 0)", kRefused},
    {"RgbFractionRefused", "rgb(127.5, 0, 0)", kRefused},
    {"RgbPercentWithDecimals", "rgb(11.8%, 56.5%, 100%)", Rgb(30, 144, 255)},
    {"RgbPercentWithDecimalsBlanks", "rgb(11.8% 56.5% 100.0%)", Rgb(30, 144, 255)},
    {"RgbPercentDecimalRoundsToNearest", "rgb(50.5%, 0.1%, 0.2%)", Rgb(129, 0, 1)},
    {"RgbPercentJustBelowAHalf", "rgb(9.999999999999%, 10.0%, 0%)", Rgb(25, 26, 0)},
    {"RgbPercentDecimalsBeyondTwelve", "rgb(9.99999999999999999999%, 0%, 0%)", Rgb(25, 0, 0)},
    {"RgbPercentPointWithoutDecimalsRefused", "rgb(50.%, 0%, 0%)", kRefused},
    {"RgbPercentOver100WithDecimalsRefused", "rgb(100.1%, 0%, 0%)", kRefused},
    {"RgbPercentDecimalsMixedWithNumberRefused", "rgb(11.8%, 144, 255)", kRefused},
    {"RgbBlankBeforePercentRefused", "rgb(50 %, 0%, 0%)", kRefused},
    {"RgbTwoNumbersRefused", "rgb(30, 144)", kRefused},
    {"RgbFourNumbersRefused", "rgb(30, 144, 255, 0)", kRefused},
    {"RgbAlphaRefused", "rgb(30 144 255 / 50%)", kRefused},
    {"RgbaOpaque", "rgba(30, 144, 255, 1)", Rgb(30, 144, 255)},
    {"RgbaOpaqueDecimal", "rgba(30, 144, 255, 1.00)", Rgb(30, 144, 255)},
    {"RgbaOpaquePercent", "rgba(30, 144, 255, 100%)", Rgb(30, 144, 255)},
    {"RgbaThreeNumbers", "rgba(30, 144, 255)", Rgb(30, 144, 255)},
    {"RgbSlashOpaque", "rgb(30 144 255 / 1)", Rgb(30, 144, 255)},
    {"RgbSlashOpaquePercent", "rgb(30 144 255 / 100%)", Rgb(30, 144, 255)},
    {"RgbaHalfRefused", "rgba(30, 144, 255, 0.5)", kRefused},
    {"RgbaZeroRefused", "rgba(30, 144, 255, 0)", kRefused},
    {"RgbaAlmostOneRefused", "rgba(30, 144, 255, 0.99)", kRefused},
    {"RgbaOnePointFiveRefused", "rgba(30, 144, 255, 1.5)", kRefused},
    {"RgbaPercent99Refused", "rgba(30, 144, 255, 99%)", kRefused},
    {"RgbaSlashInCommaFormRefused", "rgba(30, 144, 255 / 1)", kRefused},
    {"RgbaCommaInBlankFormRefused", "rgb(30 144 255, 1)", kRefused},
    {"RgbaAlphaMissingRefused", "rgba(30, 144, 255, )", kRefused},
    {"RgbDoubleCommaRefused", "rgb(30,, 144, 255)", kRefused},
    {"RgbTrailingCommaRefused", "rgb(30, 144, 255,)", kRefused},
    {"RgbEmptyRefused", "rgb()", kRefused},
    {"RgbUnclosedRefused", "rgb(30, 144, 255", kRefused},
    {"RgbBlankBeforeParenthesisRefused", "rgb (30, 144, 255)", kRefused},
    {"RgbTrailingSemicolon", "rgb(30, 144, 255);", Rgb(30, 144, 255)},
    {"RgbTrailingTextRefused", "rgb(30, 144, 255) x", kRefused},
    {"RgbHexBytesAsWin32", "RGB(0x1E, 0x90, 0xFF)", Rgb(30, 144, 255)},
    {"RgbHexBytesMixedWithDecimal", "RGB(0x1e, 144, 0XFF)", Rgb(30, 144, 255)},
    {"RgbHexByteOver255Refused", "RGB(0x100, 0, 0)", kRefused},
    {"RgbHexWithoutDigitsRefused", "RGB(0x, 0, 0)", kRefused},
    {"RgbHexBytesBlanksOnlyRefused", "RGB(0x1E 0x90 0xFF)", kRefused},
    {"CssDeclarationHexBytesRefused", "color: rgb(0x1E, 0x90, 0xFF);", kRefused},
    // CSS hsl()
    {"HslCommas", "hsl(210, 100%, 56%)", Rgb(0x1F, 0x8F, 0xFF)},
    {"HslBlanks", "hsl(210 100% 56%)", Rgb(0x1F, 0x8F, 0xFF)},
    {"HslUpperCase", "HSL(0, 100%, 50%)", Rgb(255, 0, 0)},
    {"HslaOpaque", "hsla(210, 100%, 56%, 1)", Rgb(0x1F, 0x8F, 0xFF)},
    {"HslSlashOpaque", "hsl(210 100% 56% / 100%)", Rgb(0x1F, 0x8F, 0xFF)},
    {"HslaHalfRefused", "hsla(210, 100%, 56%, 0.5)", kRefused},
    {"HslHueOver360Refused", "hsl(361, 100%, 50%)", kRefused},
    {"HslHuePercentRefused", "hsl(50%, 100%, 50%)", kRefused},
    {"HslSaturationWithoutPercentRefused", "hsl(210, 100, 56%)", kRefused},
    {"HslOver100PercentRefused", "hsl(210, 101%, 56%)", kRefused},
    {"HslTwoNumbersRefused", "hsl(210, 100%)", kRefused},
    {"HslDegrees", "hsl(210deg 100% 56%)", Rgb(0x1F, 0x8F, 0xFF)},
    {"HslDegreesCommas", "hsl(210deg, 100%, 56%)", Rgb(0x1F, 0x8F, 0xFF)},
    {"HslDegreesUpperCase", "HSL(210DEG 100% 56%)", Rgb(0x1F, 0x8F, 0xFF)},
    {"HslDegreesOpaqueAlpha", "hsl(210deg 100% 56% / 1)", Rgb(0x1F, 0x8F, 0xFF)},
    {"HslDegreesTranslucentRefused", "hsl(210deg 100% 56% / 50%)", kRefused},
    {"HslTurns", "hsl(0.5turn 100% 50%)", Rgb(0, 255, 255)},
    {"HslGradians", "hsl(200grad 100% 50%)", Rgb(0, 255, 255)},
    {"HslRadians", "hsl(3.14159265rad 100% 50%)", Rgb(0, 255, 255)},
    {"HslDecimalHue", "hsl(30.5, 100%, 50%)", Rgb(255, 130, 0)},
    {"HslDecimalLightness", "hsl(210, 100%, 55.9%)", Rgb(30, 143, 255)},
    {"HslFullTurn", "hsl(1turn 100% 50%)", Rgb(255, 0, 0)},
    {"HslOverATurnRefused", "hsl(1.5turn 100% 50%)", kRefused},
    {"HslUnknownUnitRefused", "hsl(210px 100% 50%)", kRefused},
    {"HslBlankBeforeUnitRefused", "hsl(210 deg 100% 50%)", kRefused},
    {"HslUnitOnSaturationRefused", "hsl(210 100deg 50%)", kRefused},
    // C#, Qt, Flutter, Python
    {"DotNet", "Color.FromArgb(30, 144, 255)", Rgb(30, 144, 255)},
    {"DotNetOpaqueAlpha", "Color.FromArgb(255, 30, 144, 255)", Rgb(30, 144, 255)},
    {"DotNetStatement", "Color.FromArgb(30,144,255);", Rgb(30, 144, 255)},
    {"DotNetTranslucentRefused", "Color.FromArgb(128, 30, 144, 255)", kRefused},
    {"DotNetOutOfRangeRefused", "Color.FromArgb(30, 144, 256)", kRefused},
    {"DotNetBlanksOnlyRefused", "Color.FromArgb(30 144 255)", kRefused},
    {"DotNetHexBytes", "Color.FromArgb(0x1E, 0x90, 0xFF)", Rgb(30, 144, 255)},
    {"DotNetHexOpaqueAlpha", "Color.FromArgb(0xFF, 0x1E, 0x90, 0xFF)", Rgb(30, 144, 255)},
    {"DotNetHexTranslucentRefused", "Color.FromArgb(0x80, 0x1E, 0x90, 0xFF)", kRefused},
    {"Qt", "QColor(30, 144, 255)", Rgb(30, 144, 255)},
    {"QtOpaqueAlpha", "QColor(30, 144, 255, 255)", Rgb(30, 144, 255)},
    {"QtTranslucentRefused", "QColor(30, 144, 255, 128)", kRefused},
    {"QtHexBytes", "QColor(0x1E, 0x90, 0xFF)", Rgb(30, 144, 255)},
    {"QtString", "QColor(\"#1E90FF\")", Rgb(30, 144, 255)},
    {"QtStringShort", "QColor( \"#F80\" );", Rgb(0xFF, 0x88, 0x00)},
    {"QtStringName", "QColor(\"DodgerBlue\")", Rgb(30, 144, 255)},
    {"QtStringAlphaFirstOpaque", "QColor(\"#FF1E90FF\")", Rgb(30, 144, 255)},
    {"QtStringAlphaFirstTranslucentRefused", "QColor(\"#1E90FF80\")", kRefused},
    {"QtStringTransparentRefused", "QColor(\"transparent\")", kRefused},
    {"QtStringSingleQuotesRefused", "QColor('#1E90FF')", kRefused},
    {"QtStringUnquotedRefused", "QColor(#1E90FF)", kRefused},
    {"QtStringEmptyRefused", "QColor(\"\")", kRefused},
    {"Flutter", "Color(0xFF1E90FF)", Rgb(30, 144, 255)},
    {"FlutterLowerCase", "Color(0xff1e90ff)", Rgb(30, 144, 255)},
    {"FlutterTranslucentRefused", "Color(0x801E90FF)", kRefused},
    {"FlutterSixDigitsRefused", "Color(0x1E90FF)", kRefused},
    {"FlutterConstRefused", "const Color(0xFF1E90FF)", kRefused},
    {"FlutterFromRgbo", "Color.fromRGBO(30, 144, 255, 1.0)", Rgb(30, 144, 255)},
    {"FlutterFromRgboOne", "Color.fromRGBO(30,144,255,1);", Rgb(30, 144, 255)},
    {"FlutterFromRgboHexBytes", "Color.fromRGBO(0x1E, 0x90, 0xFF, 1.00)", Rgb(30, 144, 255)},
    {"FlutterFromRgboTranslucentRefused", "Color.fromRGBO(30, 144, 255, 0.5)", kRefused},
    {"FlutterFromRgboZeroRefused", "Color.fromRGBO(30, 144, 255, 0)", kRefused},
    {"FlutterFromRgboPercentRefused", "Color.fromRGBO(30, 144, 255, 100%)", kRefused},
    {"FlutterFromRgboWithoutOpacityRefused", "Color.fromRGBO(30, 144, 255)", kRefused},
    {"PythonTuple", "(30, 144, 255)", Rgb(30, 144, 255)},
    {"PythonTupleNoBlanks", "(30,144,255)", Rgb(30, 144, 255)},
    {"PythonTupleFourRefused", "(30, 144, 255, 255)", kRefused},
    {"PythonTupleBlanksOnlyRefused", "(30 144 255)", kRefused},
    {"PythonTupleHexBytes", "(0x1e, 0x90, 0xff)", Rgb(30, 144, 255)},
    // CSS names
    {"NameDodgerBlue", "dodgerblue", Rgb(0x1E, 0x90, 0xFF)},
    {"NameCaseIgnored", "DodgerBlue", Rgb(0x1E, 0x90, 0xFF)},
    {"NameFirst", "aliceblue", Rgb(0xF0, 0xF8, 0xFF)},
    {"NameLast", "YELLOWGREEN", Rgb(0x9A, 0xCD, 0x32)},
    {"NameRebeccaPurple", "rebeccapurple", Rgb(0x66, 0x33, 0x99)},
    {"NameGrayIsCssGray", "gray", Rgb(128, 128, 128)},
    {"NameGreySpelling", "grey", Rgb(128, 128, 128)},
    {"NameGreenIsCssGreen", "green", Rgb(0, 128, 0)},
    {"NameBlanksAround", "  teal\n", Rgb(0, 128, 128)},
    {"NameWithBlankInsideRefused", "dodger blue", kRefused},
    {"NameUnknownRefused", "bluish", kRefused},
    {"NamePrefixRefused", "dodgerbluee", kRefused},
    {"NameTransparentRefused", "transparent", kRefused},
    {"NameCurrentColorRefused", "currentcolor", kRefused},
    {"NameFullWidth", "ｒｅｄ", Rgb(255, 0, 0)},
    // Visual Basic
    {"VbWritten", "&H00C0FFFF&", Rgb(0xFF, 0xFF, 0xC0)},
    {"VbWithoutTrailingAmpersand", "&H00C0FFFF", Rgb(0xFF, 0xFF, 0xC0)},
    {"VbSixDigits", "&HC0FFFF&", Rgb(0xFF, 0xFF, 0xC0)},
    {"VbOneDigit", "&HF&", Rgb(15, 0, 0)},
    {"VbOneDigitBare", "&H0", Rgb(0, 0, 0)},
    {"VbSevenDigits", "&H0C0FFFF&", Rgb(0xFF, 0xFF, 0xC0)},
    {"VbLowerCase", "&h00c0ffff&", Rgb(0xFF, 0xFF, 0xC0)},
    {"VbBlueIsHighByte", "&HFF0000&", Rgb(0, 0, 255)},
    {"VbBlanksAround", "\t&H00808080&  ", Rgb(128, 128, 128)},
    {"VbSystemColorRefused", "&H8000000F&", kRefused},
    {"VbTopByteNotZeroRefused", "&H01000000&", kRefused},
    {"VbNineDigitsRefused", "&H000C0FFFF&", kRefused},
    {"VbNoDigitsRefused", "&H&", kRefused},
    {"VbAmpersandAloneRefused", "&", kRefused},
    {"VbNoHRefused", "&00C0FFFF&", kRefused},
    {"VbOctalRefused", "&O777&", kRefused},
    {"VbDoubledAmpersandsRefused", "&&H00C0FFFF&&", kRefused},
    {"VbTwoTrailingAmpersandsRefused", "&H00C0FFFF&&", kRefused},
    {"VbBlankInsideRefused", "&H 00C0FFFF&", kRefused},
    {"VbRgbFunction", "RGB(255, 255, 192)", Rgb(255, 255, 192)},
    {"VbRgbOutOfRangeRefused", "RGB(300, 0, 0)", kRefused},
    // Delphi
    {"DelphiWritten", "$00C0FFFF", Rgb(0xFF, 0xFF, 0xC0)},
    {"DelphiSixDigits", "$C0FFFF", Rgb(0xFF, 0xFF, 0xC0)},
    {"DelphiOneDigit", "$0", Rgb(0, 0, 0)},
    {"DelphiLowerCase", "$00ff8000", Rgb(0x00, 0x80, 0xFF)},
    {"DelphiSystemColorRefused", "$FF000000", kRefused},
    {"DelphiClBtnFaceRefused", "$8000000F", kRefused},
    {"DelphiNineDigitsRefused", "$000C0FFFF", kRefused},
    {"DelphiDollarAloneRefused", "$", kRefused},
    {"DelphiTrailingAmpersandRefused", "$00C0FFFF&", kRefused},
    {"DelphiTrailingSemicolon", "$00C0FFFF;", Rgb(0xFF, 0xFF, 0xC0)},
    {"DelphiClBlack", "clBlack", Rgb(0, 0, 0)},
    {"DelphiClMaroon", "clMaroon", Rgb(128, 0, 0)},
    {"DelphiClGreen", "clGreen", Rgb(0, 128, 0)},
    {"DelphiClOlive", "clOlive", Rgb(128, 128, 0)},
    {"DelphiClNavy", "clNavy", Rgb(0, 0, 128)},
    {"DelphiClPurple", "clPurple", Rgb(128, 0, 128)},
    {"DelphiClTeal", "clTeal", Rgb(0, 128, 128)},
    {"DelphiClGray", "clGray", Rgb(128, 128, 128)},
    {"DelphiClSilver", "clSilver", Rgb(192, 192, 192)},
    {"DelphiClRed", "clRed", Rgb(255, 0, 0)},
    {"DelphiClLime", "clLime", Rgb(0, 255, 0)},
    {"DelphiClYellow", "clYellow", Rgb(255, 255, 0)},
    {"DelphiClBlue", "clBlue", Rgb(0, 0, 255)},
    {"DelphiClFuchsia", "clFuchsia", Rgb(255, 0, 255)},
    {"DelphiClAqua", "clAqua", Rgb(0, 255, 255)},
    {"DelphiClWhite", "clWhite", Rgb(255, 255, 255)},
    {"DelphiConstantCaseIgnored", "CLTEAL", Rgb(0, 128, 128)},
    {"DelphiSystemConstantRefused", "clBtnFace", kRefused},
    {"DelphiClNoneRefused", "clNone", kRefused},
    {"DelphiClMoneyGreen", "clMoneyGreen", Rgb(192, 220, 192)},
    {"DelphiClSkyBlue", "clSkyBlue", Rgb(166, 202, 240)},
    {"DelphiClCream", "clCream", Rgb(255, 251, 240)},
    {"DelphiClMedGray", "clMedGray", Rgb(160, 160, 164)},
    {"DelphiClMedGreySpellingRefused", "clMedGrey", kRefused},
    {"DelphiClDefaultRefused", "clDefault", kRefused},
    // Three numbers
    {"NumbersCommas", "30, 144, 255", Rgb(30, 144, 255)},
    {"NumbersCommasNoBlanks", "30,144,255", Rgb(30, 144, 255)},
    {"NumbersBlanks", "30 144 255", Rgb(30, 144, 255)},
    {"NumbersTabs", "30\t144\t255", Rgb(30, 144, 255)},
    {"NumbersBlankBeforeComma", "30 ,144 ,255", Rgb(30, 144, 255)},
    {"NumbersZeros", "0 0 0", Rgb(0, 0, 0)},
    {"NumbersMaximum", "255,255,255", Rgb(255, 255, 255)},
    {"NumbersBlanksAround", "\n 1, 2, 3 \n", Rgb(1, 2, 3)},
    {"NumbersLineBreakSeparated", "30\n144\n255", Rgb(30, 144, 255)},
    {"Numbers256Refused", "30, 144, 256", kRefused},
    {"NumbersTwoRefused", "30 144", kRefused},
    {"NumbersOneRefused", "30", kRefused},
    {"NumbersFourRefused", "30 144 255 0", kRefused},
    {"NumbersMixedSeparatorsRefused", "30, 144 255", kRefused},
    {"NumbersPercentRefused", "100% 50% 0%", kRefused},
    {"NumbersTrailingCommaRefused", "30, 144, 255,", kRefused},
    {"NumbersSemicolonsRefused", "30;144;255", kRefused},
    {"NumbersNegativeRefused", "30, -1, 255", kRefused},
    // Nothing to read
    {"EmptyRefused", "", kRefused},
    {"BlanksOnlyRefused", " \t\r\n ", kRefused},
    {"WordRefused", "hello", kRefused},
    {"DecimalTColorRefused", "12648447", kRefused},
    {"ZeroXHex", "0x1E90FF", Rgb(0x1E, 0x90, 0xFF)},
    {"ZeroXHexUpperCase", "0X1e90ff", Rgb(0x1E, 0x90, 0xFF)},
    {"ArgbOpaque", "0xFF1E90FF", Rgb(0x1E, 0x90, 0xFF)},
    {"ArgbOpaqueLowerCase", "0xff1e90ff;", Rgb(0x1E, 0x90, 0xFF)},
    {"ArgbTranslucentRefused", "0x801E90FF", kRefused},
    {"ArgbTransparentRefused", "0x001E90FF", kRefused},
    {"ArgbNineDigitsRefused", "0xFF1E90FF0", kRefused},
    {"ArgbSevenDigitsRefused", "0xF1E90FF", kRefused},
    {"ZeroXThreeDigitsRefused", "0xF80", kRefused},
    {"TwoNumbersRefused", "12 34", kRefused},
    {"SevenHexDigitsRefused", "1E90FF0", kRefused},
    // Full width, as a Japanese input method types it
    {"FullWidthHtml", "＃１Ｅ９０ＦＦ", Rgb(0x1E, 0x90, 0xFF)},
    {"FullWidthRgb", "ｒｇｂ（３０，　１４４，　２５５）", Rgb(30, 144, 255)},
    {"IdeographicSpaceAround", "\u3000#1E90FF\u3000", Rgb(0x1E, 0x90, 0xFF)},
    {"NoBreakSpaceAround", "\u00A0#1E90FF", Rgb(0x1E, 0x90, 0xFF)},
    {"FullWidthSemicolonAndQuotes", "＂＃１Ｅ９０ＦＦ＂；", Rgb(0x1E, 0x90, 0xFF)},
    {"HalfWidthKatakanaRefused", "ｱｶ", kRefused},
    {"OtherUnicodeRefused", "#1E90FF\u2028", kRefused},
};

// The fixture holds no state; it only ties the parameter type to a suite name. TEST_P and
// INSTANTIATE_TEST_SUITE_P below must both use this same name, or the rows and the test body do
// not meet.
class ColorCodeParserTest : public testing::TestWithParam<CodeCase> {};

// The body runs once for each row, so a wrong row fails under its own name and does not hide the
// rows after it.
TEST_P(ColorCodeParserTest, ReadsOrRefuses)
{
    const CodeCase& c = GetParam();
    // Both sides are optionals, which makes one comparison cover both kinds of row. A refusal
    // equals only another refusal, and an accepted black, value 0, still differs from an empty
    // result.
    EXPECT_EQ(ParseColorCode(c.text), c.color);
}

// ValuesIn copies the rows of the array, so a row added to the table becomes a test without any
// change here. The lambda replaces the default running number with the row's own name, as in
// Table/ColorCodeParserTest.ReadsOrRefuses/HtmlSix, which also lets a filter pick a single row.
INSTANTIATE_TEST_SUITE_P(Table, ColorCodeParserTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CodeCase>& row) { return row.param.name; });

// A hue with a unit reads as the same hue in bare degrees, in hsl() and hwb().
TEST(ColorCodeParser, HueUnitsReadAsTheirDegrees)
{
    // The first text of each pair carries a unit and the second gives the hue in degrees. A full
    // circle is 360 degrees, 1 turn or 400 gradians, so 0.25turn and 100grad are both 90, and
    // 0.5turn and 200grad are both 180. The remaining numbers must be equal within a pair, since
    // only the hue is being compared.
    const std::pair<const char*, const char*> pairs[] = {
        {"hsl(210deg 100% 56%)", "hsl(210 100% 56%)"},  {"hsl(0.25turn 60% 40%)", "hsl(90 60% 40%)"},
        {"hsl(100grad 60% 40%)", "hsl(90 60% 40%)"},    {"hwb(210deg 12% 0%)", "hwb(210 12% 0%)"},
        {"hwb(0.5turn 20% 10%)", "hwb(180 20% 10%)"},   {"hwb(200grad 20% 10%)", "hwb(180 20% 10%)"},
    };
    for (const auto& [withUnit, degrees] : pairs) {
        // The plain form has to be read successfully first. Two refusals compare equal, so without
        // this line the next check would also pass if the parser rejected both texts.
        ASSERT_TRUE(ParseColorCode(degrees).has_value()) << degrees;
        EXPECT_EQ(ParseColorCode(withUnit), ParseColorCode(degrees)) << withUnit;
    }
}

// The expected values come from the formula and not from a list: 1% is 2.55 and gives 3, 10% is
// 25.5 and gives 26, 50% is 127.5 and gives 128.
TEST(ColorCodeParser, PercentagesRoundToNearestWithHalvesUp)
{
    // Both ends are included, so 0% has to give exactly 0 and 100% exactly 255.
    for (int percent = 0; percent <= 100; ++percent) {
        // 255 * p / 100 is exact in a double where it ends in .5, so lround's
        // halves-away-from-zero is the rule being checked.
        const int expected = int(std::lround(percent * 255 / 100.0));
        // std::to_string of an int writes no decimal point, so this loop exercises whole
        // percentages only; decimals are left to the rows of the table.
        const std::string p = std::to_string(percent) + "%";
        // The tested value is the red one here, in the form with commas. The other two channels
        // are percentages as well, because a mix of percentages and plain numbers is refused.
        ASSERT_EQ(ParseColorCode("rgb(" + p + ", 0%, 100%)"), Rgb(expected, 0, 255)) << p;
        // The same value moves to blue and to the form with blanks, so both separators and both
        // ends of the list go through the rounding. ASSERT stops at the first wrong percentage,
        // and the message names it.
        ASSERT_EQ(ParseColorCode("rgb(0% 100% " + p + ")"), Rgb(0, 255, expected)) << p;
    }
}

// Gives the upper-case spelling of a table name for the checks on letter case. It works byte by
// byte, which is enough for names in plain ASCII but would not convert letters outside it.
std::string Upper(std::string_view text)
{
    std::string upper(text);
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold. The result is an int and is cast back to char.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return upper;
}

// These checks look at the table itself, without the parser. A new name has to be inserted at its
// alphabetical place, in lower case, and the count changed with it.
TEST(ColorNames, CssTableHas148DistinctNamesInOrder)
{
    const auto names = tintara::CssColorNames();
    // The count takes in both spellings of the greys, such as gray and grey, as separate names. It
    // is an ASSERT because the checks on single rows say little once rows are missing or added.
    ASSERT_EQ(names.size(), 148u);
    // The set silently drops a repeated name, so its final size tells whether there was one, even
    // between rows that are not neighbours.
    std::set<std::string_view> distinct;
    for (std::size_t i = 0; i < names.size(); ++i) {
        distinct.insert(names[i].name);
        // One upper-case letter anywhere in the name fails the row. The parameter is unsigned char
        // for the same reason as in Upper: std::isupper must not be given a negative value.
        EXPECT_TRUE(std::none_of(names[i].name.begin(), names[i].name.end(), [](unsigned char c) {
            return std::isupper(c);
        })) << names[i].name;
        // The first row has no predecessor, and i - 1 would wrap around to a huge index for an
        // unsigned i.
        if (i > 0) {
            // The comparison is strict, so two equal neighbours fail as well as two in the wrong
            // order. It goes by byte value, which for lower-case names is plain alphabetical
            // order. EXPECT keeps the loop going, so one run lists all misplaced rows.
            EXPECT_LT(names[i - 1].name, names[i].name);
        }
        // A colour uses only the lower 24 bits. Anything in the top byte would make it unequal to
        // the same colour built by Rgb.
        EXPECT_EQ(names[i].color >> 24, 0u) << names[i].name;
    }
    EXPECT_EQ(distinct.size(), names.size());
}

// Every row of the three tables has to be found by its name alone. If two tables held the same
// name with different colours, one of the two rows would fail here, so the tables cannot
// contradict each other.
TEST(ColorNames, EveryNameReadsInAnyCase)
{
    for (const auto table :
         {tintara::CssColorNames(), tintara::DelphiColorNames(), tintara::DelphiExtendedColorNames()}) {
        for (const tintara::NamedColor& row : table) {
            // This goes through the full parser, so it also shows that no other notation claims
            // the name first. A refusal fails too, because an empty optional never equals a
            // colour.
            EXPECT_EQ(ParseColorCode(row.name), row.color) << row.name;
            // The CSS names are stored in lower case and the Delphi constants are written like
            // clTeal, so the all-capitals spelling differs from the stored one in both kinds of
            // table.
            EXPECT_EQ(ParseColorCode(Upper(row.name)), row.color) << row.name;
            // The direct lookup has to agree with the parser, so a failure on this line alone
            // points to the name lookup and not to the handling of the text around it.
            EXPECT_EQ(ColorOfName(row.name), row.color) << row.name;
        }
    }
}

// Starts from each name spelled with "gray", builds its "grey" twin and expects the same colour.
// Names without "gray", the "grey" spellings among them, are skipped.
TEST(ColorNames, GreySpellingsAgree)
{
    for (const tintara::NamedColor& row : tintara::CssColorNames()) {
        const std::string name(row.name);
        const auto at = name.find("gray");
        if (at == std::string::npos)
            continue;
        // Both spellings are four letters long, so the rest of the name begins at at + 4. For
        // "darkslategray" the match is at 9, which gives "darkslate" + "grey" + an empty rest.
        const std::string grey = name.substr(0, at) + "grey" + name.substr(at + 4);
        EXPECT_EQ(ColorOfName(grey), row.color) << name;
    }
}

// Only the sizes are checked here. The names and values are pinned by the DelphiCl rows of the
// table above: sixteen basic constants, plus clMoneyGreen, clSkyBlue, clCream and clMedGray in the
// extended table. A new constant needs a row there and a new count here.
TEST(ColorNames, DelphiTableHasTheSixteenConstants)
{
    EXPECT_EQ(tintara::DelphiColorNames().size(), 16u);
    EXPECT_EQ(tintara::DelphiExtendedColorNames().size(), 4u);
}

// Every code the package writes reads back to the colour it was written from.
void ExpectCodesReadBack(TColor color)
{
    // A new package is made for every colour, so nothing left from the previous one can influence
    // the codes.
    TColorPackage package;
    package.Color = color;
    // The colour has to be set before the codes are asked for. HTML writes red first while the
    // other two write blue first, so a mistake in one byte order shows as a failure of that line.
    // ASSERT leaves only this helper, not the test that called it; callers therefore have to look
    // at HasFatalFailure themselves.
    ASSERT_EQ(ParseColorCode(package.GetHTMLCode()), color) << package.GetHTMLCode();
    ASSERT_EQ(ParseColorCode(package.GetVBCode()), color) << package.GetVBCode();
    ASSERT_EQ(ParseColorCode(package.GetDelphiCode()), color) << package.GetDelphiCode();
}

// Runs one channel at a time through all its values while the other two stand still: 3
// backgrounds, 3 channels and 256 values make 2304 checks.
TEST(ColorCodeRoundTrip, EveryValueOfEachChannel)
{
    // Black and white put the fixed channels at their limits. The third has three different bytes,
    // red 1E, green 3C and blue 5A, so channels that were swapped could not go unnoticed.
    const TColor backgrounds[] = {0x000000, 0xFFFFFF, 0x5A3C1E};
    for (TColor background : backgrounds) {
        // The shifts select red, green and blue, matching the packing in Rgb.
        for (int shift : {0, 8, 16}) {
            for (TColor value = 0; value <= 255; ++value) {
                // The old byte is cleared before the new one is put in; otherwise the bits of both
                // would mix. With background 0x5A3C1E, shift 8 and value 0x90 the mask leaves
                // 0x5A001E, and the result is 0x5A901E.
                const TColor color = (background & ~(TColor(0xFF) << shift)) | (value << shift);
                ExpectCodesReadBack(color);
                // Without this the loops would carry on after a failed helper and could report
                // thousands of failures with one cause.
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// Here the three channels change together, 16 values each, for 4096 colours. That reaches
// combinations the previous test cannot, since it keeps two channels fixed.
TEST(ColorCodeRoundTrip, AllChannelsTogether)
{
    // Steps of 17 hit 0, 255 and every hex digit in both places.
    for (int red = 0; red <= 255; red += 17)
        for (int green = 0; green <= 255; green += 17)
            for (int blue = 0; blue <= 255; blue += 17) {
                ExpectCodesReadBack(Rgb(red, green, blue));
                // The return leaves all three loops at once, which a break would not do.
                if (HasFatalFailure())
                    return;
            }
}

} // namespace
