#include "base/color/ColorCodeParser.h"

#include "base/color/CodeScanner.h"
#include "base/color/ColorFormats.h"
#include "base/color/ColorNames.h"
#include "base/color/ColorReaders.h"

#include <optional>

namespace tintara {
namespace {

using codes::LowerAscii;
using codes::StartsWithIgnoringCase;
using codes::Trim;

std::string_view WithoutSemicolon(std::string_view text)
{
    if (!text.empty() && text.back() == ';')
        return Trim(text.substr(0, text.size() - 1));
    return text;
}

bool IsQuoted(std::string_view text)
{
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
}

// The text inside one pair of matching quotes, or the text itself.
std::string_view Unquote(std::string_view text)
{
    if (IsQuoted(text))
        return Trim(text.substr(1, text.size() - 2));
    return text;
}

// A quoted code as an item of a list in source ("#1E90FF",) without the comma
// after it; a comma after anything else stays (30, 144, 255, is no colour).
std::string_view WithoutListComma(std::string_view text)
{
    if (text.empty() || text.back() != ',')
        return text;
    const std::string_view item = Trim(text.substr(0, text.size() - 1));
    return IsQuoted(item) ? item : text;
}

// A CSS value without "!important" after it (blanks allowed around "!").
std::string_view WithoutImportant(std::string_view value)
{
    constexpr std::string_view kImportant = "important";
    if (value.size() < kImportant.size() ||
        !StartsWithIgnoringCase(value.substr(value.size() - kImportant.size()), kImportant))
        return value;
    const std::string_view rest = Trim(value.substr(0, value.size() - kImportant.size()));
    if (rest.empty() || rest.back() != '!')
        return value;
    return Trim(rest.substr(0, rest.size() - 1));
}

bool IsNameChar(char c)
{
    const char lower = LowerAscii(c);
    return (lower >= 'a' && lower <= 'z') || codes::IsDigit(c) || c == '-' || c == '_';
}

// The value of "property: value", or nothing when the text is no declaration.
std::optional<std::string_view> DeclaredValue(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsNameChar(text[at]))
        ++at;
    if (at == 0)
        return std::nullopt;
    // "color: #fff" yields "#fff", while "rgb(1, 2, 3)" stops at the parenthesis and is no
    // declaration. "color:" yields an empty value, not nothing.
    const std::string_view rest = Trim(text.substr(at));
    if (rest.empty() || rest.front() != ':')
        return std::nullopt;
    return Trim(rest.substr(1));
}

std::optional<CodeReading> Unmapped(std::optional<TColor> color)
{
    return color ? std::optional(CodeReading{*color, false}) : std::nullopt;
}

// The code read as the format reads it, in one reading that also says
// whether it was gamut-mapped.
std::optional<CodeReading> ReadingOf(const ColorFormat& format, std::string_view code)
{
    if (!format.readMapped)
        return Unmapped(format.read(code));
    const auto read = format.readMapped(code);
    return read ? std::optional(CodeReading{read->color, read->mapped}) : std::nullopt;
}

std::optional<CodeReading> ReadCss(std::string_view code)
{
    for (const ColorFormat& format : ColorFormats())
        if (format.css)
            if (auto reading = ReadingOf(format, code))
                return reading;
    return Unmapped(CssColorOfName(code));
}

// Ways of writing a colour that no copy command writes, tried after the
// formats' own readers.
constexpr codes::Reader kOtherReaders[] = {
    &ColorOfName,
    &codes::ReadThreeNumbers,
    &codes::ReadBareHex,
    &codes::ReadArgbHex,
};

std::optional<CodeReading> ReadAny(std::string_view code)
{
    for (const ColorFormat& format : ColorFormats())
        if (auto reading = ReadingOf(format, code))
            return reading;
    for (codes::Reader read : kOtherReaders)
        if (auto color = read(code))
            return Unmapped(color);
    return std::nullopt;
}

} // namespace

std::string_view TrimCodeBlanks(std::string_view text)
{
    return Trim(text);
}

std::string FoldFullWidth(std::string_view utf8)
{
    std::string out;
    // Each replacement is shorter than what it replaces, so the input size is enough.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
        const std::size_t left = utf8.size() - i;
        if (left >= 3 && byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD)) {
            // U+FF01..U+FF5E are EF BC 81..BF and EF BD 80..9E; each is the
            // ASCII character 0xFEE0 below it.
            const unsigned codePoint = 0xFF00u + ((byte(1) & 0x03u) << 6) + (byte(2) & 0x3Fu);
            // EF BC 83 gives 0xFF03, which becomes 0x23, "#". Code points outside the range fall
            // through and are copied unchanged.
            if (codePoint >= 0xFF01u && codePoint <= 0xFF5Eu) {
                out.push_back(static_cast<char>(codePoint - 0xFEE0u));
                i += 3;
                continue;
            }
        }
        if (left >= 3 && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) { // U+3000
            out.push_back(' ');
            i += 3;
            continue;
        }
        if (left >= 2 && byte(0) == 0xC2 && byte(1) == 0xA0) { // U+00A0
            out.push_back(' ');
            i += 2;
            continue;
        }
        out.push_back(utf8[i++]);
    }
    return out;
}

std::optional<TColor> ParseColorCode(std::string_view text)
{
    const auto reading = ReadColorCode(text);
    return reading ? std::optional(reading->color) : std::nullopt;
}

std::optional<CodeReading> ReadColorCode(std::string_view text)
{
    const std::string folded = FoldFullWidth(text);
    const std::string_view code = Unquote(WithoutListComma(WithoutSemicolon(Trim(folded))));
    if (code.empty())
        return std::nullopt;
    if (const auto value = DeclaredValue(code))
        return ReadCss(WithoutImportant(*value));
    return ReadAny(code);
}

} // namespace tintara
