#include "base/version/resources/ElfSection.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;
constexpr std::uint32_t kNoBitsSection = 8;           // SHT_NOBITS: occupies no file space
constexpr std::uint16_t kIndexInFirstHeader = 0xFFFF; // SHN_XINDEX

// Where the fields this reader needs sit, for each ELF class.
struct ElfFormat {
    bool wide;
    std::uint64_t headerSize, tableOffsetField, entrySizeField, countField, namesIndexField;
    std::uint64_t entrySize, typeField, offsetField, sizeField, linkField;
};

constexpr ElfFormat kElf32{false, 52, 0x20, 0x2E, 0x30, 0x32, 40, 4, 16, 20, 24};
constexpr ElfFormat kElf64{true, 64, 0x28, 0x3A, 0x3C, 0x3E, 64, 4, 24, 32, 40};

struct Section {
    std::uint32_t nameOffset = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
};

std::optional<std::uint64_t> Address(ByteView bytes, const ElfFormat& format, std::uint64_t offset)
{
    if (format.wide)
        return bytes.u64(offset);
    const auto narrow = bytes.u32(offset);
    return narrow ? std::optional<std::uint64_t>(*narrow) : std::nullopt;
}

// The section header at `base` in `bytes`.
std::optional<Section> ParseSection(ByteView bytes, const ElfFormat& format, std::uint64_t base)
{
    const auto name = bytes.u32(base);
    const auto type = bytes.u32(base + format.typeField);
    const auto offset = Address(bytes, format, base + format.offsetField);
    const auto size = Address(bytes, format, base + format.sizeField);
    const auto link = bytes.u32(base + format.linkField);
    if (!name || !type || !offset || !size || !link)
        return std::nullopt;
    return Section{*name, *type, *offset, *size, *link};
}

struct SectionTable {
    const ElfFormat* format = nullptr;
    std::uint64_t offset = 0;
    std::uint64_t count = 0;
    std::uint64_t namesIndex = 0;
};

std::optional<SectionTable> ReadSectionTable(RangeReader& file)
{
    const auto ident = file.read(0, 6);
    if (!ident)
        return std::nullopt;
    const ElfFormat* format = ident->view().u8(4) == kClass64 ? &kElf64
        : ident->view().u8(4) == kClass32                     ? &kElf32
                                                              : nullptr;
    if (format == nullptr || ident->view().u8(5) != kLittleEndian)
        return std::nullopt;
    const auto header = file.read(0, format->headerSize);
    if (!header)
        return std::nullopt;
    const auto offset = Address(header->view(), *format, format->tableOffsetField);
    const auto entrySize = header->view().u16(format->entrySizeField);
    const auto count = header->view().u16(format->countField);
    const auto namesIndex = header->view().u16(format->namesIndexField);
    if (!offset || *offset == 0 || entrySize != format->entrySize)
        return std::nullopt;
    SectionTable table{format, *offset, *count, *namesIndex};
    // Files with very many sections keep the real count and the index of the
    // names section in the first section header.
    if (*count == 0 || *namesIndex == kIndexInFirstHeader) {
        const auto firstBytes = file.read(table.offset, format->entrySize);
        const auto first = firstBytes ? ParseSection(firstBytes->view(), *format, 0) : std::nullopt;
        if (!first)
            return std::nullopt;
        if (*count == 0)
            table.count = first->size;
        if (*namesIndex == kIndexInFirstHeader)
            table.namesIndex = first->link;
    }
    // No more headers than can be real, nor than the file can hold.
    const std::uint64_t room = file.size() > table.offset ? (file.size() - table.offset) / format->entrySize : 0;
    table.count = std::min({table.count, room, kMaxElfSections});
    return table;
}

bool NameEquals(ByteView names, std::uint64_t offset, std::string_view wanted)
{
    const auto stored = names.slice(offset, wanted.size() + 1);
    if (!stored || stored->data()[wanted.size()] != 0)
        return false;
    return std::equal(wanted.begin(), wanted.end(), stored->data());
}

bool InsideFile(const RangeReader& file, const Section& section)
{
    return section.offset <= file.size() && section.size <= file.size() - section.offset;
}

} // namespace

bool LooksLikeElf(ByteView head)
{
    return head.u32(0) == 0x464C457Fu; // "\x7F" "ELF"
}

std::optional<FileRange> FindElfSection(RangeReader& file, std::string_view name)
{
    const auto table = ReadSectionTable(file);
    if (!table || table->namesIndex >= table->count)
        return std::nullopt;
    const ElfFormat& format = *table->format;
    const auto headers = file.read(table->offset, table->count * format.entrySize);
    if (!headers)
        return std::nullopt;
    const auto namesSection = ParseSection(headers->view(), format, table->namesIndex * format.entrySize);
    if (!namesSection || !InsideFile(file, *namesSection) || namesSection->size > kMaxElfSectionNamesSize)
        return std::nullopt;
    const auto names = file.read(namesSection->offset, namesSection->size);
    if (!names)
        return std::nullopt;
    for (std::uint64_t i = 0; i < table->count; ++i) {
        const auto section = ParseSection(headers->view(), format, i * format.entrySize);
        if (!section)
            return std::nullopt;
        if (section->type != kNoBitsSection && NameEquals(names->view(), section->nameOffset, name))
            return InsideFile(file, *section) ? std::optional<FileRange>({section->offset, section->size})
                                              : std::nullopt;
    }
    return std::nullopt;
}

} // namespace tintara
