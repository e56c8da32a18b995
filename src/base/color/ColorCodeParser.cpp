#include "base/color/ColorCodeParser.h"

#include "base/color/ColorNames.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tintara {
namespace {

constexpr int kMaxChannel = 255;
constexpr int kMaxPercent = 100;
// Numbers are read only this far: anything larger is out of range anyway,
// and a long run of digits cannot overflow.
constexpr int kNumberCeiling = 1000;
// Visual Basic and Delphi literals: at most eight hex digits, top byte 00.
constexpr std::size_t kMaxLiteralDigits = 8;
constexpr std::uint32_t kMaxLiteral = 0x00FFFFFF;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The digit's value, or -1 when c is no hex digit.
int HexDigitValue(char c)
{
    const char lower = LowerAscii(c);
    if (IsDigit(lower))
        return lower - '0';
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix)
{
    return text.size() >= lowerPrefix.size() &&
        std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                   [](char prefixChar, char c) { return LowerAscii(c) == prefixChar; });
}

TColor FromChannels(int red, int green, int blue)
{
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8) | (static_cast<TColor>(blue) << 16);
}

// All characters hex digits, at least one and at most maxDigits.
std::optional<std::uint32_t> HexNumber(std::string_view digits, std::size_t maxDigits)
{
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// #RRGGBB, or #RGB where each digit stands for itself twice (#F80 is #FF8800).
std::optional<TColor> ParseHtml(std::string_view digits)
{
    const auto value = HexNumber(digits, 6);
    if (!value || (digits.size() != 3 && digits.size() != 6))
        return std::nullopt;
    if (digits.size() == 3) {
        const auto nibble = [&](int shift) { return static_cast<int>((*value >> shift) & 0xFu) * 0x11; };
        return FromChannels(nibble(8), nibble(4), nibble(0));
    }
    const auto byte = [&](int shift) { return static_cast<int>((*value >> shift) & 0xFFu); };
    return FromChannels(byte(16), byte(8), byte(0));
}

// The digits of a Visual Basic or Delphi literal are the colour itself, blue
// in the high byte. A top byte other than 00 is a system colour or an index,
// not a colour, and is refused.
std::optional<TColor> ParseHexLiteral(std::string_view digits)
{
    const auto value = HexNumber(digits, kMaxLiteralDigits);
    if (!value || *value > kMaxLiteral)
        return std::nullopt;
    return *value;
}

// &H...& with the trailing "&" (the Long suffix) optional.
std::optional<TColor> ParseVisualBasic(std::string_view code)
{
    if (!StartsWithIgnoringCase(code, "&h"))
        return std::nullopt;
    std::string_view digits = code.substr(2);
    if (!digits.empty() && digits.back() == '&')
        digits.remove_suffix(1);
    return ParseHexLiteral(digits);
}

// A decimal number as written in rgb(...) or the bare three numbers.
struct Number {
    int value = 0;
    bool percent = false;
};

// A cursor over the text of rgb(...) or the bare three numbers.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }

    bool Take(char c)
    {
        if (AtEnd() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }

    // True when there were any blanks.
    bool SkipBlanks()
    {
        const std::size_t start = at_;
        while (!AtEnd() && IsBlank(text_[at_]))
            ++at_;
        return at_ != start;
    }

    // Decimal digits, at least one, with "%" straight after them for a percentage.
    std::optional<Number> TakeNumber()
    {
        if (AtEnd() || !IsDigit(text_[at_]))
            return std::nullopt;
        Number number;
        for (; !AtEnd() && IsDigit(text_[at_]); ++at_)
            number.value = std::min(number.value * 10 + (text_[at_] - '0'), kNumberCeiling);
        number.percent = Take('%');
        return number;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

enum class Separator { Unknown, Comma, Blank };

// A comma with blanks around it allowed, or blanks alone; the first separator
// decides which kind the second must be.
bool TakeSeparator(Scanner& scanner, Separator& kind)
{
    const bool blanks = scanner.SkipBlanks();
    Separator found = Separator::Unknown;
    if (scanner.Take(',')) {
        found = Separator::Comma;
        scanner.SkipBlanks();
    } else if (blanks) {
        found = Separator::Blank;
    } else {
        return false;
    }
    if (kind == Separator::Unknown)
        kind = found;
    return kind == found;
}

std::optional<std::array<Number, 3>> TakeThreeNumbers(Scanner& scanner)
{
    std::array<Number, 3> numbers;
    Separator kind = Separator::Unknown;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0 && !TakeSeparator(scanner, kind))
            return std::nullopt;
        const auto number = scanner.TakeNumber();
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

// Integer percentages scale to 0..255, rounded to nearest with halves up.
int ChannelOfPercent(int percent)
{
    return (percent * kMaxChannel + kMaxPercent / 2) / kMaxPercent;
}

// Either all three are numbers 0..255 or all three percentages 0..100, as CSS
// asks; a mixture is refused.
std::optional<TColor> ColorOfNumbers(const std::array<Number, 3>& numbers, bool percentAllowed)
{
    const bool percent = numbers[0].percent;
    if (percent && !percentAllowed)
        return std::nullopt;
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const Number& number = numbers[i];
        if (number.percent != percent || number.value > (percent ? kMaxPercent : kMaxChannel))
            return std::nullopt;
        channels[i] = percent ? ChannelOfPercent(number.value) : number.value;
    }
    return FromChannels(channels[0], channels[1], channels[2]);
}

// rgb(R, G, B) or rgb(R G B), which is also Visual Basic's RGB(R, G, B).
std::optional<TColor> ParseRgbFunction(std::string_view code)
{
    Scanner scanner(code.substr(4)); // after "rgb("
    scanner.SkipBlanks();
    const auto numbers = TakeThreeNumbers(scanner);
    scanner.SkipBlanks();
    if (!numbers || !scanner.Take(')') || !scanner.AtEnd())
        return std::nullopt;
    return ColorOfNumbers(*numbers, true);
}

// R, G, B or R G B: three plain numbers, no percentages.
std::optional<TColor> ParseThreeNumbers(std::string_view code)
{
    Scanner scanner(code);
    const auto numbers = TakeThreeNumbers(scanner);
    if (!numbers || !scanner.AtEnd())
        return std::nullopt;
    return ColorOfNumbers(*numbers, false);
}

} // namespace

std::string_view TrimCodeBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<TColor> ParseColorCode(std::string_view text)
{
    const std::string_view code = TrimCodeBlanks(text);
    if (code.empty())
        return std::nullopt;
    switch (code.front()) {
    case '#': return ParseHtml(code.substr(1));
    case '&': return ParseVisualBasic(code);
    case '$': return ParseHexLiteral(code.substr(1));
    default: break;
    }
    if (IsDigit(code.front()))
        return ParseThreeNumbers(code);
    if (StartsWithIgnoringCase(code, "rgb("))
        return ParseRgbFunction(code);
    return ColorOfName(code);
}

} // namespace tintara
