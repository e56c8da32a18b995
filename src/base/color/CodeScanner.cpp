/*
 * Reads the small pieces that colour codes are built from. The free functions judge a whole piece
 * of text, while Scanner moves a cursor forward over a view whose characters the caller must keep
 * alive. The cursor is never moved back, so after a failure it may stand past blanks, digits or a
 * comma, and the caller has to give up on that scanner.
 */
#include "base/color/CodeScanner.h"

#include <algorithm>

namespace tintara::codes {
namespace {

// Numbers are read only this far: anything larger is out of range anyway,
// and a long run of digits cannot overflow.
constexpr int kNumberCeiling = 1000;

} // namespace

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
    // Only the text is folded, so a prefix holding a capital letter can never match.
    return text.size() >= lowerPrefix.size() &&
        std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                   [](char prefixChar, char c) { return LowerAscii(c) == prefixChar; });
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint32_t> HexNumber(std::string_view digits, std::size_t maxDigits)
{
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // "ff" gives 15, then 15 * 16 + 15 = 255. Eight digits fill the 32 bits; a larger
        // maxDigits would let the value wrap.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

bool Scanner::Take(char c)
{
    if (AtEnd() || text_[at_] != c)
        return false;
    ++at_;
    return true;
}

bool Scanner::SkipBlanks()
{
    const std::size_t start = at_;
    while (!AtEnd() && IsBlank(text_[at_]))
        ++at_;
    return at_ != start;
}

std::optional<Number> Scanner::TakeNumber()
{
    if (AtEnd() || !IsDigit(text_[at_]))
        return std::nullopt;
    Number number;
    // The ceiling applies after every digit: "2555" runs 2, 25, 255, 1000 and stays there, yet all
    // its digits are consumed.
    for (; !AtEnd() && IsDigit(text_[at_]); ++at_)
        number.value = std::min(number.value * 10 + (text_[at_] - '0'), kNumberCeiling);
    number.percent = Take('%');
    return number;
}

bool Scanner::TakeSeparator(Separator& kind)
{
    const bool blanks = SkipBlanks();
    Separator found = Separator::Unknown;
    // The comma is tried first, so the blanks in "1 , 2" don't make it a blank separator.
    if (Take(',')) {
        found = Separator::Comma;
        SkipBlanks();
    } else if (blanks) {
        found = Separator::Blank;
    } else {
        return false;
    }
    if (kind == Separator::Unknown)
        kind = found;
    return kind == found;
}

bool Scanner::TakeFullAlpha()
{
    const auto number = TakeNumber();
    if (!number)
        return false;
    if (number->percent)
        return number->value == 100;
    if (number->value != 1)
        return false;
    if (Take('.')) {
        while (Take('0')) {}
    }
    // In "1.05" the zero is taken and the 5 remains, so it is refused.
    return AtEnd() || !IsDigit(text_[at_]);
}

bool Scanner::TakeClosingParenthesis()
{
    SkipBlanks();
    return Take(')') && AtEnd();
}

bool TakeCssEnd(Scanner& scanner, Separator kind)
{
    scanner.SkipBlanks();
    // A slash after comma-separated numbers is left in place and fails at the parenthesis.
    const bool hasAlpha = kind == Separator::Comma ? scanner.Take(',') : scanner.Take('/');
    if (hasAlpha) {
        scanner.SkipBlanks();
        if (!scanner.TakeFullAlpha())
            return false;
    }
    return scanner.TakeClosingParenthesis();
}

} // namespace tintara::codes
