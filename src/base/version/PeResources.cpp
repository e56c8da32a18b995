#include "base/version/PeResources.h"

#include <algorithm>
#include <vector>

namespace tintara {
namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D; // "MZ"
constexpr std::uint64_t kPeOffsetField = 0x3C;
constexpr std::uint32_t kPeSignature = 0x00004550; // "PE\0\0"
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint64_t kCoffHeaderSize = 20;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint64_t kDataDirectorySize = 8;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint64_t kDirectoryHeaderSize = 16;
constexpr std::uint64_t kDirectoryEntrySize = 8;
constexpr std::uint64_t kDataEntrySize = 16;
constexpr std::uint32_t kHighBit = 0x80000000u;

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t rawSize = 0; // bytes of the image that the file holds
    std::uint32_t rawOffset = 0;
};

// The section table, read in one piece; each header is looked at in place
// when an address is mapped.
class SectionTable {
public:
    SectionTable(FileBytes table, std::uint64_t count) : table_(std::move(table)), count_(count) {}

    std::uint64_t size() const { return count_; }

    // The virtual size is not a bound: the loader maps the raw data whole,
    // and linkers store resources that run past the virtual size.
    Section at(std::uint64_t index) const
    {
        const ByteView header = table_.view().tail(index * kSectionHeaderSize);
        return {header.u32(12).value_or(0), header.u32(16).value_or(0), header.u32(20).value_or(0)};
    }

private:
    FileBytes table_;
    std::uint64_t count_;
};

struct PeLayout {
    SectionTable sections;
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

// The RVA of the resource directory, from an optional header of the size the
// COFF header declares.
std::optional<std::uint32_t> ResourceRva(ByteView optionalHeader)
{
    const auto countField = DirectoryCountField(optionalHeader.u16(0).value_or(0));
    if (!countField)
        return std::nullopt;
    const auto directoryCount = optionalHeader.u32(*countField);
    const auto rva = optionalHeader.u32(*countField + 4 + kResourceDirectoryIndex * kDataDirectorySize);
    if (!directoryCount || *directoryCount <= kResourceDirectoryIndex || !rva || *rva == 0)
        return std::nullopt;
    return rva;
}

// The section table holds at most 65,535 headers (a 16-bit count); those
// that the file cannot hold are not there.
std::optional<SectionTable> ReadSections(RangeReader& file, std::uint64_t tableOffset, std::uint16_t count)
{
    const std::uint64_t room = tableOffset < file.size() ? (file.size() - tableOffset) / kSectionHeaderSize : 0;
    const std::uint64_t present = std::min<std::uint64_t>(count, room);
    auto table = file.read(tableOffset, present * kSectionHeaderSize);
    if (!table)
        return std::nullopt;
    return SectionTable(std::move(*table), present);
}

std::optional<PeLayout> ReadLayout(RangeReader& file)
{
    const auto peOffsetField = file.read(kPeOffsetField, 4);
    if (!peOffsetField)
        return std::nullopt;
    const std::uint64_t peOffset = *peOffsetField->view().u32(0);
    const auto coffBytes = file.read(peOffset, 4 + kCoffHeaderSize);
    if (!coffBytes)
        return std::nullopt;
    ByteReader coff(coffBytes->view(), 0);
    const std::uint32_t signature = coff.u32();
    coff.u16(); // machine
    const std::uint16_t sectionCount = coff.u16();
    coff.skip(12); // time stamp, symbol table, symbol count
    const std::uint16_t optionalHeaderSize = coff.u16();
    if (!coff.ok() || signature != kPeSignature)
        return std::nullopt;
    const std::uint64_t optionalOffset = peOffset + 4 + kCoffHeaderSize;
    const auto optionalHeader = file.read(optionalOffset, optionalHeaderSize);
    const auto rva = optionalHeader ? ResourceRva(optionalHeader->view()) : std::nullopt;
    if (!rva)
        return std::nullopt;
    auto sections = ReadSections(file, optionalOffset + optionalHeaderSize, sectionCount);
    if (!sections)
        return std::nullopt;
    return PeLayout{std::move(*sections), *rva};
}

// The part of the file that holds the image from `rva` to the end of its
// section's raw data. Raw data cut short by the end of the file is clipped,
// not trusted.
std::optional<FileRange> MapRva(const RangeReader& file, const PeLayout& layout, std::uint32_t rva)
{
    for (std::uint64_t i = 0; i < layout.sections.size(); ++i) {
        const Section section = layout.sections.at(i);
        if (rva < section.virtualAddress || rva - section.virtualAddress >= section.rawSize)
            continue;
        const std::uint64_t delta = rva - section.virtualAddress;
        const std::uint64_t start = std::uint64_t{section.rawOffset} + delta;
        if (start >= file.size())
            return std::nullopt;
        return FileRange{start, std::min(section.rawSize - delta, file.size() - start)};
    }
    return std::nullopt;
}

// The resource directory: every offset in it counts from its start and must
// stay inside the section that holds it.
class Directory {
public:
    Directory(RangeReader& file, FileRange range) : file_(file), range_(range) {}

    std::optional<FileBytes> read(std::uint64_t offset, std::uint64_t length) const
    {
        if (offset > range_.size || length > range_.size - offset)
            return std::nullopt;
        return file_.read(range_.offset + offset, length);
    }

    std::uint64_t size() const { return range_.size; }

private:
    RangeReader& file_;
    FileRange range_;
};

struct Entry {
    std::uint32_t nameField = 0;
    std::uint32_t dataField = 0;

