#include "base/version/VersionApi.h"

#include "base/version/Utf16.h"
#include "base/version/VersionBlock.h"
#include "base/version/VersionKeys.h"
#include "base/version/VersionTables.h"
#include "base/version/io/FileSource.h"
#include "base/version/io/RangeReader.h"
#include "base/version/resources/ResourceLocator.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace tintara {
namespace {

constexpr std::uint16_t kVersionName = 1;
constexpr std::uint64_t kMaxRootLength = 0xFFFF; // the root's length is 16-bit
constexpr std::array<std::uint8_t, 4> kTextsMagic = {'U', 'T', 'F', '8'};
constexpr std::uint64_t kTextsHeaderSize = 8;  // magic, record count
constexpr std::uint64_t kRecordHeaderSize = 8; // node offset, byte count with NUL
constexpr std::size_t kProblemRoom = 64;       // longer than any message of the reader

// The languages Windows tries, in its order, on a Japanese system.
const ResourceKey& VersionResourceKey()
{
    // Made once, on first use. An entry in language 0x0411 ranks 1, and one in a language outside
    // the list ranks 4, so it is taken only when none of the four is stored.
    static const ResourceKey key{kResourceTypeVersion, kVersionName, {0x0000, 0x0411, 0x0011, 0x0409}};
    return key;
}

// The buffer's size for a version block of `blockSize` bytes with these texts.
std::uint64_t BufferSize(std::uint64_t blockSize, const VersionTexts& texts)
{
    return AlignUp4(blockSize) + kTextsHeaderSize + kRecordHeaderSize * texts.count + texts.paddedUtf8Size;
}

// The root block at the start of a resource, or of a buffer
// GetFileVersionInfo filled: the bytes its first 16 bits claim, all present.
std::optional<ByteView> RootBlock(ByteView buffer)
{
    const auto rootLength = buffer.u16(0);
    return rootLength ? buffer.slice(0, *rootLength) : std::nullopt;
}

// The bytes of a value the walk noted in the block.
std::optional<ByteView> BytesOf(ByteView block, const std::optional<BlockRange>& range)
{
    return range ? block.slice(range->offset, range->size) : std::nullopt;
}

// A version block prepared for a buffer: the resource and its texts.
struct PreparedBlock {
    FileBytes resource;
    ByteView block; // the root node's bytes inside `resource`
    VersionTexts texts;

