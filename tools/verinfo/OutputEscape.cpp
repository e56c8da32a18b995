#include "OutputEscape.h"

#include "base/version/Utf16.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tintara {
namespace {

// How "<none>" is written when it is a field's text, not the mark.
constexpr std::string_view kEscapedNoValue = "\\x3Cnone>";

template <typename Out>
void AppendHex(Out& out, std::uint8_t byte)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

bool IsContinuation(std::uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t ValidSequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i)))
            return 0;
    return length;
}

namespace {

bool IsC1Control(std::string_view sequence)
{
    return sequence.size() == 2 && static_cast<std::uint8_t>(sequence[0]) == 0xC2 &&
        static_cast<std::uint8_t>(sequence[1]) <= 0x9F;
}

// The same for a valid UTF-8 sequence: E2 80 A8..AE and E2 81 A6..A9.
bool IsEscapedFormat(std::string_view sequence)
{
    if (sequence.size() != 3 || static_cast<std::uint8_t>(sequence[0]) != 0xE2)
        return false;
    const auto second = static_cast<std::uint8_t>(sequence[1]);
    const auto third = static_cast<std::uint8_t>(sequence[2]);
    return IsEscapedFormatCode(char32_t{0x2000} + char32_t((second & 0x3F) << 6) + char32_t(third & 0x3F));
}

// Whether a valid sequence is written as the \xNN of each of its bytes.
bool IsEscapedSequence(std::string_view sequence)
{
    return IsC1Control(sequence) || IsEscapedFormat(sequence);
}

template <typename Out>
void AppendAscii(Out& out, char c)
{
    switch (c) {
    case '\\': out += "\\\\"; break;
    case '\t': out += "\\t"; break;
    case '\r': out += "\\r"; break;
    case '\n': out += "\\n"; break;
    default:
        if (static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F)
            AppendHex(out, static_cast<std::uint8_t>(c));
        else
            out += c;
        break;
    }
}

// Whether `lead` starts a three-byte sequence whose second byte may be any
// continuation byte and that is never escaped: U+1000..U+1FFF,
// U+3000..U+CFFF and U+E000..U+FFFF, most of the text that is not ASCII
// (kana, kanji). U+2000..U+2FFF holds characters that are escaped.
bool IsPlainThreeByteLead(std::uint8_t lead)
{
    return lead >= 0xE1 && lead <= 0xEF && lead != 0xED && lead != 0xE2;
}

// The bytes written unchanged on their own: printable ASCII other than the
// backslash.
constexpr std::array<bool, 256> kPlainAscii = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x7F; ++byte)
        plain[static_cast<std::size_t>(byte)] = byte != '\\';
    return plain;
}();

// The end of the run from `at` of bytes written unchanged: printable ASCII
// other than the backslash, and valid UTF-8 sequences that are not escaped.
std::size_t PlainRunEnd(std::string_view text, std::size_t at)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    while (at < size) {
        const std::uint8_t byte = bytes[at];
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F || byte == '\\')
                break;
            ++at;
            // The rest of a run of printable ASCII, without the checks above.
            while (at < size && kPlainAscii[bytes[at]])
                ++at;
            continue;
        }
        // The common sequences are checked here, the others in full.
        if (IsPlainThreeByteLead(byte) && size - at >= 3 && IsContinuation(bytes[at + 1]) &&
            IsContinuation(bytes[at + 2])) {
            at += 3;
            continue;
        }
        const std::size_t length = ValidSequenceLength(text, at);
        if (length == 0 || IsEscapedSequence(text.substr(at, length)))
            break;
        at += length;
    }
    return at;
}

} // namespace

std::string EscapeField(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscapedField(out, text);
    return out;
}

namespace {

// Escapes `text` into `out`, which takes characters and texts with += and
// longer texts with append (a std::string, or a PieceWriter).
template <typename Out>
void EscapeFieldInto(Out& out, std::string_view text)
{
    if (text == kNoValue) {
        out += kEscapedNoValue;
        return;
    }
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t plainEnd = PlainRunEnd(text, at);
        if (plainEnd != at) {
            out.append(text.substr(at, plainEnd - at));
            at = plainEnd;
            continue;
        }
        if (static_cast<std::uint8_t>(text[at]) < 0x80) {
            AppendAscii(out, text[at++]);
            continue;
        }
        const std::size_t length = ValidSequenceLength(text, at);
        if (length == 0) {
            AppendHex(out, static_cast<std::uint8_t>(text[at++]));
            continue;
        }
        const std::string_view sequence = text.substr(at, length);
        if (IsEscapedSequence(sequence))
            for (char c : sequence)
                AppendHex(out, static_cast<std::uint8_t>(c));
        else
            out += sequence;
        at += length;
    }
}

