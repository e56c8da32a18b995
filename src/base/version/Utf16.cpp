#include "base/version/Utf16.h"

#include <array>

namespace tintara {
namespace {

// Texts up to this many units are converted on the stack and then copied at
// their exact size, which for the shortest needs no allocation at all.
constexpr std::uint64_t kStackUnits = 128;

} // namespace

std::string Utf16ToUtf8(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits)
{
    // At most three bytes for each unit (a pair of two units gives four).
    const std::uint64_t units = Utf16UnitsInView(bytes, offset, maxUnits).count;
    std::array<char, kStackUnits * 3> stack;
    std::string out;
    if (units > kStackUnits)
        out.resize(static_cast<std::size_t>(3 * units));
    char* const begin = units > kStackUnits ? out.data() : stack.data();
    char* at = begin;
    ForEachUtf16CodePoint(bytes, offset, units, [&at](char32_t code) {
        if (code < 0x80)
            *at++ = static_cast<char>(code);
        else
            at = PutUtf8(at, code);
    });
    if (units > kStackUnits)
        out.resize(static_cast<std::size_t>(at - begin));
    else
        out.assign(begin, at);
    return out;
}

namespace {

// Whether the four UTF-16LE units in `word` are all ASCII and none is NUL.
bool FourAsciiUnits(std::uint64_t units)
{
    constexpr std::uint64_t kNotAscii = 0xFF80FF80FF80FF80u;
    return (units & kNotAscii) == 0 && Utf16NulUnits(units) == 0;
}

} // namespace

std::uint64_t Utf8Length(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits)
{
    // Counted unit by unit, as ForEachUtf16CodePoint decodes: a pair of
    // surrogates gives four bytes, an unpaired one the three of U+FFFD. Runs
    // of ASCII, much of any text, are counted four units at a time.
    const Utf16Units inView = Utf16UnitsInView(bytes, offset, maxUnits);
    const std::uint8_t* in = inView.data;
    const std::uint64_t units = inView.count;
    const auto unitAt = [in](std::uint64_t i) { return Utf16UnitAt(in + 2 * i); };
    std::uint64_t length = 0;
    for (std::uint64_t index = 0; index < units; ++index) {
        const char32_t unit = unitAt(index);
        if (unit < 0x80) {
            if (unit == 0)
                break;
            ++length;
            while (index + 4 < units && FourAsciiUnits(Utf16FourUnitsAt(in + 2 * (index + 1)))) {
                length += 4;
                index += 4;
            }
        } else if (unit < 0x800) {
            length += 2;
        } else if (IsHighSurrogate(unit) && index + 1 < units && IsLowSurrogate(unitAt(index + 1))) {
            length += 4;
            ++index;
        } else {
            length += 3;
        }
    }
    return length;
}

} // namespace tintara