    std::uint64_t textsOffset() const { return AlignUp4(block.size()); }
    std::uint64_t size() const { return BufferSize(block.size(), texts); }
};

// The version resource's root block: the bytes its first 16 bits claim, all
// present, in `resource`. One resource read, never more than 64 KiB. Found
// or not, the answer stands only when the file did not change while it was
// read.
std::optional<ByteView> ReadVersionBlock(RangeReader& file, std::optional<FileBytes>& resource)
{
    resource = ReadResource(file, VersionResourceKey(), kMaxRootLength);
    if (!file.confirmUnchanged()) {
        resource.reset();
        return std::nullopt;
    }
    const auto block = resource ? RootBlock(resource->view()) : std::nullopt;
    if (!block || !ReadVersionRoot(*block))
        return std::nullopt;
    return block;
}

// Reads the resource's root block and collects its texts.
std::optional<PreparedBlock> Prepare(const ByteSource& source)
{
    RangeReader file(source);
    std::optional<FileBytes> resource;
    const auto block = ReadVersionBlock(file, resource);
    if (!block)
        return std::nullopt;
    return PreparedBlock{std::move(*resource), *block, CollectVersionTexts(*block)};
}

// Writes the low 32 bits, least significant byte first, on any machine and at any alignment:
// 0x1234 becomes 34 12 00 00.
void PutU32(std::uint8_t* at, std::uint64_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Write(const PreparedBlock& prepared, std::span<std::uint8_t> buffer)
{
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    std::memcpy(buffer.data(), prepared.block.data(), prepared.block.size());
    std::uint8_t* at = buffer.data() + prepared.textsOffset();
    std::memcpy(at, kTextsMagic.data(), kTextsMagic.size());
    PutU32(at + 4, prepared.texts.count);
    at += kTextsHeaderSize;
    for (const VersionText& text : prepared.texts.texts) {
        PutU32(at, text.nodeOffset);
        PutU32(at + 4, text.utf8.size() + 1);
        // The buffer was zeroed above, so each text keeps its terminating NUL.
        std::copy(text.utf8.begin(), text.utf8.end(), at + kRecordHeaderSize);
        at += kRecordHeaderSize + AlignUp4(text.utf8.size() + 1);
    }
}

// Gives 0 on failure. A prepared block can't give 0, as the table header alone takes 8 bytes.
std::uint32_t SizeOf(const ByteSource& file)
{
    const auto prepared = Prepare(file);
    // The root length is 16-bit, so the total stays far below 4 GiB.
    return prepared ? static_cast<std::uint32_t>(prepared->size()) : 0;
}

bool Fill(const ByteSource& file, std::span<std::uint8_t> buffer)
{
    const auto prepared = Prepare(file);
    // A larger buffer is accepted; one that is too small is left untouched.
    if (!prepared || buffer.size() < prepared->size())
        return false;
    Write(*prepared, buffer);
    return true;
}

// The index of the first table stored under `name`, ignoring ASCII case.
std::optional<std::size_t> FindTable(ByteView block, const VersionTexts& texts, std::string_view name)
{
    for (std::size_t i = 0; i < texts.tables.size(); ++i)
        if (VersionKeyIs(block, texts.tables[i].name.offset, texts.tables[i].name.units, name))
            return i;
    return std::nullopt;
}

// The table a read takes its values from: the one named, or the file's own.
std::optional<std::size_t> TableOf(ByteView block, const VersionTexts& texts, std::string_view named)
{
    if (!named.empty())
        return FindTable(block, texts, named);
    const auto translations = BytesOf(block, texts.translations);
    const auto first = translations ? FirstVersionTranslation(*translations) : std::nullopt;
    return ChooseVersionTable(first, texts.tables.size(),
                              [&](std::string_view name) { return FindTable(block, texts, name); });
}

// Gives each key the text of its table and hands that to `sink`, which
// measures it. When the walk left the keys' texts unmeasured, those of the
// other tables are measured here; a text that several keys share is counted
// once.
void TakeKeyTexts(VersionValueViews& read, std::size_t keyCount, TextWork work, VersionValueSink& sink)
{
    VersionTexts& texts = read.texts;
    read.measured.assign(texts.texts.size(), 0);
    const auto count = [&](std::size_t index, std::uint64_t utf8Size) {
        if (work == TextWork::MeasureAllButKeys && !read.measured[index]) {
            read.measured[index] = 1;
            texts.paddedUtf8Size += AlignUp4(utf8Size + 1);
        }
    };
    for (std::size_t i = 0; read.table && i < keyCount; ++i) {
        const auto index = texts.keyText(*read.table, i, keyCount);
        if (!index)
            continue;
        read.values[i] = texts.texts[*index].value;
        count(*index, sink.take(i, read.block, *read.values[i]));
    }
    if (work != TextWork::MeasureAllButKeys)
        return;
    for (std::size_t table = 0; table < texts.tables.size(); ++table) {
        for (std::size_t i = 0; table != read.table && i < keyCount; ++i) {
            const auto index = texts.keyText(table, i, keyCount);
            if (index && !read.measured[*index]) {
                const Utf16Text& text = texts.texts[*index].value;
                count(*index, Utf8Length(read.block, text.offset, text.units));
            }
        }
    }
}

// The texts other than the keys' are only measured, into storage kept from
// one file to the next; the keys' texts are measured by `sink` (all texts by
// the walk when every string is listed, since they are all written then).
void ReadValueViewsInto(const FileSource& file, const WantedKeyLists& keys, const VersionReadRequest& request,
                        VersionValueViews& read, VersionValueSink& sink)
{
    RangeReader reader(file, &read.storage);
    std::optional<FileBytes> resource;
    const auto block = file.isOpen() ? ReadVersionBlock(reader, resource) : std::nullopt;
    read.problem = file.problem();
    if (!block || !read.problem.empty())
        return;
    VersionTexts& texts = read.texts;
    const TextWork work = request.listStrings ? TextWork::Measure : TextWork::MeasureAllButKeys;
    CollectVersionTexts(*block, keys, work, request.listStrings, texts);
    read.block = *block;
    read.resource = std::move(resource);
    read.table = TableOf(*block, texts, request.table);
    TakeKeyTexts(read, keys.keys.size(), work, sink);
    read.size = static_cast<std::uint32_t>(BufferSize(block->size(), texts));
}

// The key is appended to the string table path, so it may itself be a path below that table. For a
// value that is not text, the result is its raw bytes up to the first zero byte or the end of the
// buffer.
std::optional<std::string> QueryText(std::span<const std::uint8_t> block, std::string_view key)
{
    const void* value = nullptr;
    std::uint32_t length = 0; // not needed: the text ends at its NUL
    if (!VerQueryValue(block, std::string(kStringTablePath) + std::string(key), value, length))
        return std::nullopt;
    const char* text = static_cast<const char*>(value);
    const char* blockEnd = reinterpret_cast<const char*>(block.data() + block.size());
    return std::string(text, std::find(text, blockEnd, '\0'));
}

// Calls `visit(nodeOffset, text)` for each of the buffer's UTF-8 copies of
// its text values, in stored order, `text` the copy with its NUL, until
// `visit` returns false. The records end where one is damaged.
template <typename Visit>
void ForEachConvertedText(ByteView buffer, std::uint64_t textsOffset, Visit visit)
{
    const auto magic = buffer.slice(textsOffset, kTextsMagic.size());
    const auto count = buffer.u32(textsOffset + 4);
    if (!magic || !count || !std::equal(kTextsMagic.begin(), kTextsMagic.end(), magic->data()))
        return;
    std::uint64_t offset = textsOffset + kTextsHeaderSize;
    for (std::uint32_t record = 0; record < *count; ++record) {
        ByteReader header(buffer, offset);
        const std::uint32_t recordNode = header.u32();
        const std::uint32_t byteCount = header.u32();
        const auto text = buffer.slice(offset + kRecordHeaderSize, byteCount);
        if (!header.ok() || !text || byteCount == 0 || text->data()[byteCount - 1] != 0 || !visit(recordNode, *text))
            return;
        offset += kRecordHeaderSize + AlignUp4(byteCount);
    }
}

// The UTF-8 copy of the text value of the node at `nodeOffset`.
std::optional<ByteView> FindConvertedText(ByteView buffer, std::uint64_t textsOffset, std::uint64_t nodeOffset)
{
    std::optional<ByteView> found;
    ForEachConvertedText(buffer, textsOffset, [&](std::uint32_t recordNode, ByteView text) {
        if (recordNode == nodeOffset)
            found = text;
        return !found;
    });
    return found;
}

bool Query(ByteView buffer, std::string_view subBlock, const void*& value, std::uint32_t& length)
{
    const auto block = RootBlock(buffer);
    if (!block)
        return false;
    const auto node = FindVersionNode(*block, subBlock);
    if (!node)
        return false;
    if (!node->isText()) {
        value = block->data() + node->valueOffset;
        length = static_cast<std::uint32_t>(node->valueEnd - node->valueOffset);
        return true;
    }
    const auto text = FindConvertedText(buffer, AlignUp4(block->size()), node->offset);
    if (!text)
        return false;
    value = text->data();
    length = static_cast<std::uint32_t>(text->size() - 1);
    return true;
}

// The table path without its closing backslash: the node whose children the
// keys name.
constexpr std::string_view kStringTableNode = kStringTablePath.substr(0, kStringTablePath.size() - 1);

// The UTF-8 copies of the text values of `nodes`, found in one scan of the
// buffer's records; a value stays empty where its node has no record.
void FillConvertedTexts(ByteView buffer, std::uint64_t textsOffset,
                        const std::vector<std::optional<VersionNode>>& nodes,
                        std::vector<std::optional<std::string>>& values)
{
    ForEachConvertedText(buffer, textsOffset, [&](std::uint32_t recordNode, ByteView text) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i] && nodes[i]->isText() && nodes[i]->offset == recordNode && !values[i]) {
                const char* begin = reinterpret_cast<const char*>(text.data());
                values[i] = std::string(begin, std::find(begin, begin + text.size(), '\0'));
            }
        }
        return true;
    });
}

