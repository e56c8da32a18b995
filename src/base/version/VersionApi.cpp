#include "base/version/VersionApi.h"

#include "base/version/Utf16.h"
#include "base/version/VersionBlock.h"
#include "base/version/VersionKeys.h"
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
    static const ResourceKey key{kResourceTypeVersion, kVersionName, {0x0000, 0x0411, 0x0011, 0x0409}};
    return key;
}

// The buffer's size for a version block of `blockSize` bytes with these texts.
std::uint64_t BufferSize(std::uint64_t blockSize, const VersionTexts& texts)
{
    return AlignUp4(blockSize) + kTextsHeaderSize + kRecordHeaderSize * texts.count + texts.paddedUtf8Size;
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
    const auto rootLength = resource ? resource->view().u16(0) : std::nullopt;
    const auto block = rootLength ? resource->view().slice(0, *rootLength) : std::nullopt;
    if (!block || !ReadVersionRoot(*block))
        return std::nullopt;
    return block;
}

// Reads the resource's root block. The walk that collects the texts also
// finds the values of `keys` in the string table.
std::optional<PreparedBlock> Prepare(const ByteSource& source, std::span<const std::string_view> keys = {})
{
    RangeReader file(source);
    std::optional<FileBytes> resource;
    const auto block = ReadVersionBlock(file, resource);
    if (!block)
        return std::nullopt;
    return PreparedBlock{std::move(*resource), *block, CollectVersionTexts(*block, kStringTablePath, keys)};
}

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

std::uint32_t SizeOf(const ByteSource& file)
{
    const auto prepared = Prepare(file);
    // The root length is 16-bit, so the total stays far below 4 GiB.
    return prepared ? static_cast<std::uint32_t>(prepared->size()) : 0;
}

bool Fill(const ByteSource& file, std::span<std::uint8_t> buffer)
{
    const auto prepared = Prepare(file);
    if (!prepared || buffer.size() < prepared->size())
        return false;
    Write(*prepared, buffer);
    return true;
}

void ReadInto(const std::string& path, VersionInfoRead& read)
{
    const FileSource file(path);
    if (const auto prepared = file.isOpen() ? Prepare(file) : std::nullopt) {
        read.buffer.resize(static_cast<std::size_t>(prepared->size()));
        Write(*prepared, read.buffer);
    }
    read.problem = file.problem();
    if (!read.problem.empty())
        read.buffer.clear();
}

