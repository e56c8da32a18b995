/*
 * Finds a section of an ELF file by name and returns the part of the file it fills. FindElfSection
 * first has ReadSectionTable settle the class, the byte order and the place and length of the
 * header table. It then reads the table and the section names in one piece each and parses the
 * headers from memory in stored order. The class picks an ElfFormat, which tells the shared
 * parsing code where fields sit, and Fields applies the byte order. Damaged or truncated input
 * ends as an empty optional.
 */
#include "base/version/resources/ElfSection.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1; // ELFDATA2LSB
constexpr std::uint8_t kBigEndian = 2;    // ELFDATA2MSB
// SHT_PROGBITS: bytes the file holds. A header of another type named like
// the section (SHT_NULL, SHT_NOBITS, ...) holds none of it.
constexpr std::uint32_t kProgramBitsSection = 1;
constexpr std::uint16_t kIndexInFirstHeader = 0xFFFF; // SHN_XINDEX

// Where the fields this reader needs sit, for each ELF class.
struct ElfFormat {
    // True when offsets and sizes take 64 bits; Address chooses its read by this.
    bool wide;
    // The fields here count from the start of the file, those on the next line from the start of a
    // section header. The name offset needs no entry, as it comes first in both classes.
    std::uint64_t headerSize, tableOffsetField, entrySizeField, countField, namesIndexField;
    std::uint64_t entrySize, typeField, offsetField, sizeField, linkField;
};

constexpr ElfFormat kElf32{false, 52, 0x20, 0x2E, 0x30, 0x32, 40, 4, 16, 20, 24};
constexpr ElfFormat kElf64{true, 64, 0x28, 0x3A, 0x3C, 0x3E, 64, 4, 24, 32, 40};

// The file's headers in its own byte order (the .res stream inside is
// little-endian either way).
class Fields {
public:
    Fields(ByteView bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    std::optional<std::uint16_t> u16(std::uint64_t offset) const { return read<std::uint16_t>(offset); }
    std::optional<std::uint32_t> u32(std::uint64_t offset) const { return read<std::uint32_t>(offset); }
    std::optional<std::uint64_t> u64(std::uint64_t offset) const { return read<std::uint64_t>(offset); }

private:
    template <typename T>
    std::optional<T> read(std::uint64_t offset) const
    {
        // The slice bounds the read: a field that runs past the bytes has no value.
        const auto field = bytes_.slice(offset, sizeof(T));
        if (!field)
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Takes the most significant byte first. Little-endian 34 12 is read from index 1,
            // then 0, and gives 0x1234; big-endian 12 34 gives the same from index 0, then 1.
            const std::size_t at = bigEndian_ ? i : sizeof(T) - 1 - i;
            value = (value << 8) | field->data()[at];
        }
        return static_cast<T>(value);
    }

    ByteView bytes_;
    bool bigEndian_;
};

struct Section {
    std::uint32_t nameOffset = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
};

// Reads an offset or size in the width of the class and widens it to 64 bits, so that the callers
// need no case for either.
std::optional<std::uint64_t> Address(const Fields& bytes, const ElfFormat& format, std::uint64_t offset)
{
    if (format.wide)
        return bytes.u64(offset);
    const auto narrow = bytes.u32(offset);
    return narrow ? std::optional<std::uint64_t>(*narrow) : std::nullopt;
}

// The section header at `base` in `bytes`.
std::optional<Section> ParseSection(const Fields& bytes, const ElfFormat& format, std::uint64_t base)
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

// `format` points to one of the two constants above and needs no owner. `namesIndex` is as the
// file states it, so it must be compared with `count` before use.
struct SectionTable {
    const ElfFormat* format = nullptr;
    bool bigEndian = false;
    std::uint64_t offset = 0;
    std::uint64_t count = 0;
    std::uint64_t namesIndex = 0;
};

