/*
 * Parses the text of a CSS colour function into three typed components. ReadCssComponents matches
 * the name and the opening parenthesis, then drives a ComponentScanner over the rest: three
 * components, an optional opaque alpha and the closing parenthesis. The scanner's position is the
 * state its methods share, and they move it forward as they accept text. A mismatch ends the whole
 * reading with an empty result, so scanning is not resumed after a failure.
 */
#include "base/color/CssComponents.h"

#include "base/color/CodeScanner.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace tintara::codes {
namespace {

bool IsNameChar(char c)
{
    // Digits and hyphens count as part of a name, so in "10deg-5" the unit reads as "deg-5" and is
    // refused instead of being split in two.
    return IsLetter(c) || IsDigit(c) || c == '-' || c == '_';
}

struct Unit {
    std::string_view name;
    double degrees; // in one unit
};

// clang-format off
constexpr Unit kAngleUnits[] = {
    {"deg",  1.0},
    {"grad", 360.0 / 400.0},
    {"rad",  180.0 / std::numbers::pi},
    {"turn", 360.0},
};
// clang-format on

// A cursor over the text inside the parentheses, following the tokens of
// CSS: a number runs as far as a number can, "%" or a unit straight after it
// belong to it, and blanks between components may be left out where the
// tokens part anyway ("70%0.1").
class ComponentScanner {
public:
    explicit ComponentScanner(std::string_view text) : text_(text) {}

    void SkipBlanks()
    {
        while (at_ < text_.size() && IsBlank(text_[at_]))
            ++at_;
    }

    bool Take(char c)
    {
        if (at_ >= text_.size() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }

    bool AtEnd() const { return at_ == text_.size(); }

    std::optional<CssComponent> TakeComponent()
    {
        // No number starts with a letter, so the word is taken whole and must be "none"; "none0"
        // is refused.
        if (at_ < text_.size() && IsLetter(text_[at_])) {
            const std::string_view name = TakeName();
            if (!EqualsIgnoringCase(name, "none"))
                return std::nullopt;
            return CssComponent{CssComponent::Kind::None, 0};
        }
        const auto number = TakeNumber();
        if (!number)
            return std::nullopt;
        if (Take('%'))
            return CssComponent{CssComponent::Kind::Percentage, *number};
        if (at_ < text_.size() && IsLetter(text_[at_])) {
            const std::string_view unit = TakeName();
            // Angles become degrees here, so later code needs no units: "0.5turn" gives 180 and
            // "100grad" gives 90.
            for (const Unit& angle : kAngleUnits)
                if (EqualsIgnoringCase(unit, angle.name))
                    return CssComponent{CssComponent::Kind::Angle, *number * angle.degrees};
            return std::nullopt;
        }
        return CssComponent{CssComponent::Kind::Number, *number};
    }

private:
    std::string_view TakeName()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && IsNameChar(text_[at_]))
            ++at_;
        return text_.substr(start, at_ - start);
    }

    std::size_t Digits(std::size_t from) const
    {
        std::size_t end = from;
        while (end < text_.size() && IsDigit(text_[end]))
            ++end;
        return end - from;
    }

    // [+-]? (digits (. digits)? | . digits) ([eE] [+-]? digits)?
    std::optional<double> TakeNumber()
    {
        std::size_t end = at_;
        if (end < text_.size() && (text_[end] == '+' || text_[end] == '-'))
            ++end;
        const std::size_t whole = Digits(end);
        end += whole;
        std::size_t fraction = 0;
        // The point belongs to the number only when a digit follows. "1." yields 1 and leaves the
        // point behind, where no later step accepts it.
        if (end + 1 < text_.size() && text_[end] == '.' && IsDigit(text_[end + 1])) {
            fraction = Digits(end + 1);
            end += 1 + fraction;
        }
        if (whole == 0 && fraction == 0)
            return std::nullopt;
        // An exponent counts only with at least one digit. In "2e" the number ends at 2, and the
        // "e" is then read as an unknown unit and refused.
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            std::size_t exponent = end + 1;
            if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-'))
                ++exponent;
            if (const std::size_t digits = Digits(exponent); digits > 0)
                end = exponent + digits;
        }
        std::string_view number = text_.substr(at_, end - at_);
        const bool negative = number.front() == '-';
        // std::from_chars accepts no leading plus, so the sign is removed here and a minus is
        // applied again at the end.
        if (number.front() == '+' || number.front() == '-')
            number.remove_prefix(1);
        double value = 0;
        const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // A value beyond the range of double, such as 1e999, is refused here.
        if (error != std::errc() || stop != number.data() + number.size() || !std::isfinite(value))
            return std::nullopt;
        // The cursor moves only once the whole number is accepted; the failing returns above leave
        // it in place.
        at_ = end;
        return negative ? -value : value;
    }

    // A view, so the caller's text must outlive the scanner.
    std::string_view text_;
    std::size_t at_ = 0;
};

bool IsFullAlpha(const CssComponent& alpha)
{
    return (alpha.kind == CssComponent::Kind::Number && alpha.value == 1.0) ||
        (alpha.kind == CssComponent::Kind::Percentage && alpha.value == 100.0);
}

} // namespace

std::optional<std::array<CssComponent, 3>> ReadCssComponents(std::string_view code, std::string_view lowerName)
{
    // The size is tested before the index is used. The parenthesis must follow the name directly:
    // "lab (" is refused.
    if (!StartsWithIgnoringCase(code, lowerName) || code.size() <= lowerName.size() || code[lowerName.size()] != '(')
        return std::nullopt;
    ComponentScanner scanner(code.substr(lowerName.size() + 1));
    std::array<CssComponent, 3> components;
    for (CssComponent& component : components) {
        scanner.SkipBlanks();
        const auto taken = scanner.TakeComponent();
        if (!taken)
            return std::nullopt;
        component = *taken;
    }
    scanner.SkipBlanks();
    if (scanner.Take('/')) {
        scanner.SkipBlanks();
        const auto alpha = scanner.TakeComponent();
        if (!alpha || !IsFullAlpha(*alpha))
            return std::nullopt;
        scanner.SkipBlanks();
    }
    // Anything after the parenthesis is refused, even a blank, so the code has to arrive trimmed.
    if (!scanner.Take(')') || !scanner.AtEnd())
        return std::nullopt;
    return components;
}

} // namespace tintara::codes
