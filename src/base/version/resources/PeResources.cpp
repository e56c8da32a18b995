#include "base/version/resources/PeResources.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D; // "MZ"
constexpr std::uint64_t kPeOffsetField = 0x3C;
constexpr std::uint32_t kPeSignature = 0x00004550; // "PE\0\0"
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint64_t kSignatureSize = 4;
constexpr std::uint64_t kCoffHeaderSize = 20;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint64_t kDataDirectorySize = 8;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint64_t kDirectoryHeaderSize = 16;
constexpr std::uint64_t kDirectoryEntrySize = 8;
constexpr std::uint64_t kDataEntrySize = 16;
constexpr std::uint32_t kHighBit = 0x80000000u;

// Fields of the COFF header, counted from the signature before it.
constexpr std::uint64_t kSectionCountField = kSignatureSize + 2;
constexpr std::uint64_t kOptionalHeaderSizeField = kSignatureSize + 16;

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint64_t extent = 0; // bytes of the image from virtualAddress that the section holds
    std::uint32_t rawOffset = 0;

    // (An address below the section wraps around to far above its extent.)
    bool holds(std::uint32_t rva) const { return std::uint64_t{rva} - virtualAddress < extent; }
    std::uint64_t end() const { return std::uint64_t{virtualAddress} + extent; }
};

// What a section holds of the image, as the loader maps it: its raw data, but
// no further than its virtual size rounded up to the section alignment, the
// place where the next section may begin. Linkers store resources a few bytes
// past the virtual size, which the rounding keeps; a section whose raw data
// runs on past its rounded size does not hold the sections after it. A
// virtual size of 0 is read as the raw size, as the loader reads it.
std::uint64_t Extent(std::uint32_t virtualSize, std::uint32_t rawSize, std::uint32_t alignment)
{
    if (virtualSize == 0)
        return rawSize;
    const std::uint64_t step = alignment != 0 ? alignment : 1;
    const std::uint64_t rounded = (std::uint64_t{virtualSize} + step - 1) / step * step;
    return std::min<std::uint64_t>(rawSize, rounded);
}

// The fields of a whole section header that map addresses.
Section SectionAt(ByteView header, std::uint32_t alignment)
{
    const std::uint64_t extent = Extent(header.u32(8).value_or(0), header.u32(16).value_or(0), alignment);
    return {header.u32(12).value_or(0), extent, header.u32(20).value_or(0)};
}

// The section table, read in one piece and held: the directory walk between
// two address lookups reads other ranges of the file. Each header is looked
// at in place.
class SectionTable {
public:
    SectionTable(FileBytes table, std::uint32_t alignment) : table_(std::move(table)), alignment_(alignment) {}

    // The first section that holds `rva`; one that holds nothing when none
    // does.
    //
    // The resource data mostly lies in the section of the directory, so the
    // section found last is tried first when it is sure to be the first to
    // hold the address (see remember).
    Section find(std::uint32_t rva)
    {
        if (remembered_.holds(rva))
            return remembered_;
        std::uint64_t reach = 0; // where the sections before the one looked at end, at the most
        const ByteView table = table_.view();
        for (std::uint64_t at = 0; table.contains(at, kSectionHeaderSize); at += kSectionHeaderSize) {
            const Section section = SectionAt(ByteView(table.data() + at, kSectionHeaderSize), alignment_);
            if (section.holds(rva))
                return remember(section, reach);
            reach = std::max(reach, section.end());
        }
        return {};
    }

private:
    // A section is kept only when no section before it reaches its start
    // (`reach`): then it is the first to hold any address of its own, and
    // trying it first finds what the whole scan would.
    Section remember(Section section, std::uint64_t reach)
    {
        if (reach <= section.virtualAddress)
            remembered_ = section;
        return section;
    }

    FileBytes table_; // whole headers only
    std::uint32_t alignment_;
    Section remembered_; // none at first
};

struct PeLayout {
    SectionTable sections;
    std::uint32_t resourceRva = 0;
};

// SectionAlignment, at the same place in both kinds of optional header.
constexpr std::uint64_t kSectionAlignmentField = 32;

