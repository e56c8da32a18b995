/*
 * Reads the pieces of a colour code from left to right: numbers, angles, separators, an alpha and
 * the closing parenthesis. The Scanner methods share one position in the text and move it past
 * what they accept, so the order of the calls is the grammar. A failed call may already have moved
 * the position, as with a number whose unit is unknown. Decimal numbers stay integers with a count
 * of decimals, which lets an angle be tested exactly for whole degrees before floating point comes
 * in.
 */
#include "base/color/CodeScanner.h"

#include <algorithm>
#include <numbers>

namespace tintara::codes {
namespace {

// Numbers are read only this far: anything larger is out of range anyway,
// and a long run of digits cannot overflow.
constexpr int kNumberCeiling = 1000;
// Decimals beyond these cannot move a rounding to a whole channel or degree
// that the first twelve leave, so the rest are read and let go.
constexpr int kMaxDecimals = 12;

struct AngleUnit {
    std::string_view name;
    CssNumber::Unit unit;
    // Degrees in one unit, as a fraction where it is one (0 for radians).
    std::uint64_t degreesNumerator;
    std::uint64_t degreesDenominator;
};

// clang-format off
constexpr AngleUnit kAngleUnits[] = {
    {"deg",  CssNumber::Unit::Degrees,  1,   1},
    {"grad", CssNumber::Unit::Gradians, 9,   10},
    {"rad",  CssNumber::Unit::Radians,  0,   1},
    {"turn", CssNumber::Unit::Turns,    360, 1},
};
// clang-format on

const AngleUnit* AngleOf(CssNumber::Unit unit)
{
    // A number without a unit counts as degrees, so the degree entry must stay first in the table.
    // Percent has no entry and yields null.
    if (unit == CssNumber::Unit::None)
        return &kAngleUnits[0];
    for (const AngleUnit& angle : kAngleUnits)
        if (angle.unit == unit)
            return &angle;
    return nullptr;
}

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
    // Only the text is lowered, so a prefix with capitals would never match. The size test comes
    // first because std::equal reads as many characters of the text as the prefix has.
    return text.size() >= lowerPrefix.size() &&
        std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                   [](char prefixChar, char c) { return LowerAscii(c) == prefixChar; });
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && StartsWithIgnoringCase(text, lower);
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
    // Eight digits fill the 32-bit result; a larger maxDigits would let the high digits be lost.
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

std::uint64_t CssNumber::Scale() const
{
    // Ten to the power of decimals: 12.5 is held as digits 125 with one decimal, so its scale is
    // 10.
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return scale;
}

double CssNumber::Value() const
{
    return static_cast<double>(digits) / static_cast<double>(Scale());
}

std::optional<std::uint64_t> CssNumber::WholeDegrees() const
{
    const AngleUnit* angle = AngleOf(unit);
    // Radians have no exact fraction of a degree, so even 0rad gives no whole degrees here;
    // Degrees() converts them.
    if (!angle || angle->degreesNumerator == 0)
        return std::nullopt;
    // 0.5turn has digits 5 and scale 10: 5 * 360 = 1800, divided by 10, is 180. 0.3deg leaves a
    // remainder and gives nothing. With the ceiling of 1000 and twelve decimals the product stays
    // below 4e17, well within 64 bits.
    const std::uint64_t numerator = digits * angle->degreesNumerator;
    const std::uint64_t denominator = Scale() * angle->degreesDenominator;
    if (numerator % denominator != 0)
        return std::nullopt;
    return numerator / denominator;
}

std::optional<double> CssNumber::Degrees() const
{
    const AngleUnit* angle = AngleOf(unit);
    if (!angle)
        return std::nullopt;
    if (angle->degreesNumerator == 0) // radians
        return Value() * 180.0 / std::numbers::pi;
    return Value() * static_cast<double>(angle->degreesNumerator) / static_cast<double>(angle->degreesDenominator);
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
    // The ceiling is applied after each digit, so 12345 goes 1, 12, 123, 1000, 1000 and the int
    // never grows past 10009 on the way.
    for (; !AtEnd() && IsDigit(text_[at_]); ++at_)
        number.value = std::min(number.value * 10 + (text_[at_] - '0'), kNumberCeiling);
    number.percent = Take('%');
    return number;
}

std::optional<CssNumber> Scanner::TakeCssNumber()
{
    if (AtEnd() || !IsDigit(text_[at_]))
        return std::nullopt;
    CssNumber number;
    for (; !AtEnd() && IsDigit(text_[at_]); ++at_)
        number.digits = std::min<std::uint64_t>(number.digits * 10 + std::uint64_t(text_[at_] - '0'), kNumberCeiling);
    if (Take('.')) {
        // A point needs a digit after it, so "1." is refused, as ".5" is by the test at the start.
        if (AtEnd() || !IsDigit(text_[at_]))
            return std::nullopt;
        for (; !AtEnd() && IsDigit(text_[at_]); ++at_)
            if (number.decimals < kMaxDecimals) {
                number.digits = number.digits * 10 + std::uint64_t(text_[at_] - '0');
                ++number.decimals;
            }
    }
    if (Take('%')) {
        number.unit = CssNumber::Unit::Percent;
        return number;
    }
    const std::size_t start = at_;
    // The whole run of letters is taken before it is compared, so "degx" is refused instead of
    // being read as deg with an x left over.
    while (!AtEnd() && IsLetter(text_[at_]))
        ++at_;
    const std::string_view name = text_.substr(start, at_ - start);
    if (name.empty())
        return number;
    for (const AngleUnit& angle : kAngleUnits)
        if (EqualsIgnoringCase(name, angle.name)) {
            number.unit = angle.unit;
            return number;
        }
    return std::nullopt;
}

std::optional<Number> Scanner::TakeNumberOrHexByte()
{
    if (!StartsWithIgnoringCase(text_.substr(at_), "0x"))
        return TakeNumber();
    std::size_t end = at_ + 2;
    // Runs over all the hex digits, not just two, so that 0x1FF is refused as too long instead of
    // being split into 0x1F and F. The position moves only once the value is good.
    while (end < text_.size() && HexDigitValue(text_[end]) >= 0)
        ++end;
    const auto value = HexNumber(text_.substr(at_ + 2, end - at_ - 2), 2);
    if (!value)
        return std::nullopt;
    at_ = end;
    return Number{static_cast<int>(*value), false};
}

bool Scanner::TakeSeparator(Separator& kind)
{
    // Blanks around a comma belong to it, so " , " is a comma and not a blank.
    const bool blanks = SkipBlanks();
    Separator found = Separator::Unknown;
    if (Take(',')) {
        found = Separator::Comma;
        SkipBlanks();
    } else if (blanks) {
        found = Separator::Blank;
    } else {
        return false;
    }
    // The first separator settles the kind and later ones must match it: in "1, 2 3" the comma
    // sets it and the blank then fails.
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
    // Zeros after the point are gone by now, so a digit still standing here means more than one:
    // 1.000 passes, 1.05 does not.
    return AtEnd() || !IsDigit(text_[at_]);
}

bool Scanner::TakeClosingParenthesis()
{
    SkipBlanks();
    // Nothing may follow the parenthesis, not even a blank.
    return Take(')') && AtEnd();
}

bool TakeCssEnd(Scanner& scanner, Separator kind)
{
    scanner.SkipBlanks();
    // The alpha follows the style of the separators: a comma after commas, otherwise a slash, as
    // in "1 2 3 / 1)". It may be missing, but one that is not full fails the whole end.
    const bool hasAlpha = kind == Separator::Comma ? scanner.Take(',') : scanner.Take('/');
    if (hasAlpha) {
        scanner.SkipBlanks();
        if (!scanner.TakeFullAlpha())
            return false;
    }
    return scanner.TakeClosingParenthesis();
}

} // namespace tintara::codes