void ReadValuesInto(const std::string& path, std::span<const std::string_view> keys, VersionValuesRead& read)
{
    const FileSource file(path);
    if (auto prepared = file.isOpen() ? Prepare(file, keys) : std::nullopt) {
        read.size = static_cast<std::uint32_t>(prepared->size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (const auto index = prepared->texts.keyTexts[i])
                read.values[i] = prepared->texts.texts[*index].utf8; // a copy: keys alike share a text
    }
    read.problem = file.problem();
    if (!read.problem.empty()) {
        read.size = 0;
        std::fill(read.values.begin(), read.values.end(), std::nullopt);
    }
}

// Measures the values it is given, for callers that want no more.
class MeasuringSink final : public VersionValueSink {
public:
    std::uint64_t take(std::size_t, ByteView block, Utf16Text text) override
    {
        return Utf8Length(block, text.offset, text.units);
    }
};

// Gives each key its text and hands that to `sink`, which measures it; a
// text that several keys share is counted once.
void TakeKeyTexts(VersionValueViews& read, VersionValueSink& sink)
{
    VersionTexts& texts = read.texts;
    read.measured.assign(texts.texts.size(), 0);
    for (std::size_t i = 0; i < read.values.size(); ++i) {
        const auto index = texts.keyTexts[i];
        if (!index)
            continue;
        const VersionText& text = texts.texts[*index];
        read.values[i] = Utf16Text{text.valueOffset, text.units};
        const std::uint64_t utf8Size = sink.take(i, read.block, *read.values[i]);
        if (!read.measured[*index]) {
            read.measured[*index] = 1;
            texts.paddedUtf8Size += AlignUp4(utf8Size + 1);
        }
    }
}

// The texts other than the keys' are only measured, into storage kept from
// one file to the next; the keys' texts are measured by `sink`.
void ReadValueViewsInto(const std::string& path, const WantedKeyLists& keys, VersionValueViews& read,
                        VersionValueSink& sink)
{
    const FileSource file(path, &read.directory);
    RangeReader reader(file, &read.storage);
    std::optional<FileBytes> resource;
    const auto block = file.isOpen() ? ReadVersionBlock(reader, resource) : std::nullopt;
    read.problem = file.problem();
    if (!block || !read.problem.empty())
        return;
    VersionTexts& texts = read.texts;
    CollectVersionTexts(*block, kStringTablePath, keys, TextWork::MeasureAllButKeys, texts);
    read.block = *block;
    read.resource = std::move(resource);
    TakeKeyTexts(read, sink);
    read.size = static_cast<std::uint32_t>(BufferSize(block->size(), texts));
}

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

// The UTF-8 copy of the text value of the node at `nodeOffset`.
std::optional<ByteView> FindConvertedText(ByteView buffer, std::uint64_t textsOffset, std::uint64_t nodeOffset)
{
    const auto magic = buffer.slice(textsOffset, kTextsMagic.size());
    const auto count = buffer.u32(textsOffset + 4);
    if (!magic || !count || !std::equal(kTextsMagic.begin(), kTextsMagic.end(), magic->data()))
        return std::nullopt;
    std::uint64_t offset = textsOffset + kTextsHeaderSize;
    for (std::uint32_t i = 0; i < *count; ++i) {
        ByteReader header(buffer, offset);
        const std::uint32_t recordNode = header.u32();
        const std::uint32_t byteCount = header.u32();
        const auto text = buffer.slice(offset + kRecordHeaderSize, byteCount);
        if (!header.ok() || !text || byteCount == 0 || text->data()[byteCount - 1] != 0)
            return std::nullopt;
        if (recordNode == nodeOffset)
            return text;
        offset += kRecordHeaderSize + AlignUp4(byteCount);
    }
    return std::nullopt;
}

bool Query(ByteView buffer, std::string_view subBlock, const void*& value, std::uint32_t& length)
{
    const auto rootLength = buffer.u16(0);
    const auto block = rootLength ? buffer.slice(0, *rootLength) : std::nullopt;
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
        if (!header.ok() || !text || byteCount == 0 || text->data()[byteCount - 1] != 0)
            return;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i] && nodes[i]->isText() && nodes[i]->offset == recordNode && !values[i]) {
                const char* begin = reinterpret_cast<const char*>(text->data());
                values[i] = std::string(begin, std::find(begin, begin + byteCount, '\0'));
            }
        }
        offset += kRecordHeaderSize + AlignUp4(byteCount);
    }
}

// What QueryText gives for each key, in one walk over the string table.
std::vector<std::optional<std::string>> QueryTexts(std::span<const std::uint8_t> bytes,
                                                   std::span<const std::string_view> keys)
{
    std::vector<std::optional<std::string>> values(keys.size());
    const ByteView buffer(bytes);
    const auto rootLength = buffer.u16(0);
    const auto block = rootLength ? buffer.slice(0, *rootLength) : std::nullopt;
    if (!block)
        return values;
    const auto nodes = FindVersionChildren(*block, kStringTableNode, keys);
    FillConvertedTexts(buffer, AlignUp4(block->size()), nodes, values);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!IsSingleVersionKey(keys[i]) || (nodes[i] && !nodes[i]->isText()))
            values[i] = QueryText(bytes, keys[i]); // a key that is a path, or a value that is not text
    return values;
}

