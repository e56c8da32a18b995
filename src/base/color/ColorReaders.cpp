#include "base/color/ColorReaders.h"

#include "base/color/CodeScanner.h"
#include "base/color/ColorNames.h"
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

// Three numbers 0..255, as the calls of C, C#, Qt and Python write them.
std::optional<TColor> ColorOfChannels(const std::array<Number, 3>& numbers)
{
    for (const Number& number : numbers)
        if (number.percent || number.value > kMaxChannel)
            return std::nullopt;
    return FromChannels(numbers[0].value, numbers[1].value, numbers[2].value);
}

// A percentage 0..100, with decimals, scaled to 0..255 and rounded to
// nearest with halves up, exactly: p * 255 / 100 + 1/2, rounded down.
std::optional<int> ChannelOfPercent(const CssNumber& percent)
{
    const std::uint64_t hundred = std::uint64_t{kMaxPercent} * percent.Scale(); // 100% in the number's digits
    if (percent.unit != CssNumber::Unit::Percent || percent.digits > hundred)
        return std::nullopt;
    return static_cast<int>((2 * percent.digits * kMaxChannel + hundred) / (2 * hundred));
}

std::optional<int> ChannelOfNumber(const CssNumber& number)
{
    if (number.unit != CssNumber::Unit::None || !number.IsWhole() || number.Whole() > kMaxChannel)
        return std::nullopt;
    return static_cast<int>(number.Whole());
}

