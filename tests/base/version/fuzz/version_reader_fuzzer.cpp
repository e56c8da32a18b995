// libFuzzer target for the resource reader: the input is taken as a file's
// bytes (PE, .res, ELF or anything else), as a version buffer, as an .ico
// file and as a version text. The file's bytes go through the same reading
// layer the path functions use, once as they are and once through a layer
// whose file shrinks after a few reads. Besides "no crash, no sanitizer
// report" it checks that a query's answer lies inside the buffer, that every
// string value is valid UTF-8 without NUL, that a shrinking file gives the
// whole answer or none, and that the queries of the tables, their strings,
// the translations and the fixed information agree with one another and
// with path queries of the same values.

#include "base/version/Utf16.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"
#include "base/version/VersionSplit.h"
#include "base/version/io/ByteSource.h"
#include "base/version/resources/IconResource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The file cut to `cutTo` bytes after its first `intactReads` reads.
class ShrinkingSource final : public tintara::ByteSource {
public:
    ShrinkingSource(std::span<const std::uint8_t> bytes, int intactReads, std::uint64_t cutTo)
        : bytes_(bytes), intactReads_(intactReads), cutTo_(cutTo)
    {}

    std::uint64_t size() const override { return bytes_.size(); }
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        const std::uint64_t end =
            reads_++ < intactReads_ ? bytes_.size() : std::min<std::uint64_t>(cutTo_, bytes_.size());
        if (offset > end || out.size() > end - offset)
            return false;
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    int intactReads_;
    std::uint64_t cutTo_;
    mutable int reads_ = 0;
};

bool IsValidUtf8WithoutNul(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        if (lead == 0)
            return false;
        const std::size_t length = lead < 0x80 ? 1
            : lead >= 0xC2 && lead <= 0xDF     ? 2
            : lead >= 0xE0 && lead <= 0xEF     ? 3
            : lead >= 0xF0 && lead <= 0xF4     ? 4
                                               : 0;
        if (length == 0 || text.size() - at < length)
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<std::uint8_t>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

void QueryEverything(std::span<const std::uint8_t> block)
{
    std::vector<std::string> paths = {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo"};
    for (std::string_view key : tintara::kVersionKeys)
        paths.push_back(std::string(tintara::kStringTablePath) + std::string(key));
    for (const std::string& path : paths) {
        const void* value = nullptr;
        std::uint32_t length = 0;
        if (!tintara::VerQueryValue(block, path, value, length))
            continue;
        const auto* begin = static_cast<const std::uint8_t*>(value);
        Require(begin >= block.data() && begin + length <= block.data() + block.size());
    }
    for (std::string_view key : tintara::kVersionKeys)
        if (const auto text = tintara::QueryVersionText(block, key))
            Require(IsValidUtf8WithoutNul(*text));
    // One walk over the string table answers as one path query per key does.
    const auto values = tintara::QueryVersionTexts(block, tintara::kVersionKeys);
    for (std::size_t i = 0; i < tintara::kVersionKeys.size(); ++i) {
        const void* value = nullptr;
        std::uint32_t length = 0;
        const std::string path = std::string(tintara::kStringTablePath) + std::string(tintara::kVersionKeys[i]);
        if (!tintara::VerQueryValue(block, path, value, length)) {
            Require(!values[i]);
            continue;
        }
        const char* text = static_cast<const char*>(value);
        Require(values[i] == std::string(text, std::find(text, text + length, '\0')));
    }
}

// Printable ASCII without a backslash: a name a path query can name, and
// whose comparison ignoring case is the same on either side.
bool IsPlainName(const std::string& name)
{
    return !name.empty() &&
        std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; });
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return fold(x) == fold(y); });
}