struct CoffHeader {
    std::uint16_t sectionCount = 0;
    std::uint16_t optionalHeaderSize = 0;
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

// The signature and the COFF header at `peOffset`.
std::optional<CoffHeader> ReadCoffHeader(RangeReader& file, std::uint64_t peOffset)
{
    const auto bytes = file.peek(peOffset, kSignatureSize + kCoffHeaderSize);
    if (!bytes || bytes->u32(0) != kPeSignature)
        return std::nullopt;
    return CoffHeader{bytes->u16(kSectionCountField).value_or(0), bytes->u16(kOptionalHeaderSizeField).value_or(0)};
}

// The section table holds at most 65,535 headers (a 16-bit count); those
// that the file cannot hold are not there.
std::optional<SectionTable> ReadSections(RangeReader& file, std::uint64_t tableOffset, std::uint16_t count,
                                         std::uint32_t alignment)
{
    const std::uint64_t room = tableOffset < file.size() ? (file.size() - tableOffset) / kSectionHeaderSize : 0;
    const std::uint64_t present = std::min<std::uint64_t>(count, room);
    auto table = file.read(tableOffset, present * kSectionHeaderSize);
    if (!table)
        return std::nullopt;
    return SectionTable(std::move(*table), alignment);
}

std::optional<PeLayout> ReadLayout(RangeReader& file)
{
    const auto peOffsetField = file.peek(kPeOffsetField, 4);
    if (!peOffsetField)
        return std::nullopt;
    const std::uint64_t peOffset = peOffsetField->u32(0).value_or(0);
    const auto coff = ReadCoffHeader(file, peOffset);
    if (!coff)
        return std::nullopt;
    const std::uint64_t optionalOffset = peOffset + kSignatureSize + kCoffHeaderSize;
    const auto optionalHeader = file.peek(optionalOffset, coff->optionalHeaderSize);
    const auto rva = optionalHeader ? ResourceRva(*optionalHeader) : std::nullopt;
    if (!rva)
        return std::nullopt;
    const std::uint32_t alignment = optionalHeader->u32(kSectionAlignmentField).value_or(0);
    auto sections = ReadSections(file, optionalOffset + coff->optionalHeaderSize, coff->sectionCount, alignment);
    if (!sections)
        return std::nullopt;
    return PeLayout{std::move(*sections), *rva};
}

// The part of the file that holds the image from `rva` to the end of what its
// section holds. Raw data cut short by the end of the file is clipped, not
// trusted.
std::optional<FileRange> MapRva(std::uint64_t fileSize, SectionTable& sections, std::uint32_t rva)
{
    const Section section = sections.find(rva);
    if (!section.holds(rva))
        return std::nullopt;
    const std::uint64_t delta = rva - section.virtualAddress;
    const std::uint64_t start = std::uint64_t{section.rawOffset} + delta;
    if (start >= fileSize)
        return std::nullopt;
    return FileRange{start, std::min(section.extent - delta, fileSize - start)};
}

// The resource directory: every offset in it counts from its start and must
// stay inside the section that holds it.
class Directory {
public:
    Directory(RangeReader& file, FileRange range) : file_(file), range_(range) {}

    // Bytes looked at once: valid until the next read or peek of the file.
    std::optional<ByteView> peek(std::uint64_t offset, std::uint64_t length) const
    {
        if (!holds(offset, length))
            return std::nullopt;
        return file_.peek(range_.offset + offset, length);
    }

    // Bytes that must stay valid while other ranges are read.
    std::optional<FileBytes> read(std::uint64_t offset, std::uint64_t length) const
    {
        if (!holds(offset, length))
            return std::nullopt;
        return file_.read(range_.offset + offset, length);
    }

    std::uint64_t size() const { return range_.size; }

private:
    bool holds(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= range_.size && length <= range_.size - offset;
    }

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

// Where a directory's entries lie, the named ones first, then the numbered
// ones: as many as its two 16-bit counts claim and the section can hold.
struct EntryList {
    std::uint64_t first = 0; // offset of the first entry in the directory
    std::uint64_t count = 0;
    std::uint64_t namedCount = 0;