// Either all three are whole numbers 0..255 or all three percentages
// 0..100 (decimals allowed), as CSS asks; a mixture is refused.
std::optional<TColor> ColorOfCssChannels(const std::array<CssNumber, 3>& numbers)
{
    const bool percent = numbers[0].unit == CssNumber::Unit::Percent;
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto channel = percent ? ChannelOfPercent(numbers[i]) : ChannelOfNumber(numbers[i]);
        if (!channel)
            return std::nullopt;
        channels[i] = *channel;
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

// The three numbers of name(A, B, C) or name(A B C), with an opaque alpha
// allowed after them (", 1" in the comma form, "/ 1" in the blank form): the
// start every CSS function of three numbers shares.
std::optional<std::array<CssNumber, 3>> ReadCssTriple(std::string_view code,
                                                      std::initializer_list<std::string_view> lowerNames)
{
    const auto inside = AfterAny(code, lowerNames);
    if (!inside)
        return std::nullopt;
    Scanner scanner(*inside);
    scanner.SkipBlanks();
    Separator kind = Separator::Unknown;
    const auto numbers = TakeSeparated<3>(scanner, kind, &Scanner::TakeCssNumber);
    if (!numbers || !TakeCssEnd(scanner, kind))
        return std::nullopt;
    return numbers;
}

// A percentage 0..100 with decimals, or nothing.
std::optional<double> PercentOf(const CssNumber& number)
{
    if (number.unit != CssNumber::Unit::Percent || number.Value() > kMaxPercent)
        return std::nullopt;
    return number.Value();
}

// name(R, G, B) with numbers (decimal, or hex bytes as 0x1E) and commas;
// with an alpha, a fourth number must be 255, standing first or last.
enum class Alpha { None, First, Last };

std::optional<TColor> ReadNumberCall(std::string_view code, std::string_view lowerName, Alpha alpha)
{
    if (!StartsWithIgnoringCase(code, lowerName))
        return std::nullopt;
    Scanner scanner(code.substr(lowerName.size()));
    scanner.SkipBlanks();
    Separator kind = Separator::Comma;
    if (alpha == Alpha::First) {
        const auto a = scanner.TakeNumberOrHexByte();
        if (!a || a->value != kMaxChannel || !scanner.TakeSeparator(kind))
            return std::nullopt;
    }
    const auto numbers = TakeArguments<3>(scanner);
    if (!numbers)
        return std::nullopt;
    if (alpha == Alpha::Last) {
        const auto a = scanner.TakeSeparator(kind) ? scanner.TakeNumberOrHexByte() : std::nullopt;
        if (!a || a->value != kMaxChannel)
            return std::nullopt;
    }
    if (!scanner.TakeClosingParenthesis())
        return std::nullopt;
    return ColorOfChannels(*numbers);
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
    const auto numbers = ReadCssTriple(code, {"rgba(", "rgb("});
    return numbers ? ColorOfCssChannels(*numbers) : std::nullopt;
}

std::optional<TColor> ReadHslFunction(std::string_view code)
{
    const auto numbers = ReadCssTriple(code, {"hsla(", "hsl("});
    if (!numbers)
        return std::nullopt;
    const auto& [hue, saturation, lightness] = *numbers;
    const auto degrees = hue.Degrees();
    const auto s = PercentOf(saturation), l = PercentOf(lightness);
    if (!degrees || *degrees < 0 || *degrees > kMaxHue || !s || !l)
        return std::nullopt;
    // Whole numbers read as the colour that writes them again; others as the
    // nearest colour of the exact value.
    const auto wholeDegrees = hue.WholeDegrees();
    if (wholeDegrees && saturation.IsWhole() && lightness.IsWhole())
        return ColorReadingHsl({static_cast<int>(*wholeDegrees), static_cast<int>(saturation.Whole()),
                                static_cast<int>(lightness.Whole())});
    return ColorOfExactHsl(*degrees, *s, *l);
}

std::optional<TColor> ReadWin32Rgb(std::string_view code)
{
    return ReadNumberCall(code, "rgb(", Alpha::None);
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
    if (auto color = ReadNumberCall(code, "qcolor(", Alpha::None))
        return color;
    if (auto color = ReadNumberCall(code, "qcolor(", Alpha::Last))
        return color;
    return ReadQColorString(code);
}

std::optional<TColor> ReadQColorString(std::string_view code)
{
    const auto inside = AfterAny(code, {"qcolor("});
    if (!inside)
        return std::nullopt;
    std::string_view argument = Trim(*inside);
    if (argument.empty() || argument.back() != ')')
        return std::nullopt;
    argument = Trim(argument.substr(0, argument.size() - 1));
    if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"')
        return std::nullopt;
    const std::string_view text = argument.substr(1, argument.size() - 2);
    if (text.empty() || text.front() != '#')
        return CssColorOfName(text);
    // Qt reads eight digits as #AARRGGBB, alpha first, unlike CSS.
    const std::string_view digits = text.substr(1);
    const auto value = HexNumber(digits, 8);
    if (!value)
        return std::nullopt;
    switch (digits.size()) {
    case 3: return OfRgb(*value);
    case 6: return OfRrggbb(*value);
    case 8: return (*value >> 24) == 0xFFu ? std::optional(OfRrggbb(*value & 0xFFFFFFu)) : std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<TColor> ReadFlutter(std::string_view code)
{
    const auto inside = AfterAny(code, {"color(0x"});
    if (!inside || inside->size() != 9 || inside->back() != ')')
        return ReadFlutterRgbo(code);
    const auto value = HexNumber(inside->substr(0, 8), 8);
    if (!value || (*value >> 24) != 0xFFu)
        return std::nullopt;
    return OfRrggbb(*value & 0xFFFFFFu);
}

std::optional<TColor> ReadFlutterRgbo(std::string_view code)
{
    const auto inside = AfterAny(code, {"color.fromrgbo("});
    if (!inside)
        return std::nullopt;
    Scanner scanner(*inside);
    scanner.SkipBlanks();
    Separator kind = Separator::Comma;
    const auto channels = TakeArguments<3>(scanner);
    if (!channels || !scanner.TakeSeparator(kind))
        return std::nullopt;
    // The opacity is a double: 1 or 1.0, nothing else is opaque.
    const auto opacity = scanner.TakeCssNumber();
    if (!opacity || opacity->unit != CssNumber::Unit::None || !opacity->IsWhole() || opacity->Whole() != 1 ||
        !scanner.TakeClosingParenthesis())
        return std::nullopt;
    return ColorOfChannels(*channels);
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
    if (!numbers || !scanner.AtEnd())
        return std::nullopt;
    return ColorOfChannels(*numbers);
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

std::optional<TColor> ReadArgbHex(std::string_view code)
{
    if (!StartsWithIgnoringCase(code, "0x") || code.size() != 10)
        return std::nullopt;
    const auto value = HexNumber(code.substr(2), 8);
    if (!value || (*value >> 24) != 0xFFu)
        return std::nullopt;
    return OfRrggbb(*value & 0xFFFFFFu);
}

} // namespace tintara::codes