// What QueryText gives for each key, in one walk over the string table.
std::vector<std::optional<std::string>> QueryTexts(std::span<const std::uint8_t> bytes,
                                                   std::span<const std::string_view> keys)
{
    std::vector<std::optional<std::string>> values(keys.size());
    const ByteView buffer(bytes);
    const auto block = RootBlock(buffer);
    if (!block)
        return values;
    const auto nodes = FindVersionChildren(*block, kStringTableNode, keys);
    FillConvertedTexts(buffer, AlignUp4(block->size()), nodes, values);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!IsSingleVersionKey(keys[i]) || (nodes[i] && !nodes[i]->isText()))
            values[i] = QueryText(bytes, keys[i]); // a key that is a path, or a value that is not text
    return values;
}

// The walk over a buffer's block that the queries of its tables share.
struct WalkedBuffer {
    ByteView block;
    VersionTexts texts;
};
WalkedBuffer WalkBuffer(std::span<const std::uint8_t> bytes)
{
    WalkedBuffer walked;
    if (const auto block = RootBlock(ByteView(bytes))) {
        walked.block = *block;
        CollectVersionTexts(*block, WantedKeyLists(), TextWork::Measure, true, walked.texts);
    }
    return walked;
}

// Reads the file `open` opens (a FileSource made in place) into `read`; see
// ReadVersionValueViews.
template <typename Open>
void ReadViews(Open open, const WantedKeyLists& keys, VersionValueViews& read, VersionValueSink& sink,
               const VersionReadRequest& request) noexcept
{
    try {
        read.clearValues();
        read.problem.clear();
        read.problem.reserve(kProblemRoom);
        read.values.resize(keys.keys.size());
        const FileSource file = open();
        ReadValueViewsInto(file, keys, request, read, sink);
    } catch (...) {
        // Only an exhausted allocation gets here. The message goes into the
        // room reserved for it, so saying so needs no memory.
        read.clearValues();
        const char* message = std::strerror(ENOMEM);
        read.problem.assign(message, std::min(std::strlen(message), read.problem.capacity()));
    }
}