std::optional<SectionTable> ReadSectionTable(RangeReader& file)
{
    // The class decides how long the file header is, so these bytes are read before the rest.
    const auto ident = file.read(0, 6);
    if (!ident)
        return std::nullopt;
    const ElfFormat* format = ident->view().u8(4) == kClass64 ? &kElf64
        : ident->view().u8(4) == kClass32                     ? &kElf32
                                                              : nullptr;
    const std::uint8_t order = ident->view().u8(5).value_or(0); // always there: six bytes were read
    if (format == nullptr || (order != kLittleEndian && order != kBigEndian))
        return std::nullopt;
    const bool bigEndian = order == kBigEndian;
    const auto header = file.read(0, format->headerSize);
    if (!header)
        return std::nullopt;
    const Fields fields(header->view(), bigEndian);
    const auto offset = Address(fields, *format, format->tableOffsetField);
    const auto entrySize = fields.u16(format->entrySizeField);
    const auto count = fields.u16(format->countField);
    const auto namesIndex = fields.u16(format->namesIndexField);
    // An offset of 0 means that there is no section table. The count and names index need no test:
    // the last of these fields ends at byte 52 or 64, just where the header read above ends.
    if (!offset || *offset == 0 || entrySize != format->entrySize)
        return std::nullopt;
    SectionTable table{format, bigEndian, *offset, *count, *namesIndex};
    // Files with very many sections keep the real count and the index of the
    // names section in the first section header.
    if (*count == 0 || *namesIndex == kIndexInFirstHeader) {
        // This header is read even when the count is 0, since that is the case in which it holds
        // the count.
        const auto firstBytes = file.read(table.offset, format->entrySize);
        const auto first = firstBytes ? ParseSection(Fields(firstBytes->view(), bigEndian), *format, 0) : std::nullopt;
        if (!first)
            return std::nullopt;
        if (*count == 0)
            table.count = first->size;
        if (*namesIndex == kIndexInFirstHeader)
            table.namesIndex = first->link;
    }
    // No more headers than can be real, nor than the file can hold.
    const std::uint64_t room = file.size() > table.offset ? (file.size() - table.offset) / format->entrySize : 0;
    // With 1,000 bytes after the table offset and 40-byte headers the room is 25, so a claimed
    // count of 300 becomes 25. The cap also keeps the later product of count and entry size at 4
    // MiB or less, far from overflow.
    table.count = std::min({table.count, room, kMaxElfSections});
    return table;
}

// The terminating zero is compared too, so ".tinra_res2" does not pass for ".tinra_res".
bool NameEquals(ByteView names, std::uint64_t offset, std::string_view wanted)
{
    const auto stored = names.slice(offset, wanted.size() + 1);
    if (!stored || stored->data()[wanted.size()] != 0)
        return false;
    return std::equal(wanted.begin(), wanted.end(), stored->data());
}

bool InsideFile(const RangeReader& file, const Section& section)
{
    // Subtracting after the first test avoids a sum that could wrap: offset 100 with size 2^64 -
    // 50 would add up to 50 and seem to fit.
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
    // This also turns away an empty table, as no index is below a count of 0.
    if (!table || table->namesIndex >= table->count)
        return std::nullopt;
    const ElfFormat& format = *table->format;
    const auto headerBytes = file.read(table->offset, table->count * format.entrySize);
    if (!headerBytes)
        return std::nullopt;
    const Fields headers(headerBytes->view(), table->bigEndian);
    const auto namesSection = ParseSection(headers, format, table->namesIndex * format.entrySize);
    // The size comes from the file, so it is checked before it decides how much to read.
    if (!namesSection || !InsideFile(file, *namesSection) || namesSection->size > kMaxElfSectionNamesSize)
        return std::nullopt;
    const auto names = file.read(namesSection->offset, namesSection->size);
    if (!names)
        return std::nullopt;
    for (std::uint64_t i = 0; i < table->count; ++i) {
        const auto section = ParseSection(headers, format, i * format.entrySize);
        if (!section)
            return std::nullopt;
        // The first section with the right type and name settles the search. If it reaches past
        // the end of the file there is no result, even if a later section has the same name.
        if (section->type == kProgramBitsSection && NameEquals(names->view(), section->nameOffset, name))
            return InsideFile(file, *section) ? std::optional<FileRange>({section->offset, section->size})
                                              : std::nullopt;
    }
    return std::nullopt;
}

} // namespace tintara
