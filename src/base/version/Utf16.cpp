#include "base/version/Utf16.h"

#include <algorithm>
#include <array>

namespace tintara {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint64_t kStackUnits = 128;

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes the UTF-8 form of `code` at `out`; the end of what was written.
char* PutUtf8(char* out, char32_t code)
{
    const auto byte = [&out](char32_t value) { *out++ = static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

std::string Utf16ToUtf8(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits)
{
    // Only the whole units inside the view are read.
    const std::uint64_t units = offset <= bytes.size() ? std::min(maxUnits, (bytes.size() - offset) / 2) : 0;
    const std::uint8_t* in = bytes.data() + (offset <= bytes.size() ? offset : 0);
    const auto unitAt = [in](std::uint64_t i) { return static_cast<char32_t>(in[2 * i] | (in[2 * i + 1] << 8)); };
    // At most three bytes for each unit (a pair of two units gives four). A
    // short text is converted on the stack and then copied at its exact
    // size, which for the shortest needs no allocation at all.
    std::array<char, kStackUnits * 3> stack;
    std::string out;
    if (units > kStackUnits)
        out.resize(static_cast<std::size_t>(3 * units));
    char* const begin = units > kStackUnits ? out.data() : stack.data();
    char* at = begin;
    for (std::uint64_t index = 0; index < units; ++index) {
        const char32_t unit = unitAt(index);
        if (unit == 0)
            break;
        if (unit < 0x80) {
            *at++ = static_cast<char>(unit);
        } else if (IsHighSurrogate(unit) && index + 1 < units && IsLowSurrogate(unitAt(index + 1))) {
            const char32_t low = unitAt(++index);
            at = PutUtf8(at, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            at = PutUtf8(at, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
        }
    }
    if (units > kStackUnits)
        out.resize(static_cast<std::size_t>(at - begin));
    else
        out.assign(begin, at);
    return out;
}

} // namespace tintara
