#include "base/version/Utf16.h"

namespace tintara {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t code)
{
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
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
}

} // namespace

std::string Utf16ToUtf8(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits)
{
    std::string out;
    std::uint64_t index = 0;
    const auto unitAt = [&](std::uint64_t i) -> char32_t {
        return i < maxUnits ? bytes.u16(offset + 2 * i).value_or(0) : 0;
    };
    for (char32_t unit = unitAt(index); unit != 0; unit = unitAt(++index)) {
        if (IsHighSurrogate(unit) && IsLowSurrogate(unitAt(index + 1))) {
            const char32_t low = unitAt(++index);
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
        }
    }
    return out;
}

} // namespace tintara