// Hands what is appended to it on in pieces, gathered in room of its own:
// escaping through it allocates nothing.
class PieceWriter {
public:
    PieceWriter(PieceSink sink, void* context) : sink_(sink), context_(context) {}
    ~PieceWriter() { flush(); }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    PieceWriter& operator+=(char c) { return *this += std::string_view(&c, 1); }
    PieceWriter& operator+=(std::string_view text)
    {
        if (room_.size() - used_ < text.size())
            flush();
        if (text.size() > room_.size()) {
            sink_(context_, text);
            return *this;
        }
        used_ = static_cast<std::size_t>(std::copy(text.begin(), text.end(), room_.begin() + used_) - room_.begin());
        return *this;
    }
    void append(std::string_view text) { *this += text; }

private:
    void flush()
    {
        if (used_ != 0)
            sink_(context_, std::string_view(room_.data(), used_));
        used_ = 0;
    }

    PieceSink sink_;
    void* context_;
    std::array<char, 256> room_{};
    std::size_t used_ = 0;
};

} // namespace

void AppendEscapedField(std::string& out, std::string_view text)
{
    EscapeFieldInto(out, text);
}

void WriteEscapedField(std::string_view text, PieceSink sink, void* context) noexcept
{
    PieceWriter writer(sink, context);
    EscapeFieldInto(writer, text);
}

namespace {

// Writes the escaped form of a code point that is not plain ASCII at `at`
// (room for twelve bytes); the end of what was written. `extra` grows by the
// bytes written beyond the code point's UTF-8 form.
char* PutEscapedCodePoint(char* at, char32_t code, std::uint64_t& extra)
{
    const auto hex = [&at](std::uint8_t byte) {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        *at++ = '\\';
        *at++ = 'x';
        *at++ = kDigits[byte >> 4];
        *at++ = kDigits[byte & 0x0F];
    };
    char* const start = at;
    if (code < 0x80) {
        const std::string_view named = code == '\\' ? "\\\\"
            : code == '\t'                          ? "\\t"
            : code == '\r'                          ? "\\r"
            : code == '\n'                          ? "\\n"
                                                    : "";
        if (named.empty())
            hex(static_cast<std::uint8_t>(code));
        else
            at = std::copy(named.begin(), named.end(), at);
        extra += static_cast<std::uint64_t>(at - start) - 1;
    } else if (code <= 0x9F) { // C1: both bytes of its UTF-8 form
        hex(0xC2);
        hex(static_cast<std::uint8_t>(code));
        extra += static_cast<std::uint64_t>(at - start) - 2;
    } else if (IsEscapedFormatCode(code)) { // the three bytes of its UTF-8 form
        hex(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
        hex(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
        hex(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        extra += static_cast<std::uint64_t>(at - start) - 3;
    } else {
        at = PutUtf8(at, code);
    }
    return at;
}

// How many of four UTF-16 units (as Utf16FourUnitsAt gives them), from the
// first on, are plain ASCII, printable and not the backslash, as kPlainAscii
// says one by one: 4 when all are.
std::uint64_t PlainUnitsOfFour(std::uint64_t units)
{
    constexpr std::uint64_t kEach = 0x0001000100010001u; // 1 in every unit
    constexpr std::uint64_t kBit7 = 0x80 * kEach;
    constexpr std::uint64_t kBit15 = 0x8000 * kEach;
    // Bit 15 of a unit marks it beyond ASCII.
    const std::uint64_t beyondAscii = (((units & (0xFF80 * kEach)) >> 7) + 0x7FFF * kEach) & kBit15;
    // On units below 0x80 nothing carries from one unit to the next: bit 7
    // of each unit then says, in one step for all four, whether it is at
    // least a space, whether it is DEL, and whether it is not the backslash.
    // A unit beyond ASCII may carry into the ones after it, which then do not
    // count: only the first unit that is not plain matters.
    const std::uint64_t fromSpace = units + (0x80 - 0x20) * kEach;
    const std::uint64_t del = units + kEach;
    const std::uint64_t notBackslash = (units ^ ('\\' * kEach)) + 0x7F * kEach;
    const std::uint64_t notPlain = beyondAscii | ((~fromSpace | del | ~notBackslash) & kBit7);
    return notPlain == 0 ? 4 : static_cast<std::uint64_t>(std::countr_zero(notPlain)) / 16;
}

// Writes the first `count` bytes of `bytes`, lowest first, at `at`; all four
// are stored at once where that is the machine's order (`at` has room for
// four), the ones beyond `count` to be overwritten by what follows.
char* PutLowBytesFirst(char* at, std::uint32_t bytes, int count)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &bytes, sizeof bytes);
    } else {
        for (int i = 0; i < count; ++i)
            at[i] = static_cast<char>(bytes >> (8 * i));
    }
    return at + count;
}

// Writes the low bytes of four units as four bytes.
char* PutFourUnits(char* at, std::uint64_t units)
{
    // The low bytes of the four units gathered into four bytes, first unit
    // lowest, and stored at once.
    units = (units | (units >> 8)) & 0x0000FFFF0000FFFFu;
    return PutLowBytesFirst(at, static_cast<std::uint32_t>(units | (units >> 16)), 4);
}

// The UTF-8 form of a code point from U+0800 to U+FFFF, stored at once (`at`
// has room for eight bytes).
char* PutUtf8ThreeBytes(char* at, char32_t code)
{
    const std::uint32_t bytes =
        (0xE0 | (code >> 12)) | ((0x80 | ((code >> 6) & 0x3F)) << 8) | ((0x80 | (code & 0x3F)) << 16);
    return PutLowBytesFirst(at, bytes, 3);
}

bool IsPlainUnit(char32_t unit)
{
    return unit < 0x80 && kPlainAscii[unit];
}

// Whether a unit is a code point of three UTF-8 bytes on its own that is
// written unchanged, told by its top four bits in one step: U+1000 to U+FFFF
// but for U+2000..U+2FFF (which holds the escaped separators and
// bidirectional controls) and the surrogates. Kana and kanji, most text that
// is not ASCII; the units left out are written one by one, as they should.
bool IsThreeByteUnit(char32_t unit)
{
    constexpr std::uint32_t kPlainTopBits = 0xDFFA; // bit n: units n * 0x1000 .. n * 0x1000 + 0xFFF
    return unit <= 0xFFFF && ((kPlainTopBits >> (unit >> 12)) & 1) != 0;
}

// A text's units and where the escaping has got to.
struct UnitReader {
    const std::uint8_t* in;
    std::uint64_t units;
    std::uint64_t index = 0;

