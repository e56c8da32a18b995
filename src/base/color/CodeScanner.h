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

// The digit's value, or -1 when c is no hex digit.
int HexDigitValue(char c);

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix);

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

// N numbers with separators of one kind between them.
template <std::size_t N>
std::optional<std::array<Number, N>> TakeNumbers(Scanner& scanner, Separator& kind)
{
    std::array<Number, N> numbers;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0 && !scanner.TakeSeparator(kind))
            return std::nullopt;
        const auto number = scanner.TakeNumber();
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

// After the numbers of a CSS function: nothing more, or an opaque alpha
// (", 1" in the comma form, "/ 1" in the blank form), then ")".
bool TakeCssEnd(Scanner& scanner, Separator kind);

} // namespace tintara::codes