// The strings of a table, and in a buffer GetFileVersionInfo made (whose
// texts path queries hand out) as path queries give them: the first string
// of each key is the one \StringFileInfo\<table>\<key> names.
void CheckStrings(std::span<const std::uint8_t> block, const std::string& table, bool madeByRead)
{
    const auto strings = tintara::QueryVersionStrings(block, table);
    const tintara::ByteView view(block.data(), block.size());
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const tintara::VersionString& string = strings[i];
        Require(IsValidUtf8WithoutNul(string.key) && IsValidUtf8WithoutNul(string.value));
        Require(tintara::Utf16ToUtf8(view, string.valueText.offset, string.valueText.units) == string.value);
        Require(tintara::Utf16ToUtf8(view, string.keyText.offset, string.keyText.units) == string.key);
        const bool first = std::none_of(
            strings.begin(), strings.begin() + static_cast<std::ptrdiff_t>(i),
            [&](const tintara::VersionString& earlier) { return EqualIgnoringAsciiCase(earlier.key, string.key); });
        if (!madeByRead || !first || !IsPlainName(string.key))
            continue;
        const void* value = nullptr;
        std::uint32_t length = 0;
        Require(tintara::VerQueryValue(block, "\\StringFileInfo\\" + table + "\\" + string.key, value, length));
        Require(std::string(static_cast<const char*>(value), length) == string.value);
    }
}

// The tables, the one shown, their strings, the translations and the fixed
// information of a buffer (made by GetFileVersionInfo or not).
void QueryTables(std::span<const std::uint8_t> block, bool madeByRead)
{
    const auto tables = tintara::QueryVersionTables(block);
    const auto choice = tintara::QueryVersionTableChoice(block);
    Require(choice ? *choice < tables.size() : tables.empty());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        Require(IsValidUtf8WithoutNul(tables[i].name) || tables[i].name.empty());
        const bool first = std::none_of(
            tables.begin(), tables.begin() + static_cast<std::ptrdiff_t>(i),
            [&](const tintara::VersionTable& earlier) { return EqualIgnoringAsciiCase(earlier.name, tables[i].name); });
        if (first && IsPlainName(tables[i].name))
            CheckStrings(block, tables[i].name, madeByRead);
    }
    // A binary Translation's value as the path query hands it out, four
    // bytes an entry (a text one is handed out as its UTF-8 copy).
    const void* value = nullptr;
    std::uint32_t length = 0;
    const auto rootLength = tintara::ByteView(block).u16(0);
    const auto root = rootLength ? tintara::ByteView(block).slice(0, *rootLength) : std::nullopt;
    const auto node = root ? tintara::FindVersionNode(*root, "\\VarFileInfo\\Translation") : std::nullopt;
    if (!node || !node->isText()) {
        const bool listed = tintara::VerQueryValue(block, "\\VarFileInfo\\Translation", value, length);
        Require(tintara::QueryVersionTranslations(block).size() == (listed ? length / 4 : 0));
    }
    if (const auto fixed = tintara::QueryVersionFixedInfo(block))
        Require(fixed->signature == tintara::kFixedInfoSignature);
}

std::vector<std::uint8_t> ReadAsFile(const tintara::ByteSource& file)
{
    const std::uint32_t size = tintara::GetFileVersionInfoSize(file);
    std::vector<std::uint8_t> block(size);
    if (size != 0) {
        Require(tintara::GetFileVersionInfo(file, block));
        QueryEverything(block);
        QueryTables(block, true);
    }
    if (const auto icon = tintara::LoadIconGroupImage(file, u"MAINICON", 0x0411))
        Require(icon->argb.size() == static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height));
    return block;
}

// The same file cut under the reader, at a read and a length the input picks.
void ReadWhileShrinking(std::span<const std::uint8_t> bytes, const std::vector<std::uint8_t>& intact)
{
    if (bytes.empty())
        return;
    const int intactReads = bytes.back() % 8;
    const std::uint64_t cutTo = bytes.size() * (bytes.front() % 4) / 4;
    const std::uint32_t size = tintara::GetFileVersionInfoSize(ShrinkingSource(bytes, intactReads, cutTo));
    Require(size == 0 || size == intact.size());
    std::vector<std::uint8_t> block(intact.size());
    if (!intact.empty() && tintara::GetFileVersionInfo(ShrinkingSource(bytes, intactReads, cutTo), block))
        Require(block == intact);
    tintara::LoadIconGroupImage(ShrinkingSource(bytes, intactReads, cutTo), u"MAINICON", 0x0411);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const std::vector<std::uint8_t> intact = ReadAsFile(tintara::MemorySource(bytes));
    ReadWhileShrinking(bytes, intact);
    QueryEverything(bytes);
    QueryTables(bytes, false);
    tintara::DecodeIconFile(bytes);
    tintara::DecodeIconBitmap(bytes);
    tintara::FormatVersion(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