    // Numbered entries are compared on their 16-bit id, as the loader does,
    // whatever the field's upper bits hold.
    std::uint16_t id() const { return static_cast<std::uint16_t>(nameField); }
    bool leadsToDirectory() const { return (dataField & kHighBit) != 0; }
    std::uint32_t target() const { return dataField & ~kHighBit; }
};

// A directory's entries, read in place: the named ones first, then the
// numbered ones.
class Entries {
public:
    Entries(FileBytes bytes, std::uint64_t count, std::uint64_t namedCount)
        : bytes_(std::move(bytes)), count_(count), namedCount_(namedCount)
    {}

    std::uint64_t size() const { return count_; }
    std::uint64_t namedCount() const { return namedCount_; }

    Entry at(std::uint64_t index) const
    {
        const ByteView entry = bytes_.view().tail(index * kDirectoryEntrySize);
        return {entry.u32(0).value_or(0), entry.u32(4).value_or(0)};
    }

private:
    FileBytes bytes_;
    std::uint64_t count_;
    std::uint64_t namedCount_;
};

// The entries of the directory at `offset`: as many as its two 16-bit counts
// claim and the section can hold.
std::optional<Entries> ReadEntries(const Directory& directory, std::uint64_t offset)
{
    const auto header = directory.read(offset, kDirectoryHeaderSize);
    if (!header)
        return std::nullopt;
    const std::uint64_t namedCount = *header->view().u16(12);
    const std::uint64_t count = namedCount + *header->view().u16(14);
    const std::uint64_t first = offset + kDirectoryHeaderSize;
    const std::uint64_t room = (directory.size() - first) / kDirectoryEntrySize;
    const std::uint64_t present = std::min(count, room);
    auto bytes = directory.read(first, present * kDirectoryEntrySize);
    if (!bytes)
        return std::nullopt;
    return Entries(std::move(*bytes), present, std::min(namedCount, present));
}

bool NameEquals(const Directory& directory, const Entry& entry, const std::u16string& wanted)
{
    const std::uint64_t nameOffset = entry.nameField & ~kHighBit;
    const auto length = directory.read(nameOffset, 2);
    if (!length || *length->view().u16(0) != wanted.size())
        return false;
    const auto stored = directory.read(nameOffset + 2, 2 * wanted.size());
    return stored && StoredNameEquals(stored->view(), 0, wanted.size(), wanted);
}

// The first entry that `wanted` names: a text among the named entries, a
// number among the numbered ones.
std::optional<Entry> FindEntry(const Directory& directory, const Entries& entries, const ResourceName& wanted)
{
    const std::uint64_t from = wanted.isText() ? 0 : entries.namedCount();
    const std::uint64_t to = wanted.isText() ? entries.namedCount() : entries.size();
    for (std::uint64_t i = from; i < to; ++i) {
        const Entry entry = entries.at(i);
        if (wanted.isText() ? NameEquals(directory, entry, wanted.text) : entry.id() == wanted.id)
            return entry;
    }
    return std::nullopt;
}

// The subdirectory of a type or a name.
std::optional<std::uint32_t> FindSubdirectory(const Directory& directory, std::uint64_t offset,
                                              const ResourceName& wanted)
{
    const auto entries = ReadEntries(directory, offset);
    const auto entry = entries ? FindEntry(directory, *entries, wanted) : std::nullopt;
    if (!entry || !entry->leadsToDirectory())
        return std::nullopt;
    return entry->target();
}

// The data entry of the language Windows takes: each preferred language in
// turn, an entry of the wrong kind (a subdirectory) counting as none, then
// the first stored entry that is a data entry. Among two entries of one
// language the first stored is taken.
std::optional<std::uint32_t> FindLanguage(const Directory& directory, std::uint64_t offset, const ResourceKey& key)
{
    const auto entries = ReadEntries(directory, offset);
    if (!entries)
        return std::nullopt;
    for (const std::uint16_t language : key.languages) {
        const auto entry = FindEntry(directory, *entries, language);
        if (entry && !entry->leadsToDirectory())
            return entry->target();
    }
    for (std::uint64_t i = 0; i < entries->size(); ++i)
        if (const Entry entry = entries->at(i); !entry.leadsToDirectory())
            return entry.target();
    return std::nullopt;
}

// Walks the three fixed levels (type, name, language). The first two must
// lead to subdirectories and the last to a data entry, so a directory that
// points back at itself or an ancestor ends the walk instead of looping.
std::optional<std::uint32_t> FindDataEntry(const Directory& directory, const ResourceKey& key)
{
    const auto names = FindSubdirectory(directory, 0, key.type);
    const auto languages = names ? FindSubdirectory(directory, *names, key.name) : std::nullopt;
    return languages ? FindLanguage(directory, *languages, key) : std::nullopt;
}

} // namespace

bool LooksLikePe(ByteView head)
{
    return head.u16(0) == kDosMagic;
}

std::optional<FileRange> FindPeResource(RangeReader& file, const ResourceKey& key)
{
    const auto layout = ReadLayout(file);
    if (!layout)
        return std::nullopt;
    const auto directoryRange = MapRva(file, *layout, layout->resourceRva);
    if (!directoryRange)
        return std::nullopt;
    const Directory directory(file, *directoryRange);
    const auto dataEntry = FindDataEntry(directory, key);
    const auto entry = dataEntry ? directory.read(*dataEntry, kDataEntrySize) : std::nullopt;
    if (!entry)
        return std::nullopt;
    const std::uint32_t dataRva = *entry->view().u32(0);
    const std::uint32_t dataSize = *entry->view().u32(4);
    if (dataSize > kMaxResourceSize)
        return std::nullopt;
    const auto data = MapRva(file, *layout, dataRva);
    if (!data || dataSize > data->size)
        return std::nullopt;
    return FileRange{data->offset, dataSize};
}

} // namespace tintara
