#pragma once

// verinfo writes each value straight from the UTF-16 where it lies in the
// version block, without a UTF-8 copy made first: making that copy cost
// about as much as the rest of reading a small file. So it reaches below the
// reader's API: into base/version/io/ByteView.h, the bounds-checked view the
// reader hands the block out as, and into base/version/Utf16.h, whose unit
// loads and UTF-8 writer are the ones Utf16ToUtf8 decodes with, so that what
// verinfo writes is always the reader's text, escaped.

#include "base/version/io/ByteView.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tintara {

// How verinfo writes a path or a value into its tab-separated line, so that
// every file gives exactly one line of 14 fields and no control character
// reaches a terminal: backslash, tab, CR and LF become \\, \t, \r and \n;
// every other control character (C0, DEL and the C1 range U+0080..U+009F)
// and every byte that is not part of valid UTF-8 becomes \xNN (upper-case
// hex), and so does each byte of the line and paragraph separators U+2028
// and U+2029 and of the bidirectional controls U+202A..U+202E and
// U+2066..U+2069 (a value could otherwise split a line for tools that split
// on them, or reorder what a terminal shows); a text that is exactly
// "<none>", the mark of a missing value, becomes \x3Cnone>. Everything else,
// valid UTF-8 included, is written unchanged.
std::string EscapeField(std::string_view text);
// The same, appended to `out`.
void AppendEscapedField(std::string& out, std::string_view text);

// The same, handed to `sink` piece by piece (each piece valid only during
// the call), without allocating anything: for the line of a file for which
// memory ran out. The pieces together are what EscapeField gives.
using PieceSink = void (*)(void* context, std::string_view piece);
void WriteEscapedField(std::string_view text, PieceSink sink, void* context) noexcept;

// The same for the UTF-8 form of UTF-16LE text, as Utf16ToUtf8(bytes, offset,
// maxUnits) gives it, appended to `out` without making that form first. Gives
// the byte count of that UTF-8 form (what Utf8Length gives), measured on the
// way.
std::uint64_t AppendEscapedUtf16(std::string& out, ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits);

// The same written at `at`, which has room for EscapedUtf16Room(maxUnits)
// bytes: the end of what was written, and the UTF-8 form's byte count.
struct EscapedUtf16 {
    char* end = nullptr;
    std::uint64_t utf8Size = 0;
};
EscapedUtf16 PutEscapedUtf16(char* at, ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits);

// The most bytes the escaped form of `units` UTF-16 units takes: twelve for
// an escaped separator or bidirectional control ("\xE2\x80\xA8").
constexpr std::uint64_t EscapedUtf16Room(std::uint64_t units)
{
    return 12 * units;
}

// The length of the valid UTF-8 sequence that starts at `at` of `text`, or 0
// when the byte there does not start one (stray continuation, overlong form,
// surrogate, beyond U+10FFFF, cut short).
std::size_t ValidSequenceLength(std::string_view text, std::size_t at);

// The line and paragraph separators (U+2028, U+2029), which tools that split
// on them take as line ends, and the bidirectional embeddings, overrides and
// isolates (U+202A..U+202E, U+2066..U+2069), which reorder what a terminal
// shows after them: escaped in the lines as the C1 controls are, and in JSON
// too.
constexpr bool IsEscapedFormatCode(char32_t code)
{
    return code - 0x2028 <= 0x202E - 0x2028 || code - 0x2066 <= 0x2069 - 0x2066;
}

// The mark verinfo writes for a value the file does not have.
inline constexpr std::string_view kNoValue = "<none>";

} // namespace tintara