// Keeps exceptions inside the noexcept functions below, where one that escaped would end the
// program.
template <typename Operation, typename Result>
Result ValueOr(Operation operation, Result onFailure) noexcept
{
    try {
        return operation();
    } catch (...) {
        return onFailure;
    }
}

} // namespace

std::uint32_t GetFileVersionInfoSize(const ByteSource& file) noexcept
{
    return ValueOr([&] { return SizeOf(file); }, std::uint32_t{0});
}

bool GetFileVersionInfo(const ByteSource& file, std::span<std::uint8_t> buffer) noexcept
{
    return ValueOr([&] { return Fill(file, buffer); }, false);
}

std::uint32_t GetFileVersionInfoSize(const std::string& path) noexcept
{
    return ValueOr(
        [&] {
            // Opened inside the guarded operation, so an exception thrown while opening also ends
            // as 0.
            const FileSource file(path);
            return file.isOpen() ? SizeOf(file) : 0;
        },
        std::uint32_t{0});
}

bool GetFileVersionInfo(const std::string& path, std::span<std::uint8_t> buffer) noexcept
{
    return ValueOr(
        [&] {
            const FileSource file(path);
            return file.isOpen() && Fill(file, buffer);
        },
        false);
}

// The value found points into `block`, so it can be used only while the caller keeps that buffer
// alive and unchanged.
bool VerQueryValue(std::span<const std::uint8_t> block, std::string_view subBlock, const void*& value,
                   std::uint32_t& length) noexcept
{
    return ValueOr([&] { return Query(ByteView(block), subBlock, value, length); }, false);
}

std::optional<std::string> QueryVersionText(std::span<const std::uint8_t> block, std::string_view key) noexcept
{
    // A list of one key, so that single and multiple queries follow the same rules. The list has
    // one value for each key, so front() exists, and the text is moved out before the list goes
    // away.
    return ValueOr([&] { return std::move(QueryTexts(block, std::span(&key, 1)).front()); },
                   std::optional<std::string>());
}

std::vector<std::optional<std::string>> QueryVersionTexts(std::span<const std::uint8_t> block,
                                                          std::span<const std::string_view> keys)
{
    // Unlike its neighbours this function is not noexcept, so a failed allocation reaches the
    // caller.
    return QueryTexts(block, keys);
}

