/*
 * Translates between colour names and TColor values using three constant tables: the CSS names,
 * the standard Delphi names and the VCL's additions. Going from name to colour, a shared search
 * walks a table and returns the first row whose name matches without regard to ASCII case. Going
 * back, only the CSS table is used, either for the names that fit a colour exactly or for the one
 * that looks closest by the CIEDE2000 difference. All rows hold colours with blue in the high
 * byte, so results from different tables can be compared directly.
 */
#include "base/color/ColorNames.h"

#include "base/color/ColorSpaces.h"

#include <algorithm>
#include <array>

namespace tintara {
namespace {

// CSS writes its colours red first (0xRRGGBB); the program keeps blue in
// the high byte.
constexpr TColor Rgb(std::uint32_t rrggbb)
{
    // Swaps the outer bytes and leaves green in place: 0x1E90FF becomes 0x00FF901E. The top byte
    // comes out 0.
    return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

// Names must be in lower case, because the search folds only the text it is given. The
// alphabetical order also shows in results: where two names share a colour, such as aqua and cyan
// or gray and grey, the earlier one is listed first and wins a tie for nearest. The size must
// match the rows: too many do not compile, but too few would leave default-made rows at the end
// that the lookups still visit.
constexpr std::array<NamedColor, 148> kCssNames = {{
    {"aliceblue", Rgb(0xF0F8FF)},
    {"antiquewhite", Rgb(0xFAEBD7)},
    {"aqua", Rgb(0x00FFFF)},
    {"aquamarine", Rgb(0x7FFFD4)},
    {"azure", Rgb(0xF0FFFF)},
    {"beige", Rgb(0xF5F5DC)},
    {"bisque", Rgb(0xFFE4C4)},
    {"black", Rgb(0x000000)},
    {"blanchedalmond", Rgb(0xFFEBCD)},
    {"blue", Rgb(0x0000FF)},
    {"blueviolet", Rgb(0x8A2BE2)},
    {"brown", Rgb(0xA52A2A)},
    {"burlywood", Rgb(0xDEB887)},
    {"cadetblue", Rgb(0x5F9EA0)},
    {"chartreuse", Rgb(0x7FFF00)},
    {"chocolate", Rgb(0xD2691E)},
    {"coral", Rgb(0xFF7F50)},
    {"cornflowerblue", Rgb(0x6495ED)},
    {"cornsilk", Rgb(0xFFF8DC)},
    {"crimson", Rgb(0xDC143C)},
    {"cyan", Rgb(0x00FFFF)},
    {"darkblue", Rgb(0x00008B)},
    {"darkcyan", Rgb(0x008B8B)},
    {"darkgoldenrod", Rgb(0xB8860B)},
    {"darkgray", Rgb(0xA9A9A9)},
    {"darkgreen", Rgb(0x006400)},
    {"darkgrey", Rgb(0xA9A9A9)},
    {"darkkhaki", Rgb(0xBDB76B)},
    {"darkmagenta", Rgb(0x8B008B)},
    {"darkolivegreen", Rgb(0x556B2F)},
    {"darkorange", Rgb(0xFF8C00)},
    {"darkorchid", Rgb(0x9932CC)},
    {"darkred", Rgb(0x8B0000)},
    {"darksalmon", Rgb(0xE9967A)},
    {"darkseagreen", Rgb(0x8FBC8F)},
    {"darkslateblue", Rgb(0x483D8B)},
    {"darkslategray", Rgb(0x2F4F4F)},
    {"darkslategrey", Rgb(0x2F4F4F)},
    {"darkturquoise", Rgb(0x00CED1)},
    {"darkviolet", Rgb(0x9400D3)},
    {"deeppink", Rgb(0xFF1493)},
    {"deepskyblue", Rgb(0x00BFFF)},
    {"dimgray", Rgb(0x696969)},
    {"dimgrey", Rgb(0x696969)},
    {"dodgerblue", Rgb(0x1E90FF)},
    {"firebrick", Rgb(0xB22222)},
    {"floralwhite", Rgb(0xFFFAF0)},
    {"forestgreen", Rgb(0x228B22)},
    {"fuchsia", Rgb(0xFF00FF)},
    {"gainsboro", Rgb(0xDCDCDC)},
    {"ghostwhite", Rgb(0xF8F8FF)},
    {"gold", Rgb(0xFFD700)},
    {"goldenrod", Rgb(0xDAA520)},
    {"gray", Rgb(0x808080)},
    {"green", Rgb(0x008000)},
    {"greenyellow", Rgb(0xADFF2F)},
    {"grey", Rgb(0x808080)},
    {"honeydew", Rgb(0xF0FFF0)},
    {"hotpink", Rgb(0xFF69B4)},
    {"indianred", Rgb(0xCD5C5C)},
    {"indigo", Rgb(0x4B0082)},
    {"ivory", Rgb(0xFFFFF0)},
    {"khaki", Rgb(0xF0E68C)},
    {"lavender", Rgb(0xE6E6FA)},
    {"lavenderblush", Rgb(0xFFF0F5)},
    {"lawngreen", Rgb(0x7CFC00)},
    {"lemonchiffon", Rgb(0xFFFACD)},
    {"lightblue", Rgb(0xADD8E6)},
    {"lightcoral", Rgb(0xF08080)},
    {"lightcyan", Rgb(0xE0FFFF)},
    {"lightgoldenrodyellow", Rgb(0xFAFAD2)},
    {"lightgray", Rgb(0xD3D3D3)},
    {"lightgreen", Rgb(0x90EE90)},
    {"lightgrey", Rgb(0xD3D3D3)},
    {"lightpink", Rgb(0xFFB6C1)},
    {"lightsalmon", Rgb(0xFFA07A)},
    {"lightseagreen", Rgb(0x20B2AA)},
    {"lightskyblue", Rgb(0x87CEFA)},
    {"lightslategray", Rgb(0x778899)},
    {"lightslategrey", Rgb(0x778899)},
    {"lightsteelblue", Rgb(0xB0C4DE)},
    {"lightyellow", Rgb(0xFFFFE0)},
    {"lime", Rgb(0x00FF00)},
    {"limegreen", Rgb(0x32CD32)},
    {"linen", Rgb(0xFAF0E6)},
    {"magenta", Rgb(0xFF00FF)},
    {"maroon", Rgb(0x800000)},
    {"mediumaquamarine", Rgb(0x66CDAA)},
    {"mediumblue", Rgb(0x0000CD)},
    {"mediumorchid", Rgb(0xBA55D3)},
    {"mediumpurple", Rgb(0x9370DB)},
    {"mediumseagreen", Rgb(0x3CB371)},
    {"mediumslateblue", Rgb(0x7B68EE)},
    {"mediumspringgreen", Rgb(0x00FA9A)},
    {"mediumturquoise", Rgb(0x48D1CC)},
    {"mediumvioletred", Rgb(0xC71585)},
    {"midnightblue", Rgb(0x191970)},
    {"mintcream", Rgb(0xF5FFFA)},
    {"mistyrose", Rgb(0xFFE4E1)},
    {"moccasin", Rgb(0xFFE4B5)},
    {"navajowhite", Rgb(0xFFDEAD)},
    {"navy", Rgb(0x000080)},
    {"oldlace", Rgb(0xFDF5E6)},
    {"olive", Rgb(0x808000)},
    {"olivedrab", Rgb(0x6B8E23)},
    {"orange", Rgb(0xFFA500)},
    {"orangered", Rgb(0xFF4500)},
    {"orchid", Rgb(0xDA70D6)},
    {"palegoldenrod", Rgb(0xEEE8AA)},
    {"palegreen", Rgb(0x98FB98)},
    {"paleturquoise", Rgb(0xAFEEEE)},
    {"palevioletred", Rgb(0xDB7093)},
    {"papayawhip", Rgb(0xFFEFD5)},
    {"peachpuff", Rgb(0xFFDAB9)},
    {"peru", Rgb(0xCD853F)},
    {"pink", Rgb(0xFFC0CB)},
    {"plum", Rgb(0xDDA0DD)},
    {"powderblue", Rgb(0xB0E0E6)},
    {"purple", Rgb(0x800080)},
    {"rebeccapurple", Rgb(0x663399)},
    {"red", Rgb(0xFF0000)},
    {"rosybrown", Rgb(0xBC8F8F)},
    {"royalblue", Rgb(0x4169E1)},
    {"saddlebrown", Rgb(0x8B4513)},
    {"salmon", Rgb(0xFA8072)},
    {"sandybrown", Rgb(0xF4A460)},
    {"seagreen", Rgb(0x2E8B57)},
    {"seashell", Rgb(0xFFF5EE)},
    {"sienna", Rgb(0xA0522D)},
    {"silver", Rgb(0xC0C0C0)},
    {"skyblue", Rgb(0x87CEEB)},
    {"slateblue", Rgb(0x6A5ACD)},
    {"slategray", Rgb(0x708090)},
    {"slategrey", Rgb(0x708090)},
    {"snow", Rgb(0xFFFAFA)},
    {"springgreen", Rgb(0x00FF7F)},
    {"steelblue", Rgb(0x4682B4)},
    {"tan", Rgb(0xD2B48C)},
    {"teal", Rgb(0x008080)},
    {"thistle", Rgb(0xD8BFD8)},
    {"tomato", Rgb(0xFF6347)},
    {"turquoise", Rgb(0x40E0D0)},
    {"violet", Rgb(0xEE82EE)},
    {"wheat", Rgb(0xF5DEB3)},
    {"white", Rgb(0xFFFFFF)},
    {"whitesmoke", Rgb(0xF5F5F5)},
    {"yellow", Rgb(0xFFFF00)},
    {"yellowgreen", Rgb(0x9ACD32)},
}};

// Delphi defines its constants as TColor values, blue in the high byte.
constexpr std::array<NamedColor, 16> kDelphiNames = {{
    {"clblack", 0x00000000},
    {"clmaroon", 0x00000080},
    {"clgreen", 0x00008000},
    {"clolive", 0x00008080},
    {"clnavy", 0x00800000},
    {"clpurple", 0x00800080},
    {"clteal", 0x00808000},
    {"clgray", 0x00808080},
    {"clsilver", 0x00C0C0C0},
    {"clred", 0x000000FF},
    {"cllime", 0x0000FF00},
    {"clyellow", 0x0000FFFF},
    {"clblue", 0x00FF0000},
    {"clfuchsia", 0x00FF00FF},
    {"claqua", 0x00FFFF00},
    {"clwhite", 0x00FFFFFF},
}};

// The four colours the VCL added to them (its "extended colours"), in the
// same notation.
constexpr std::array<NamedColor, 4> kDelphiExtendedNames = {{
    {"clmoneygreen", 0x00C0DCC0},
    {"clskyblue", 0x00F0CAA6},
    {"clcream", 0x00F0FBFF},
    {"clmedgray", 0x00A4A0A0},
}};

// Works on ASCII letters alone and ignores the locale, so the bytes of a multi-byte UTF-8
// character pass unchanged.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `text` is folded, so "ClRed" matches the row "clred", while a row with a capital in it
// could never match.
bool SameIgnoringCase(std::string_view text, std::string_view lowerName)
{
    // The sizes must be compared first: std::equal is given no end for the second range and would
    // read past a shorter name. It also keeps a mere prefix such as "dark" from matching.
    return text.size() == lowerName.size() &&
        std::equal(text.begin(), text.end(), lowerName.begin(), [](char a, char b) { return LowerAscii(a) == b; });
}

// Takes a span so that tables of different lengths share one search. Blanks are not trimmed here,
// so " red" finds nothing; the caller passes a trimmed name.
std::optional<TColor> Find(std::span<const NamedColor> table, std::string_view name)
{
    // A linear scan from the front, at most 148 comparisons for the largest table.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const NamedColor& row) { return SameIgnoringCase(name, row.name); });
    if (found == table.end())
        return std::nullopt;
    return found->color;
}

} // namespace

// The span views a table with static storage, so it stays valid for the whole run and callers need
// not copy it.
std::span<const NamedColor> CssColorNames()
{
    return kCssNames;
}
std::span<const NamedColor> DelphiColorNames()
{
    return kDelphiNames;
}
std::span<const NamedColor> DelphiExtendedColorNames()
{
    return kDelphiExtendedNames;
}

// Tries the tables in turn. Every Delphi name starts with "cl" and no CSS name does, so the order
// does not affect the result: "skyblue" and "clSkyBlue" are separate entries with different
// colours.
std::optional<TColor> ColorOfName(std::string_view name)
{
    if (auto color = Find(kCssNames, name))
        return color;
    if (auto color = Find(kDelphiNames, name))
        return color;
    return Find(kDelphiExtendedNames, name);
}

// Leaves the Delphi names out, for places where only CSS is valid: "color: clRed" gives no colour,
// although "clRed" by itself does.
std::optional<TColor> CssColorOfName(std::string_view name)
{
    return Find(kCssNames, name);
}

// Collects all the names of exactly this colour, in table order: 0x00FFFF00 gives aqua, then cyan.
// The result is empty for a colour without a name, and also when the top byte is not 0, since no
// row has one.
std::vector<std::string_view> CssNamesOf(TColor color)
{
    std::vector<std::string_view> names;
    for (const NamedColor& row : kCssNames)
        if (row.color == color)
            names.push_back(row.name);
    return names;
}

NearestName NearestCssName(TColor color)
{
    // Converted once, outside the loop, as it is the same for every comparison.
    const Lab lab = LabOfColor(color);
    // Starting from the first row means there is a name to return whatever the colour, with no
    // need for a made-up largest distance.
    NearestName nearest{kCssNames.front().name, DeltaE2000(lab, LabOfColor(kCssNames.front().color))};
    // Visits the first row again, which changes nothing because its distance is not below itself.
    for (const NamedColor& row : kCssNames) {
        // Each row is converted to Lab anew on every call, so one call costs about 148 conversions
        // and differences; keep that in mind before calling it in a tight loop.
        const double distance = DeltaE2000(lab, LabOfColor(row.color));
        // Strictly less, so the earlier row keeps a tie: 0x00808080 gives gray, not grey, at
        // distance 0.
        if (distance < nearest.distance)
            nearest = {row.name, distance};
    }
    return nearest;
}

} // namespace tintara