// Reads a file's values for the keys `keysOf` gives (which may allocate);
// see ReadVersionValueViews.
template <typename KeysOf>
void ReadViews(KeysOf keysOf, const std::string& path, VersionValueViews& read, VersionValueSink& sink) noexcept
{
    try {
        read.clearValues();
        read.problem.clear();
        read.problem.reserve(kProblemRoom);
        const WantedKeyLists& keys = keysOf();
        read.values.resize(keys.keys.size());
        ReadValueViewsInto(path, keys, read, sink);
    } catch (...) {
        // Only an exhausted allocation gets here; see ReadVersionInfo.
        read.clearValues();
        const char* message = std::strerror(ENOMEM);
        read.problem.assign(message, std::min(std::strlen(message), read.problem.capacity()));
    }
}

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

std::uint32_t GetFileVersionInfoSizeFromBytes(std::span<const std::uint8_t> file) noexcept
{
    return GetFileVersionInfoSize(MemorySource(file));
}

bool GetFileVersionInfoFromBytes(std::span<const std::uint8_t> file, std::span<std::uint8_t> buffer) noexcept
{
    return GetFileVersionInfo(MemorySource(file), buffer);
}

std::uint32_t GetFileVersionInfoSize(const std::string& path) noexcept
{
    return ValueOr(
        [&] {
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

bool VerQueryValue(std::span<const std::uint8_t> block, std::string_view subBlock, const void*& value,
                   std::uint32_t& length) noexcept
{
    return ValueOr([&] { return Query(ByteView(block), subBlock, value, length); }, false);
}

std::optional<std::string> QueryVersionText(std::span<const std::uint8_t> block, std::string_view key) noexcept
{
    return ValueOr([&] { return std::move(QueryTexts(block, std::span(&key, 1)).front()); },
                   std::optional<std::string>());
}

std::vector<std::optional<std::string>> QueryVersionTexts(std::span<const std::uint8_t> block,
                                                          std::span<const std::string_view> keys)
{
    return QueryTexts(block, keys);
}

VersionInfoRead ReadVersionInfo(const std::string& path) noexcept
{
    VersionInfoRead read;
    try {
        read.problem.reserve(kProblemRoom);
        ReadInto(path, read);
    } catch (...) {
        // Only an exhausted allocation gets here. The message goes into the
        // room reserved for it, so saying so needs no memory.
        std::vector<std::uint8_t>().swap(read.buffer);
        const char* message = std::strerror(ENOMEM);
        read.problem.assign(message, std::min(std::strlen(message), read.problem.capacity()));
    }
    return read;
}

VersionValuesRead ReadVersionValues(const std::string& path, std::span<const std::string_view> keys) noexcept
{
    VersionValuesRead read;
    try {
        read.problem.reserve(kProblemRoom);
        read.values.resize(keys.size());
        ReadValuesInto(path, keys, read);
    } catch (...) {
        // Only an exhausted allocation gets here; see ReadVersionInfo.
        read.size = 0;
        std::fill(read.values.begin(), read.values.end(), std::nullopt);
        const char* message = std::strerror(ENOMEM);
        read.problem.assign(message, std::min(std::strlen(message), read.problem.capacity()));
    }
    return read;
}

void VersionValueViews::clearValues()
{
    size = 0;
    std::fill(values.begin(), values.end(), std::nullopt);
    resource.reset();
    block = ByteView();
}

void ReadVersionValueViews(const std::string& path, const WantedKeyLists& keys, VersionValueViews& read,
                           VersionValueSink& sink) noexcept
{
    ReadViews([&]() -> const WantedKeyLists& { return keys; }, path, read, sink);
}

void ReadVersionValueViews(const std::string& path, std::span<const std::string_view> keys, VersionValueViews& read,
                           VersionValueSink& sink) noexcept
{
    // The lists are kept with the walk's storage, made again only when the
    // keys change.
    const auto listsOf = [&]() -> const WantedKeyLists& {
        read.texts.lists.makeFor(keys);
        return read.texts.lists;
    };
    ReadViews(listsOf, path, read, sink);
}

void ReadVersionValueViews(const std::string& path, std::span<const std::string_view> keys,
                           VersionValueViews& read) noexcept
{
    MeasuringSink sink;
    ReadVersionValueViews(path, keys, read, sink);
}

} // namespace tintara
