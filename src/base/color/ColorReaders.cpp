/*
 * Recognises one spelling of a colour per reader and gives either a complete colour or nothing.
 * Hex forms go through HexNumber and are then taken apart by shifts. Forms with three numbers are
 * split by a Scanner, and all but hsl() meet in ColorOfNumbers, which checks their ranges; hsl()
 * checks its own and hands over to the colour space code. No reader keeps state, so they can be
 * tried in turn on the same text.
 */
#include "base/color/ColorReaders.h"

#include "base/color/CodeScanner.h"
#include "base/color/ColorSpaces.h"

#include <array>
#include <cstdint>

namespace tintara::codes {
namespace {

constexpr int kMaxChannel = 255;
constexpr int kMaxPercent = 100;
constexpr int kMaxHue = 360;
// Visual Basic and Delphi literals: at most eight hex digits, top byte 00.
constexpr std::size_t kMaxLiteralDigits = 8;
constexpr std::uint32_t kMaxLiteral = 0x00FFFFFF;

// Six digits RRGGBB, red first.
TColor OfRrggbb(std::uint32_t value)
{
    // 0x1E90FF gives red 30, green 144 and blue 255.
    return FromChannels(static_cast<int>((value >> 16) & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                        static_cast<int>(value & 0xFFu));
}

// Three digits RGB, each standing for itself twice (#F80 is #FF8800).
TColor OfRgb(std::uint32_t value)
{
    // Multiplying by 0x11 writes the digit twice: 0x8 * 0x11 is 0x88.
    const auto nibble = [&](int shift) { return static_cast<int>((value >> shift) & 0xFu) * 0x11; };
    return FromChannels(nibble(8), nibble(4), nibble(0));
}

// The digits of a Visual Basic or Delphi literal are the colour itself, blue
// in the high byte. A top byte other than 00 is a system colour or an index,
// not a colour, and is refused.
std::optional<TColor> ReadHexLiteral(std::string_view digits)
{
    const auto value = HexNumber(digits, kMaxLiteralDigits);
    // "FF" is 0x000000FF, pure red, since missing leading digits count as zero. "80000005" exceeds
    // the limit and is refused.
    if (!value || *value > kMaxLiteral)
        return std::nullopt;
    return *value;
}

// Integer percentages scale to 0..255, rounded to nearest with halves up.
int ChannelOfPercent(int percent)
{
    // Adding half the divisor before the truncating division does the rounding: 10% is (2550 + 50)
    // / 100 = 26, and 50% is (12750 + 50) / 100 = 128.
    return (percent * kMaxChannel + kMaxPercent / 2) / kMaxPercent;
}

// Either all three are numbers 0..255 or all three percentages 0..100, as CSS
// asks; a mixture is refused.
std::optional<TColor> ColorOfNumbers(const std::array<Number, 3>& numbers, bool percentAllowed)
{
    // The first number decides which kind the other two must be, so (50%, 0, 0) fails at the
    // second number.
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

// The text after whichever of the names starts the code, or nothing.
std::optional<std::string_view> AfterAny(std::string_view code, std::initializer_list<std::string_view> lowerNames)
{
    for (std::string_view name : lowerNames)
        if (StartsWithIgnoringCase(code, name))
            return code.substr(name.size());
    // Nothing means that no name matched. A code that ends right after the name gives an empty
    // view instead, and the caller's scan has to deal with that.
    return std::nullopt;
}

// name(R, G, B) with plain numbers and commas; when withAlpha is set, a
// fourth number must be 255, standing first or last.
enum class Alpha { None, First, Last };

// The name includes its opening parenthesis, so scanning starts at the first argument. The alpha
// is checked and dropped; the three colour numbers go on to ColorOfNumbers.
std::optional<TColor> ReadNumberCall(std::string_view code, std::string_view lowerName, Alpha alpha)
{
    if (!StartsWithIgnoringCase(code, lowerName))
        return std::nullopt;
    Scanner scanner(code.substr(lowerName.size()));
    scanner.SkipBlanks();
    // Set to Comma from the start, where the CSS readers begin with Unknown, because these calls
    // do not accept numbers separated by blanks.
    Separator kind = Separator::Comma;
    if (alpha == Alpha::First) {
        const auto a = scanner.TakeNumber();
        if (!a || a->percent || a->value != kMaxChannel || !scanner.TakeSeparator(kind))
            return std::nullopt;
    }
    const auto numbers = TakeNumbers<3>(scanner, kind);
    if (!numbers)
        return std::nullopt;
    if (alpha == Alpha::Last) {
        // A missing separator becomes an empty number, so one test below refuses both a missing
        // and a wrong alpha.
        const auto a = scanner.TakeSeparator(kind) ? scanner.TakeNumber() : std::nullopt;
        if (!a || a->percent || a->value != kMaxChannel)
            return std::nullopt;
    }
    if (!scanner.TakeClosingParenthesis())
        return std::nullopt;
    return ColorOfNumbers(*numbers, false);
}

} // namespace

std::optional<TColor> ReadHtml(std::string_view code)
{
    if (code.empty() || code.front() != '#')
        return std::nullopt;
    const std::string_view digits = code.substr(1);
    const auto value = HexNumber(digits, 8);
    if (!value)
        return std::nullopt;
    // The choice goes by the number of digits, not by the value, as #000 and #000000 have the same
    // value. One, two, five or seven digits pass HexNumber but are refused here.
    switch (digits.size()) {
    case 3: return OfRgb(*value);
    // #F80F has F as its last digit, so the shift leaves F80 to be read as #RGB; #F808 is refused.
    case 4: return (*value & 0xFu) == 0xFu ? std::optional(OfRgb(*value >> 4)) : std::nullopt;
    case 6: return OfRrggbb(*value);
    case 8: return (*value & 0xFFu) == 0xFFu ? std::optional(OfRrggbb(*value >> 8)) : std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<TColor> ReadRgbFunction(std::string_view code)
{
    // The parenthesis is part of each name, so "rgb(" cannot match the start of "rgba(" and the
    // order of the two does not matter.
    const auto inside = AfterAny(code, {"rgba(", "rgb("});
    if (!inside)
        return std::nullopt;
    Scanner scanner(*inside);
    scanner.SkipBlanks();
    Separator kind = Separator::Unknown;
    const auto numbers = TakeNumbers<3>(scanner, kind);
    if (!numbers || !TakeCssEnd(scanner, kind))
        return std::nullopt;
    return ColorOfNumbers(*numbers, true);
}

std::optional<TColor> ReadHslFunction(std::string_view code)
{
    const auto inside = AfterAny(code, {"hsla(", "hsl("});
    if (!inside)
        return std::nullopt;
    Scanner scanner(*inside);
    scanner.SkipBlanks();
    Separator kind = Separator::Unknown;
    const auto numbers = TakeNumbers<3>(scanner, kind);
    if (!numbers || !TakeCssEnd(scanner, kind))
        return std::nullopt;
    const auto& [hue, saturation, lightness] = *numbers;
    // The hue must be a plain number and the other two must carry a percent sign: hsl(210, 50, 50)
    // is refused.
    if (hue.percent || hue.value > kMaxHue || !saturation.percent || saturation.value > kMaxPercent ||
        !lightness.percent || lightness.value > kMaxPercent)
        return std::nullopt;
    // ColorReadingHsl, not ColorOfHsl, so that a code written from a colour reads back as a colour
    // with the same three numbers.
    return ColorReadingHsl({hue.value, saturation.value, lightness.value});
}

std::optional<TColor> ReadVisualBasic(std::string_view code)
{
    if (!StartsWithIgnoringCase(code, "&h"))
        return std::nullopt;
    std::string_view digits = code.substr(2);
    // The test for empty digits guards back() when the code is just "&H". At most one "&" is
    // removed, so a second one stays among the digits.
    if (!digits.empty() && digits.back() == '&')
        digits.remove_suffix(1);
    return ReadHexLiteral(digits);
}

std::optional<TColor> ReadDelphi(std::string_view code)
{
    if (code.empty() || code.front() != '$')
        return std::nullopt;
    return ReadHexLiteral(code.substr(1));
}

std::optional<TColor> ReadFromArgb(std::string_view code)
{
    // The three-number form needs the parenthesis to close after the third number, so a code with
    // four numbers falls through to the second attempt, which wants 255 first.
    if (auto color = ReadNumberCall(code, "color.fromargb(", Alpha::None))
        return color;
    return ReadNumberCall(code, "color.fromargb(", Alpha::First);
}

std::optional<TColor> ReadQColor(std::string_view code)
{
    // The same two attempts as in ReadFromArgb, but here the alpha stands last.
    if (auto color = ReadNumberCall(code, "qcolor(", Alpha::None))
        return color;
    return ReadNumberCall(code, "qcolor(", Alpha::Last);
}

std::optional<TColor> ReadFlutter(std::string_view code)
{
    const auto inside = AfterAny(code, {"color(0x"});
    // Nine characters must remain: eight digits and the closing parenthesis. Testing the size
    // first also keeps back() and substr within the text.
    if (!inside || inside->size() != 9 || inside->back() != ')')
        return std::nullopt;
    const auto value = HexNumber(inside->substr(0, 8), 8);
    if (!value || (*value >> 24) != 0xFFu)
        return std::nullopt;
    return OfRrggbb(*value & 0xFFFFFFu);
}

std::optional<TColor> ReadTuple(std::string_view code)
{
    return ReadNumberCall(code, "(", Alpha::None);
}

std::optional<TColor> ReadThreeNumbers(std::string_view code)
{
    Scanner scanner(code);
    Separator kind = Separator::Unknown;
    const auto numbers = TakeNumbers<3>(scanner, kind);
    // No parenthesis closes this form, so the end of the text must follow the third number; "1 2 3
    // 4" is refused.
    if (!numbers || !scanner.AtEnd())
        return std::nullopt;
    return ColorOfNumbers(*numbers, false);
}

std::optional<TColor> ReadBareHex(std::string_view code)
{
    if (StartsWithIgnoringCase(code, "0x"))
        code.remove_prefix(2);
    // HexNumber also takes fewer digits than its limit, so the length is tested here; otherwise
    // "FFF" would read as 0x000FFF.
    const auto value = code.size() == 6 ? HexNumber(code, 6) : std::nullopt;
    if (!value)
        return std::nullopt;
    return OfRrggbb(*value);
}

} // namespace tintara::codes
