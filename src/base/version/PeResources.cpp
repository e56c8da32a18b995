#include "base/version/PeResources.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D;          // "MZ"
constexpr std::uint64_t kPeOffsetField = 0x3C;
constexpr std::uint32_t kPeSignature = 0x00004550;   // "PE\0\0"
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint64_t kCoffHeaderSize = 20;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint64_t kDataDirectorySize = 8;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint64_t kDirectoryHeaderSize = 16;
constexpr std::uint64_t kDirectoryEntrySize = 8;
constexpr std::uint32_t kHighBit = 0x80000000u;

struct PeLayout {
    std::uint64_t sectionTable = 0;
    std::uint16_t sectionCount = 0;
    std::uint32_t resourceRva = 0;
};

// Offset of NumberOfRvaAndSizes inside the optional header; the data
// directories follow it directly.
std::optional<std::uint64_t> DirectoryCountField(std::uint16_t magic)
{
    if (magic == kMagicPe32)
        return 92;
    if (magic == kMagicPe32Plus)
        return 108;
    return std::nullopt;
}

std::optional<PeLayout> ReadLayout(ByteView file)
{
    const auto peOffset = file.u32(kPeOffsetField);
    if (!peOffset)
        return std::nullopt;
    ByteReader coff(file, *peOffset);
    const std::uint32_t signature = coff.u32();
    coff.u16(); // machine
    const std::uint16_t sectionCount = coff.u16();
    coff.skip(12); // time stamp, symbol table, symbol count
    const std::uint16_t optionalHeaderSize = coff.u16();
    coff.u16(); // characteristics
    if (!coff.ok() || signature != kPeSignature)
        return std::nullopt;

    const std::uint64_t optionalHeader = *peOffset + 4 + kCoffHeaderSize;
    const auto countField = DirectoryCountField(file.u16(optionalHeader).value_or(0));
    if (!countField)
        return std::nullopt;
    const auto directoryCount = file.u32(optionalHeader + *countField);
    const std::uint64_t entry = *countField + 4 + kResourceDirectoryIndex * kDataDirectorySize;
    // The resource entry must exist and lie inside the declared optional header.
    if (!directoryCount || *directoryCount <= kResourceDirectoryIndex || entry + kDataDirectorySize > optionalHeaderSize)
        return std::nullopt;
    const auto rva = file.u32(optionalHeader + entry);
    if (!rva || *rva == 0)
        return std::nullopt;
    return PeLayout{optionalHeader + optionalHeaderSize, sectionCount, *rva};
}

// The file bytes that hold the image from `rva` to the end of its section.
// Raw data cut short by the end of the file is clipped, not trusted.
std::optional<ByteView> MapRva(ByteView file, const PeLayout& layout, std::uint32_t rva)
{
    for (std::uint64_t i = 0; i < layout.sectionCount; ++i) {
        ByteReader header(file, layout.sectionTable + i * kSectionHeaderSize + 8);
        const std::uint32_t virtualSize = header.u32();
        const std::uint32_t virtualAddress = header.u32();
        const std::uint32_t rawSize = header.u32();
        const std::uint32_t rawOffset = header.u32();
        if (!header.ok())
            return std::nullopt;
        const std::uint64_t mapped = virtualSize != 0 ? std::min(virtualSize, rawSize) : rawSize;
        if (rva < virtualAddress || rva - virtualAddress >= mapped)
            continue;
        const std::uint64_t delta = rva - virtualAddress;
        const std::uint64_t start = std::uint64_t{rawOffset} + delta;
        if (start >= file.size())
            return std::nullopt;
        return file.tail(start).slice(0, std::min(mapped - delta, file.size() - start));
    }
    return std::nullopt;
}

bool EntryMatches(ByteView directory, std::uint32_t nameField, const ResourceName& wanted)
{
    const bool isNamed = (nameField & kHighBit) != 0;
    if (!wanted.isText())
        return !isNamed && nameField == wanted.id;
    if (!isNamed)
        return false;
    const std::uint64_t nameOffset = nameField & ~kHighBit;
    const auto length = directory.u16(nameOffset);
    return length && StoredNameEquals(directory, nameOffset + 2, *length, wanted.text);
}

// The data field of the first entry of the directory at `offset` that matches
// `wanted`, or of its first entry when nothing particular is wanted.
std::optional<std::uint32_t> FindEntry(ByteView directory, std::uint64_t offset, const ResourceName* wanted)
{
    ByteReader header(directory, offset + 12);
    const std::uint64_t count = std::uint64_t{header.u16()} + header.u16();
    if (!header.ok())
        return std::nullopt;
    for (std::uint64_t i = 0; i < count; ++i) {
        ByteReader entry(directory, offset + kDirectoryHeaderSize + i * kDirectoryEntrySize);
        const std::uint32_t nameField = entry.u32();
        const std::uint32_t dataField = entry.u32();
        if (!entry.ok())
            return std::nullopt;
        if (wanted == nullptr || EntryMatches(directory, nameField, *wanted))
            return dataField;
    }
    return std::nullopt;
}

// Walks the three fixed levels (type, name, language). The first two must
// lead to subdirectories and the last to a data entry, so a directory that
// points back at itself or an ancestor ends the walk instead of looping.
std::optional<std::uint32_t> FindDataEntry(ByteView directory, const ResourceKey& key)
{
    std::optional<ResourceName> language;
    if (key.language)
        language = ResourceName(*key.language);
    const ResourceName* levels[] = {&key.type, &key.name, language ? &*language : nullptr};
    std::uint64_t offset = 0;
    for (std::size_t level = 0; level < 3; ++level) {
        const auto field = FindEntry(directory, offset, levels[level]);
        if (!field)
            return std::nullopt;
        const bool isDirectory = (*field & kHighBit) != 0;
        if (isDirectory != (level < 2))
            return std::nullopt;
        offset = *field & ~kHighBit;
    }
    return static_cast<std::uint32_t>(offset);
}

} // namespace

bool LooksLikePe(ByteView file)
{
    return file.u16(0) == kDosMagic;
}

std::optional<ByteView> FindPeResource(ByteView file, const ResourceKey& key)
{
    const auto layout = ReadLayout(file);
    if (!layout)
        return std::nullopt;
    const auto directory = MapRva(file, *layout, layout->resourceRva);
    if (!directory)
        return std::nullopt;
    const auto dataEntry = FindDataEntry(*directory, key);
    if (!dataEntry)
        return std::nullopt;
    ByteReader entry(*directory, *dataEntry);
    const std::uint32_t dataRva = entry.u32();
    const std::uint32_t dataSize = entry.u32();
    if (!entry.ok() || dataSize > kMaxResourceSize)
        return std::nullopt;
    const auto data = MapRva(file, *layout, dataRva);
    return data ? data->slice(0, dataSize) : std::nullopt;
}

} // namespace tintara