    std::uint64_t byteCount() const { return count * kDirectoryEntrySize; }
};

std::optional<EntryList> ReadEntryList(const Directory& directory, std::uint64_t offset)
{
    const auto header = directory.peek(offset, kDirectoryHeaderSize);
    if (!header)
        return std::nullopt;
    const std::uint64_t namedCount = header->u16(12).value_or(0);
    const std::uint64_t count = namedCount + header->u16(14).value_or(0);
    const std::uint64_t first = offset + kDirectoryHeaderSize;
    const std::uint64_t room = (directory.size() - first) / kDirectoryEntrySize;
    const std::uint64_t present = std::min(count, room);
    return EntryList{first, present, std::min(namedCount, present)};
}

// The entry at `index` of entries read in place.
Entry EntryAt(ByteView entries, std::uint64_t index)
{
    const auto entry = entries.slice(index * kDirectoryEntrySize, kDirectoryEntrySize);
    return entry ? Entry{entry->u32(0).value_or(0), entry->u32(4).value_or(0)} : Entry{};
}

// The first numbered entry with the id `wanted`.
std::optional<Entry> FindNumbered(ByteView entries, const EntryList& list, std::uint16_t wanted)
{
    for (std::uint64_t i = list.namedCount; i < list.count; ++i)
        if (const Entry entry = EntryAt(entries, i); entry.id() == wanted)
            return entry;
    return std::nullopt;
}

bool NameEquals(const Directory& directory, const Entry& entry, const std::u16string& wanted)
{
    const std::uint64_t nameOffset = entry.nameField & ~kHighBit;
    const auto length = directory.peek(nameOffset, 2);
    if (!length || length->u16(0) != wanted.size())
        return false;
    const auto stored = directory.peek(nameOffset + 2, 2 * wanted.size());
    return stored && StoredNameEquals(*stored, 0, wanted.size(), wanted);
}

// The first named entry whose name is `wanted`. Each name read may replace
// the block the entries came from, so they are held.
std::optional<Entry> FindNamed(const Directory& directory, const EntryList& list, const std::u16string& wanted)
{
    const auto entries = directory.read(list.first, list.byteCount());
    if (!entries)
        return std::nullopt;
    for (std::uint64_t i = 0; i < list.namedCount; ++i)
        if (const Entry entry = EntryAt(entries->view(), i); NameEquals(directory, entry, wanted))
            return entry;
    return std::nullopt;
}

// The subdirectory of a type or a name: the first entry that `wanted` names,
// a text among the named entries, a number among the numbered ones.
std::optional<std::uint32_t> FindSubdirectory(const Directory& directory, std::uint64_t offset,
                                              const ResourceName& wanted)
{
    const auto list = ReadEntryList(directory, offset);
    if (!list)
        return std::nullopt;
    std::optional<Entry> entry;
    if (wanted.isText()) {
        entry = FindNamed(directory, *list, wanted.text);
    } else if (const auto entries = directory.peek(list->first, list->byteCount())) {
        entry = FindNumbered(*entries, *list, wanted.id);
    }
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
    const auto list = ReadEntryList(directory, offset);
    const auto entries = list ? directory.peek(list->first, list->byteCount()) : std::nullopt;
    if (!entries)
        return std::nullopt;
    for (const std::uint16_t language : key.languages) {
        const auto entry = FindNumbered(*entries, *list, language);
        if (entry && !entry->leadsToDirectory())
            return entry->target();
    }
    for (std::uint64_t i = 0; i < list->count; ++i)
        if (const Entry entry = EntryAt(*entries, i); !entry.leadsToDirectory())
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
    auto layout = ReadLayout(file);
    if (!layout)
        return std::nullopt;
    const auto directoryRange = MapRva(file.size(), layout->sections, layout->resourceRva);
    if (!directoryRange)
        return std::nullopt;
    const Directory directory(file, *directoryRange);
    const auto dataEntry = FindDataEntry(directory, key);
    const auto entry = dataEntry ? directory.peek(*dataEntry, kDataEntrySize) : std::nullopt;
    if (!entry)
        return std::nullopt;
    const std::uint32_t dataRva = entry->u32(0).value_or(0);
    const std::uint32_t dataSize = entry->u32(4).value_or(0);
    if (dataSize > kMaxResourceSize)
        return std::nullopt;
    const auto data = MapRva(file.size(), layout->sections, dataRva);
    if (!data || dataSize > data->size)
        return std::nullopt;
    return FileRange{data->offset, dataSize};
}

} // namespace tintara