std::vector<VersionTranslation> QueryVersionTranslations(std::span<const std::uint8_t> block)
{
    const auto root = RootBlock(ByteView(block));
    const auto node = root ? FindVersionNode(*root, "\\VarFileInfo\\Translation") : std::nullopt;
    const auto value = node ? root->slice(node->valueOffset, node->valueEnd - node->valueOffset) : std::nullopt;
    return value ? ParseVersionTranslations(*value) : std::vector<VersionTranslation>();
}

std::vector<VersionTable> QueryVersionTables(std::span<const std::uint8_t> block)
{
    const WalkedBuffer walked = WalkBuffer(block);
    std::vector<VersionTable> tables;
    tables.reserve(walked.texts.tables.size());
    for (const VersionTableNode& table : walked.texts.tables) {
        VersionTable& made = tables.emplace_back();
        made.name = Utf16ToUtf8(walked.block, table.name.offset, table.name.units);
        made.translation = ParseVersionTableName(made.name);
    }
    return tables;
}

std::optional<std::size_t> QueryVersionTableChoice(std::span<const std::uint8_t> block)
{
    const WalkedBuffer walked = WalkBuffer(block);
    return TableOf(walked.block, walked.texts, {});
}

std::vector<VersionString> QueryVersionStrings(std::span<const std::uint8_t> block, std::string_view table)
{
    const WalkedBuffer walked = WalkBuffer(block);
    std::vector<VersionString> strings;
    const auto index = FindTable(walked.block, walked.texts, table);
    if (!index)
        return strings;
    const VersionTableNode& found = walked.texts.tables[*index];
    strings.reserve(found.stringCount);
    for (std::size_t i = found.firstString; i < found.firstString + found.stringCount; ++i) {
        const VersionStringNode& string = walked.texts.strings[i];
        VersionString& made = strings.emplace_back();
        made.keyText = string.key;
        made.valueText = string.value;
        made.key = Utf16ToUtf8(walked.block, string.key.offset, string.key.units);
        made.value = Utf16ToUtf8(walked.block, string.value.offset, string.value.units);
    }
    return strings;
}

std::optional<VersionFixedInfo> QueryVersionFixedInfo(std::span<const std::uint8_t> block) noexcept
{
    const auto found = RootBlock(ByteView(block));
    const auto root = found ? ReadVersionRoot(*found) : std::nullopt;
    const auto value = root ? found->slice(root->valueOffset, root->valueEnd - root->valueOffset) : std::nullopt;
    return value ? ParseVersionFixedInfo(*value) : std::nullopt;
}

void VersionValueViews::clearValues()
{
    size = 0;
    std::fill(values.begin(), values.end(), std::nullopt);
    resource.reset();
    block = ByteView();
    table.reset();
    texts.tables.clear();
    texts.strings.clear();
    texts.fixedInfo.reset();
    texts.translations.reset();
}

std::optional<Utf16Text> VersionValueViews::value(std::size_t ofTable, std::size_t key) const
{
    const std::size_t keys = values.size();
    if (ofTable >= texts.tables.size() || key >= keys)
        return std::nullopt;
    const auto index = texts.keyText(ofTable, key, keys);
    if (!index)
        return std::nullopt;
    return texts.texts[*index].value;
}

std::optional<VersionFixedInfo> VersionValueViews::fixedInfo() const
{
    const auto value = BytesOf(block, texts.fixedInfo);
    return value ? ParseVersionFixedInfo(*value) : std::nullopt;
}

ByteView VersionValueViews::translations() const
{
    return BytesOf(block, texts.translations).value_or(ByteView());
}

void ReadVersionValueViews(const std::string& path, const WantedKeyLists& keys, VersionValueViews& read,
                           VersionValueSink& sink, const VersionReadRequest& request) noexcept
{
    ReadViews([&] { return FileSource(path, &read.directory); }, keys, read, sink, request);
}

void ReadVersionValueViewsAt(int directory, const std::string& name, const WantedKeyLists& keys,
                             VersionValueViews& read, VersionValueSink& sink,
                             const VersionReadRequest& request) noexcept
{
    ReadViews([&] { return FileSource(directory, name); }, keys, read, sink, request);
}

} // namespace tintara
