#pragma once

#include "OutputEscape.h"
#include "base/version/io/ByteView.h"

#include <cstdint>
#include <string_view>

namespace tintara {

// How verinfo writes a text into a JSON string (without its quotes), so that
// every line is valid UTF-8 and valid JSON and no control character reaches
// a terminal: '"' and '\' become \" and \\; tab, CR and LF \t, \r and \n;
// every other character below U+0020, DEL, the C1 controls (U+0080 to
// U+009F), the line and paragraph separators (U+2028, U+2029) and the
// bidirectional controls (U+202A to U+202E, U+2066 to U+2069) a \u escape
// of four lower-case hex digits. Everything else is written as UTF-8.

// A text stored as UTF-16LE from `offset`, at most `maxUnits` units, up to
// its NUL, exactly as stored: a unit that is no valid UTF-16 (a surrogate
// without its partner) is written as the \u escape of that unit, never
// dropped or replaced. `at` has room for JsonUtf16Room(maxUnits) bytes; the
// end of what was written.
char* PutJsonUtf16(char* at, ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits);
constexpr std::uint64_t JsonUtf16Room(std::uint64_t units)
{
    return 6 * units; // "\uXXXX"
}

// A text of bytes (a path): valid UTF-8 as above; each byte that is not part
// of valid UTF-8 as \udcXX, the escape of the unpaired surrogate U+DC00 plus
// the byte. The same bytes always give the same text, no valid character
// gives such an escape, and a reader that takes such surrogates back as bytes
// (Python's "surrogateescape") gets the path's bytes again. `at` has room for
// JsonBytesRoom(text.size()) bytes.
char* PutJsonBytes(char* at, std::string_view text);
constexpr std::uint64_t JsonBytesRoom(std::uint64_t bytes)
{
    return 6 * bytes; // "\udcXX"
}

// The same, handed to `sink` piece by piece (each piece valid only during
// the call), without allocating anything: for the line of a file for which
// memory ran out. The pieces together are what PutJsonBytes writes.
void WriteJsonBytes(std::string_view text, PieceSink sink, void* context) noexcept;

} // namespace tintara
