/*
 * Finds a named section in a little-endian ELF image and returns a window on its bytes. The class
 * byte picks a set of field positions, the file header then leads to the section header table, and
 * one entry of that table leads to the names the search compares with. Reads go through ByteView,
 * so a needed field outside the file ends the lookup with no result.
 */
#include "base/version/ElfSection.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;
constexpr std::uint32_t kNoBitsSection = 8;       // SHT_NOBITS: occupies no file space
constexpr std::uint16_t kIndexInFirstHeader = 0xFFFF; // SHN_XINDEX

// Where the fields this reader needs sit, for each ELF class.
struct ElfFormat {
    bool wide;
    // Positions in the file header; the fields on the next line count from the start of one
    // section header.
    std::uint64_t tableOffsetField, entrySizeField, countField, namesIndexField;
    std::uint64_t minEntrySize, typeField, offsetField, sizeField, linkField;
};

constexpr ElfFormat kElf32{false, 0x20, 0x2E, 0x30, 0x32, 40, 4, 16, 20, 24};
constexpr ElfFormat kElf64{true, 0x28, 0x3A, 0x3C, 0x3E, 64, 4, 24, 32, 40};

struct Section {
    std::uint32_t nameOffset = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
};

struct SectionTable {
    const ElfFormat* format = nullptr;
    std::uint64_t offset = 0;
    std::uint64_t entrySize = 0;
    std::uint64_t count = 0;
    std::uint64_t namesIndex = 0;
};

// Widens the 4-byte form of the 32-bit class, so callers handle one type for both classes.
std::optional<std::uint64_t> Address(ByteView file, const ElfFormat& format, std::uint64_t offset)
{
    if (format.wide)
        return file.u64(offset);
    const auto narrow = file.u32(offset);
    return narrow ? std::optional<std::uint64_t>(*narrow) : std::nullopt;
}

std::optional<Section> ReadSection(ByteView file, const SectionTable& table, std::uint64_t index)
{
    if (index >= table.count)
        return std::nullopt;
    // The product cannot wrap: only index 0 is read before the count is cut to what the file
    // holds.
    const std::uint64_t base = table.offset + index * table.entrySize;
    const ElfFormat& format = *table.format;
    const auto name = file.u32(base);
    const auto type = file.u32(base + format.typeField);
    const auto offset = Address(file, format, base + format.offsetField);
    const auto size = Address(file, format, base + format.sizeField);
    const auto link = file.u32(base + format.linkField);
    if (!name || !type || !offset || !size || !link)
        return std::nullopt;
    return Section{*name, *type, *offset, *size, *link};
}

std::optional<SectionTable> ReadSectionTable(ByteView file)
{
    // In a file too short to have these bytes the empty optional equals neither class, so format
    // stays null.
    const ElfFormat* format = file.u8(4) == kClass64 ? &kElf64 : file.u8(4) == kClass32 ? &kElf32 : nullptr;
    if (format == nullptr || file.u8(5) != kLittleEndian)
        return std::nullopt;
    const auto offset = Address(file, *format, format->tableOffsetField);
    const auto entrySize = file.u16(format->entrySizeField);
    const auto count = file.u16(format->countField);
    const auto namesIndex = file.u16(format->namesIndexField);
    // Larger entries are accepted and stepped over by their stated size; refusing small ones also
    // rules out a division by zero below.
    if (!offset || !entrySize || !count || !namesIndex || *offset == 0 || *entrySize < format->minEntrySize)
        return std::nullopt;
    SectionTable table{format, *offset, *entrySize, *count, *namesIndex};
    // Files with very many sections keep the real count and the index of the
    // names section in the first section header.
    if (table.count == 0 || table.namesIndex == kIndexInFirstHeader) {
        // ReadSection refuses an index at or past the count, so a count of 0 is raised to let
        // entry 0 be read.
        table.count = std::max<std::uint64_t>(table.count, 1);
        const auto first = ReadSection(file, table, 0);
        if (!first)
            return std::nullopt;
        if (*count == 0)
            table.count = first->size;
        if (*namesIndex == kIndexInFirstHeader)
            table.namesIndex = first->link;
    }
    // No more headers than the file can hold.
    const std::uint64_t room = file.size() > table.offset ? (file.size() - table.offset) / table.entrySize : 0;
    // For a 1000-byte file with the table at 800 and 64-byte entries, room is 200 / 64 = 3, so a
    // claimed count of 500 becomes 3. This also bounds the search loop.
    table.count = std::min(table.count, room);
    return table;
}

bool NameEquals(ByteView names, std::uint64_t offset, std::string_view wanted)
{
    // Takes one byte more than the name so that its ending zero is compared too: ".text" does not
    // match a stored ".text2".
    const auto stored = names.slice(offset, wanted.size() + 1);
    if (!stored || stored->data()[wanted.size()] != 0)
        return false;
    return std::equal(wanted.begin(), wanted.end(), stored->data());
}

} // namespace

bool LooksLikeElf(ByteView file)
{
    return file.u32(0) == 0x464C457Fu; // "\x7F" "ELF"
}

std::optional<ByteView> FindElfSection(ByteView file, std::string_view name)
{
    const auto table = ReadSectionTable(file);
    if (!table)
        return std::nullopt;
    const auto namesSection = ReadSection(file, *table, table->namesIndex);
    if (!namesSection)
        return std::nullopt;
    const auto names = file.slice(namesSection->offset, namesSection->size);
    if (!names)
        return std::nullopt;
    for (std::uint64_t i = 0; i < table->count; ++i) {
        const auto section = ReadSection(file, *table, i);
        if (!section)
            return std::nullopt;
        // The first match decides: if its range leaves the file the result is empty, and later
        // sections of that name are not tried.
        if (section->type != kNoBitsSection && NameEquals(*names, section->nameOffset, name))
            return file.slice(section->offset, section->size);
    }
    return std::nullopt;
}

} // namespace tintara
