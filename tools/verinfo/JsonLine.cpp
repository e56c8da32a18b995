/*
 * Turns the version data read from one file into a line of JSON text. PutJsonLine appends its
 * parts strictly left to right to a LineBuffer, so the order of the calls alone keeps quotes,
 * commas and brackets balanced. Helpers such as PutFixed and PutTable append a whole JSON value,
 * while PutTranslation appends bare members that its caller wraps in braces. Names and strings are
 * offsets into `read.block`, which must stay readable throughout the call. PutExhaustedJsonFields
 * writes the same keys straight to Output, without a LineBuffer.
 */
#include "JsonLine.h"

#include "JsonEscape.h"
#include "TableNames.h"
#include "VersionNames.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace tintara {
namespace {

void PutQuotedUtf16(LineBuffer& line, ByteView block, Utf16Text text)
{
    // Room is taken for the worst case, six bytes a unit plus the two quotes: 3 units ask for 20
    // bytes. Nothing else may be appended to `line` until written(), since growing the buffer
    // would move it and leave `at` dangling.
    char* at = line.room(2 + static_cast<std::size_t>(JsonUtf16Room(text.units)));
    *at++ = '"';
    at = PutJsonUtf16(at, block, text.offset, text.units);
    *at++ = '"';
    // Records the real end, which is usually short of the room taken, as plain characters need
    // fewer bytes and a NUL ends the text early.
    line.written(at);
}

void PutQuotedBytes(LineBuffer& line, std::string_view text)
{
    char* at = line.room(2 + static_cast<std::size_t>(JsonBytesRoom(text.size())));
    *at++ = '"';
    at = PutJsonBytes(at, text);
    *at++ = '"';
    line.written(at);
}

// A name from verinfo's own tables, or null.
void PutNameOrNull(LineBuffer& line, std::string_view name)
{
    if (name.empty()) {
        line.put("null");
        return;
    }
    line.put("\"");
    line.put(name); // plain text: no escapes needed
    line.put("\"");
}

// Writes exactly `digits` digits, highest first, zero-padded; higher digits of the value are
// dropped. 0x409 with 4 digits is shifted by 12, 8, 4 and 0 and gives "0409".
void PutHex(LineBuffer& line, std::uint32_t value, int digits)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    char* at = line.room(static_cast<std::size_t>(digits));
    for (int i = digits - 1; i >= 0; --i)
        *at++ = kDigits[(value >> (4 * i)) & 0x0F];
    line.written(at);
}

// A name, or when there is none the number as "0x" and eight hex digits.
void PutNamedNumber(LineBuffer& line, std::string_view name, std::uint32_t value)
{
    line.put("\"");
    if (name.empty()) {
        line.put("0x");
        PutHex(line, value, 8);
    } else {
        line.put(name);
    }
    line.put("\"");
}

void PutNumber(LineBuffer& line, std::uint64_t value)
{
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so to_chars cannot run out of
    // room.
    char* at = line.room(20);
    line.written(std::to_chars(at, at + 20, value).ptr);
}

void PutQuotedVersion(LineBuffer& line, std::uint32_t high, std::uint32_t low)
{
    char* at = line.room(2 + kVersionRoom);
    *at++ = '"';
    at = PutVersion(at, high, low);
    *at++ = '"';
    line.written(at);
}

// Lists the set bits from the lowest up, and gives [] when none is set. A bit without a name still
// appears, as its own value: bit 6 would be "0x00000040".
void PutFlags(LineBuffer& line, std::uint32_t flags)
{
    line.put("[");
    bool first = true;
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t flag = std::uint32_t{1} << bit;
        if ((flags & flag) == 0)
            continue;
        line.put(first ? "" : ",");
        first = false;
        PutNamedNumber(line, FileFlagName(flag), flag);
    }
    line.put("]");
}

void PutFixed(LineBuffer& line, const VersionValueViews& read)
{
    const auto fixed = read.fixedInfo();
    if (!fixed) {
        line.put("null");
        return;
    }
    line.put("{\"fileVersion\":");
    PutQuotedVersion(line, fixed->fileVersionMs, fixed->fileVersionLs);
    line.put(",\"productVersion\":");
    PutQuotedVersion(line, fixed->productVersionMs, fixed->productVersionLs);
    line.put(",\"flags\":");
    PutFlags(line, fixed->flags & fixed->flagsMask); // only the bits the mask says are set on purpose
    line.put(",\"os\":");
    PutNamedNumber(line, FileOsName(fixed->os), fixed->os);
    line.put(",\"type\":");
    PutNamedNumber(line, FileTypeName(fixed->type), fixed->type);
    line.put(",\"subtype\":");
    // The name is looked up by type and subtype together, because the same subtype number means
    // different things for different types.
    PutNamedNumber(line, FileSubtypeName(fixed->type, fixed->subtype), fixed->subtype);
    line.put(",\"date\":");
    // A date of zero counts as not set, and is written as null rather than as the earliest file
    // time.
    if (fixed->date() == 0) {
        line.put("null");
    } else {
        char* at = line.room(2 + kFileTimeRoom);
        *at++ = '"';
        at = PutFileTime(at, fixed->date());
        *at++ = '"';
        line.written(at);
    }
    line.put("}");
}