    bool more() const { return index < units; }
    char32_t unit() const { return Utf16UnitAt(in + 2 * index); }
    bool fourMore() const { return units - index >= 4; }
    std::uint64_t four() const { return Utf16FourUnitsAt(in + 2 * index); }
};

// Copies the run of plain units from the reader's place, four at a time:
// the four bytes of four units are stored at once, and as many of them kept
// as are plain (`at` has room for twelve bytes a unit).
char* PutPlainRun(char* at, UnitReader& text)
{
    while (text.fourMore()) {
        const std::uint64_t four = text.four();
        const std::uint64_t plain = PlainUnitsOfFour(four);
        PutFourUnits(at, four);
        at += plain;
        text.index += plain;
        if (plain != 4)
            return at;
    }
    for (; text.more() && IsPlainUnit(text.unit()); ++text.index)
        *at++ = static_cast<char>(text.unit());
    return at;
}

// Writes the run of three-byte units from the reader's place.
char* PutThreeByteRun(char* at, UnitReader& text)
{
    for (char32_t unit = 0; text.more() && IsThreeByteUnit(unit = text.unit()); ++text.index)
        at = PutUtf8ThreeBytes(at, unit);
    return at;
}

} // namespace

// The text is decoded as Utf16ToUtf8 decodes it (ForEachUtf16CodePoint),
// and each code point is escaped as AppendEscapedField escapes its (always
// valid) UTF-8 form. The runs that make most of any text, printable ASCII
// and kana or kanji, are written in loops of their own. The UTF-8 form's size
// is what was written less what the escapes added.
EscapedUtf16 PutEscapedUtf16(char* const begin, ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits)
{
    const Utf16Units inView = Utf16UnitsInView(bytes, offset, maxUnits);
    UnitReader text{inView.data, inView.count};
    char* at = begin;
    std::uint64_t extra = 0;
    while (text.more()) {
        const char32_t unit = text.unit();
        if (IsPlainUnit(unit)) {
            at = PutPlainRun(at, text);
            continue;
        }
        if (IsThreeByteUnit(unit)) {
            at = PutThreeByteRun(at, text);
            continue;
        }
        if (unit == 0)
            break;
        ++text.index;
        char32_t code = unit;
        if (IsHighSurrogate(unit) && text.more() && IsLowSurrogate(text.unit())) {
            code = CodePointOfSurrogates(unit, text.unit());
            ++text.index;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            code = 0xFFFD;
        }
        at = PutEscapedCodePoint(at, code, extra);
    }
    const std::uint64_t utf8Size = static_cast<std::uint64_t>(at - begin) - extra;
    // Only "<none>" itself escapes to "<none>": every escape holds a backslash.
    if (std::string_view(begin, static_cast<std::size_t>(at - begin)) == kNoValue) {
        at = std::copy(kEscapedNoValue.begin(), kEscapedNoValue.end(), begin); // six units give room for 72
    }
    return {at, utf8Size};
}

std::uint64_t AppendEscapedUtf16(std::string& out, ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits)
{
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(EscapedUtf16Room(Utf16UnitsInView(bytes, offset, maxUnits).count)));
    const EscapedUtf16 written = PutEscapedUtf16(out.data() + start, bytes, offset, maxUnits);
    out.resize(static_cast<std::size_t>(written.end - out.data()));
    return written.utf8Size;
}

} // namespace tintara
