#include "JsonEscape.h"

#include "OutputEscape.h"
#include "base/version/Utf16.h"

#include <algorithm>
#include <array>

namespace tintara {
namespace {

// The bytes written as they are among the first 128: printable ASCII but for
// the quote and the backslash.
constexpr std::array<bool, 128> kPlainAscii = [] {
    std::array<bool, 128> plain{};
    for (int byte = 0x20; byte < 0x7F; ++byte)
        plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    return plain;
}();

char* PutUnitEscape(char* at, char32_t unit)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    *at++ = '\\';
    *at++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *at++ = kDigits[(unit >> shift) & 0x0F];
    return at;
}

// Whether a code point is written as its \u escape: a control, a separator
// that splits lines for some readers, or a bidirectional control.
bool IsEscapedCode(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || IsEscapedFormatCode(code);
}

// Writes a Unicode scalar value; `at` has room for six bytes.
char* PutCode(char* at, char32_t code)
{
    if (code < 0x80 && kPlainAscii[code]) {
        *at++ = static_cast<char>(code);
        return at;
    }
    const std::string_view named = code == '"' ? "\\\""
        : code == '\\'                         ? "\\\\"
        : code == '\t'                         ? "\\t"
        : code == '\r'                         ? "\\r"
        : code == '\n'                         ? "\\n"
                                               : "";
    if (!named.empty())
        return std::copy(named.begin(), named.end(), at);
    if (IsEscapedCode(code))
        return PutUnitEscape(at, code);
    return PutUtf8(at, code);
}

// The code point of a valid UTF-8 sequence of `length` bytes.
char32_t DecodeUtf8(const unsigned char* bytes, std::size_t length)
{
    if (length == 1)
        return bytes[0];
    char32_t code = bytes[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (bytes[i] & 0x3F);
    return code;
}

// Writes the character (or the byte that is none) at `i` of `text`; its
// end in `text`. `at` has room for six bytes.
std::size_t PutJsonCharacter(char*& at, std::string_view text, std::size_t i)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (bytes[i] < 0x80) {
        at = PutCode(at, bytes[i]);
        return i + 1;
    }
    const std::size_t length = ValidSequenceLength(text, i);
    if (length == 0) {
        at = PutUnitEscape(at, 0xDC00 + bytes[i]);
        return i + 1;
    }
    at = PutCode(at, DecodeUtf8(bytes + i, length));
    return i + length;
}

} // namespace

char* PutJsonUtf16(char* at, ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits)
{
    const Utf16Units inView = Utf16UnitsInView(bytes, offset, maxUnits);
    for (std::uint64_t index = 0; index < inView.count; ++index) {
        const char32_t unit = Utf16UnitAt(inView.data + 2 * index);
        if (unit == 0)
            break;
        if (unit < 0x80 && kPlainAscii[unit]) {
            *at++ = static_cast<char>(unit); // most of any text
        } else if (IsHighSurrogate(unit) && index + 1 < inView.count &&
                   IsLowSurrogate(Utf16UnitAt(inView.data + 2 * (index + 1)))) {
            at = PutUtf8(at, CodePointOfSurrogates(unit, Utf16UnitAt(inView.data + 2 * ++index)));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            at = PutUnitEscape(at, unit); // as stored, not replaced
        } else {
            at = PutCode(at, unit);
        }
    }
    return at;
}

char* PutJsonBytes(char* at, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
        i = PutJsonCharacter(at, text, i);
    return at;
}

void WriteJsonBytes(std::string_view text, PieceSink sink, void* context) noexcept
{
    std::array<char, 256> piece;
    char* at = piece.data();
    for (std::size_t i = 0; i < text.size();) {
        i = PutJsonCharacter(at, text, i);
        if (piece.end() - at < 8 || i == text.size()) {
            sink(context, std::string_view(piece.data(), static_cast<std::size_t>(at - piece.data())));
            at = piece.data();
        }
    }
}

} // namespace tintara
