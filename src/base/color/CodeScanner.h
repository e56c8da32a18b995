#pragma once

// The pieces every colour-code reader is made of: character classes, hex
// numbers and a cursor over a list of numbers. Internal to the colour model.

#include "base/types/TColor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tintara::codes {

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool IsLetter(char c)
{
    const char lower = LowerAscii(c);
    return lower >= 'a' && lower <= 'z';
}

// The digit's value, or -1 when c is no hex digit.
int HexDigitValue(char c);

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix);
bool EqualsIgnoringCase(std::string_view text, std::string_view lower);

// The text without blanks at either end.
std::string_view Trim(std::string_view text);

constexpr TColor FromChannels(int red, int green, int blue)
{
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8) | (static_cast<TColor>(blue) << 16);
}

// All characters hex digits, at least one and at most maxDigits.
std::optional<std::uint32_t> HexNumber(std::string_view digits, std::size_t maxDigits);

// A decimal number as written in a list: digits with "%" straight after them
// for a percentage.
struct Number {
    int value = 0;
    bool percent = false;
};

// A number as CSS writes it inside rgb() and hsl(): digits with an optional
// fraction, then "%" or an angle unit straight after them. The value is kept
// exactly, as the digits without their point and the number of decimals
// (11.8 is 118 with one decimal), so that rounding it is exact.
struct CssNumber {
    enum class Unit { None, Percent, Degrees, Gradians, Radians, Turns };
    std::uint64_t digits = 0;
    int decimals = 0;
    Unit unit = Unit::None;

    std::uint64_t Scale() const; // 10 to the number of decimals
    bool IsWhole() const { return digits % Scale() == 0; }
    // The whole part; only meaningful where IsWhole().
    std::uint64_t Whole() const { return digits / Scale(); }
    double Value() const;
    // An angle (a number without unit is in degrees) in degrees, exactly
    // where it is a whole number of them, or nothing.
    std::optional<std::uint64_t> WholeDegrees() const;
    std::optional<double> Degrees() const;
};

enum class Separator { Unknown, Comma, Blank };

// A cursor over the inside of rgb(...), hsl(...) and the like.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    bool Take(char c);
    // True when there were any blanks.
    bool SkipBlanks();
    std::optional<Number> TakeNumber();
    // A number as CSS writes it: see CssNumber.
    std::optional<CssNumber> TakeCssNumber();
    // A whole number, in decimal or as a C-style hex byte ("0x1E", 0 to FF).
    std::optional<Number> TakeNumberOrHexByte();
    // A comma with blanks around it allowed, or blanks alone; the first
    // separator decides which kind the later ones must be.
    bool TakeSeparator(Separator& kind);
    // An alpha value that means fully opaque: 1 (also 1.0, 1.00 ...) or 100%.
    // Any other alpha is refused, since the program keeps no transparency.
    bool TakeFullAlpha();
    // ")" with blanks before it, ending the text.
    bool TakeClosingParenthesis();

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// N values, each read by `take`, with separators of one kind between them.
template <std::size_t N, typename Value>
std::optional<std::array<Value, N>> TakeSeparated(Scanner& scanner, Separator& kind,
                                                  std::optional<Value> (Scanner::*take)())
{
    std::array<Value, N> values;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0 && !scanner.TakeSeparator(kind))
            return std::nullopt;
        const auto value = (scanner.*take)();
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

// N numbers with separators of one kind between them.
template <std::size_t N>
std::optional<std::array<Number, N>> TakeNumbers(Scanner& scanner, Separator& kind)
{
    return TakeSeparated<N>(scanner, kind, &Scanner::TakeNumber);
}

// N numbers of a call in C, C#, Python or Dart: decimal or hex bytes,
// separated by commas.
template <std::size_t N>
std::optional<std::array<Number, N>> TakeArguments(Scanner& scanner)
{
    Separator kind = Separator::Comma;
    return TakeSeparated<N>(scanner, kind, &Scanner::TakeNumberOrHexByte);
}

// After the numbers of a CSS function: nothing more, or an opaque alpha
// (", 1" in the comma form, "/ 1" in the blank form), then ")".
bool TakeCssEnd(Scanner& scanner, Separator kind);

} // namespace tintara::codes
