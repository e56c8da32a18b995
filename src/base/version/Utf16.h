#pragma once

#include "base/version/io/ByteView.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace tintara {

// The UTF-16LE unit at `at` (two bytes there are read), in one load on
// little-endian machines.
inline char32_t Utf16UnitAt(const std::uint8_t* at)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint16_t unit = 0;
        std::memcpy(&unit, at, sizeof unit);
        return unit;
    } else {
        return static_cast<char32_t>(at[0] | (at[1] << 8));
    }
}

// The four UTF-16LE units at `at` (eight bytes there are read) as one
// number, the first unit in its low 16 bits: for looking at four units in
// one step.
inline std::uint64_t Utf16FourUnitsAt(const std::uint8_t* at)
{
    std::uint64_t units = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&units, at, sizeof units);
    } else {
        for (int i = 7; i >= 0; --i)
            units = (units << 8) | at[i];
    }
    return units;
}

// The units of four that are NUL marked by their top bit, the first one
// exactly (a NUL borrows in the subtraction, which can mark the units after
// it too).
inline std::uint64_t Utf16NulUnits(std::uint64_t units)
{
    constexpr std::uint64_t kLowBits = 0x0001000100010001u;
    constexpr std::uint64_t kHighBits = 0x8000800080008000u;
    return (units - kLowBits) & ~units & kHighBits;
}

// The whole UTF-16 units, at most `maxUnits`, that lie inside the view from
// `offset` on, and the first of them: all that a text there may be read of.
struct Utf16Units {
    const std::uint8_t* data;
    std::uint64_t count;
};
inline Utf16Units Utf16UnitsInView(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits)
{
    if (offset > bytes.size())
        return {bytes.data(), 0};
    return {bytes.data() + offset, std::min(maxUnits, (bytes.size() - offset) / 2)};
}

inline bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

inline bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point a high and a low surrogate stand for together.
inline char32_t CodePointOfSurrogates(char32_t high, char32_t low)
{
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Calls `put(code)` for each code point of the UTF-16LE text stored at
// `offset`. Stops at a NUL unit or after `maxUnits` units, whichever comes
// first, and never reads past the view. Unpaired surrogates become U+FFFD,
// so every code point put is a Unicode scalar value other than NUL.
template <typename Put>
void ForEachUtf16CodePoint(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits, Put put)
{
    const Utf16Units inView = Utf16UnitsInView(bytes, offset, maxUnits);
    const std::uint8_t* in = inView.data;
    const std::uint64_t units = inView.count;
    const auto unitAt = [in](std::uint64_t i) { return Utf16UnitAt(in + 2 * i); };
    for (std::uint64_t index = 0; index < units; ++index) {
        const char32_t unit = unitAt(index);
        if (unit == 0)
            break;
        if (unit < 0x80) {
            put(unit);
        } else if (IsHighSurrogate(unit) && index + 1 < units && IsLowSurrogate(unitAt(index + 1))) {
            put(CodePointOfSurrogates(unit, unitAt(++index)));
        } else {
            put(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? char32_t{0xFFFD} : unit);
        }
    }
}

// Writes the UTF-8 form of the scalar value `code` at `out` (room for four
// bytes); the end of what was written. Inline: it is called per character.
inline char* PutUtf8(char* out, char32_t code)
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

// Converts UTF-16LE text stored at `offset` to UTF-8, read as
// ForEachUtf16CodePoint reads it.
std::string Utf16ToUtf8(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits);

// The byte count of what Utf16ToUtf8 gives, without making it.
std::uint64_t Utf8Length(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits);

} // namespace tintara