// Four upper-case hex digits in quotes, or null.
void PutHexOrNull(LineBuffer& line, std::optional<std::uint16_t> value)
{
    if (!value) {
        line.put("null");
        return;
    }
    line.put("\"");
    PutHex(line, *value, 4);
    line.put("\"");
}

// "language":"0409","languageName":...,"codePage":"04B0","codePageName":...
void PutTranslation(LineBuffer& line, std::optional<VersionTranslation> translation, bool withNames)
{
    // Without a translation both parts become empty and the keys are still written, with null
    // values, so the set of keys depends on `withNames` alone.
    const auto language = translation ? std::optional(translation->language) : std::nullopt;
    const auto codePage = translation ? std::optional(translation->codePage) : std::nullopt;
    line.put("\"language\":");
    PutHexOrNull(line, language);
    if (withNames) {
        line.put(",\"languageName\":");
        PutNameOrNull(line, language ? LanguageName(*language) : std::string_view());
    }
    line.put(",\"codePage\":");
    PutHexOrNull(line, codePage);
    if (withNames) {
        line.put(",\"codePageName\":");
        PutNameOrNull(line, codePage ? CodePageName(*codePage) : std::string_view());
    }
}

void PutTable(LineBuffer& line, const VersionValueViews& read, const VersionTableNode& table)
{
    line.put("{\"name\":");
    PutQuotedUtf16(line, read.block, table.name);
    line.put(",");
    PutTranslation(line, TranslationOfTable(read.block, table), true);
    line.put(",\"strings\":[");
    // The strings of all tables share one array, and a table owns a run of it: firstString 5 with
    // stringCount 3 covers 5, 6 and 7. The comma test therefore compares with firstString, not
    // with 0.
    for (std::size_t i = table.firstString; i < table.firstString + table.stringCount; ++i) {
        const VersionStringNode& string = read.texts.strings[i];
        line.put(i == table.firstString ? "{\"key\":" : ",{\"key\":");
        PutQuotedUtf16(line, read.block, string.key);
        line.put(",\"value\":");
        PutQuotedUtf16(line, read.block, string.value);
        line.put("}");
    }
    line.put("]}");
}

void PutChosenTable(LineBuffer& line, const VersionValueViews& read)
{
    if (!read.table) {
        line.put("null");
        return;
    }
    const VersionTableNode& table = read.texts.tables[*read.table];
    // The upper-case name goes in without escaping; a table name that yields none can hold any
    // characters, so it is written as stored, through the escaping path.
    if (const auto name = UpperTableName(read.block, table)) {
        line.put("\"");
        line.put(NameView(*name));
        line.put("\"");
    } else {
        PutQuotedUtf16(line, read.block, table.name);
    }
}

void PutTranslations(LineBuffer& line, const VersionValueViews& read)
{
    line.put("[");
    const ByteView value = read.translations();
    // Each entry takes four bytes, and one to three bytes left at the end are ignored: 10 bytes
    // give the entries at 0 and 4, and stop at 8 because 12 exceeds 10.
    for (std::uint64_t offset = 0; offset + 4 <= value.size(); offset += 4) {
        line.put(offset == 0 ? "{" : ",{");
        PutTranslation(line, FirstVersionTranslation(value.tail(offset)), false);
        line.put("}");
    }
    line.put("]");
}

} // namespace

void PutJsonLine(LineBuffer& line, std::string_view jsonPath, const VersionValueViews& read)
{
    // Drops the previous file's line but keeps its memory for this one.
    line.clear();
    line.put("{\"path\":\"");
    line.put(jsonPath);
    line.put("\",\"size\":");
    PutNumber(line, read.size);
    line.put(",\"error\":");
    // A problem does not cut the line short: the fields after it are still written from whatever
    // `read` holds.
    if (read.problem.empty())
        line.put("null");
    else
        PutQuotedBytes(line, read.problem);
    line.put(",\"table\":");
    PutChosenTable(line, read);
    line.put(",\"fixed\":");
    PutFixed(line, read);
    line.put(",\"tables\":[");
    for (std::size_t i = 0; i < read.texts.tables.size(); ++i) {
        line.put(i == 0 ? "" : ",");
        PutTable(line, read, read.texts.tables[i]);
    }
    line.put("],\"translations\":");
    PutTranslations(line, read);
    line.put("}\n");
}

// Continues a line whose start, up to and including the comma after the path, the caller has
// already put. The keys and their order have to match PutJsonLine. `problem` is not escaped here,
// so a quote, backslash or control character in it would break the JSON.
void PutExhaustedJsonFields(Output& out, std::string_view problem)
{
    out.put("\"size\":0,\"error\":\"");
    out.put(problem); // the system's message: plain text
    out.put("\",\"table\":null,\"fixed\":null,\"tables\":[],\"translations\":[]}\n");
}

} // namespace tintara
