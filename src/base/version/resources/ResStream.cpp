#include "base/version/resources/ResStream.h"

#include <array>

namespace tintara {
namespace {

// The header of the empty entry every stream starts with: no data, a 32-byte
// header, type 0 and name 0 given as numbers.
constexpr std::array<std::uint8_t, 16> kStreamOpening = {0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,
                                                         0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};

constexpr std::uint16_t kNumberMarker = 0xFFFF;
constexpr std::uint64_t kSizesLength = 8;    // data size, header size
constexpr std::uint64_t kTrailerLength = 16; // data version .. characteristics
constexpr std::uint64_t kLanguageInTrailer = 6;

// Where a type or name field is stored inside an entry header.
struct StoredName {
    bool isNumber = false;
    std::uint16_t number = 0;
    std::uint64_t textOffset = 0;
    std::uint64_t textUnits = 0;
    std::uint64_t end = 0; // offset just after the field
};

std::optional<StoredName> ReadStoredName(ByteView header, std::uint64_t offset)
{
    const auto first = header.u16(offset);
    if (!first)
        return std::nullopt;
    if (*first == kNumberMarker) {
        const auto number = header.u16(offset + 2);
        if (!number)
            return std::nullopt;
        return StoredName{true, *number, 0, 0, offset + 4};
    }
    for (std::uint64_t units = 0;; ++units) {
        const auto unit = header.u16(offset + 2 * units);
        if (!unit)
            return std::nullopt;
        if (*unit == 0)
            return StoredName{false, 0, offset, units, offset + 2 * units + 2};
    }
}

bool NameMatches(ByteView header, const StoredName& stored, const ResourceName& wanted)
{
    if (!wanted.isText())
        return stored.isNumber && stored.number == wanted.id;
    return !stored.isNumber && StoredNameEquals(header, stored.textOffset, stored.textUnits, wanted.text);
}

// What an entry header says about the key: nothing when it is damaged, else
// whether type and name match and in which language the entry is.
struct EntryVerdict {
    bool matches = false;
    std::uint16_t language = 0;
};

std::optional<EntryVerdict> CheckEntry(ByteView header, const ResourceKey& key)
{
    const auto type = ReadStoredName(header, kSizesLength);
    const auto name = type ? ReadStoredName(header, type->end) : std::nullopt;
    if (!name)
        return std::nullopt;
    const auto language = header.u16(AlignUp4(name->end) + kLanguageInTrailer);
    if (!language || !header.contains(AlignUp4(name->end), kTrailerLength))
        return std::nullopt;
    return EntryVerdict{NameMatches(header, *type, key.type) && NameMatches(header, *name, key.name), *language};
}

} // namespace

bool LooksLikeResStream(ByteView head)
{
    const auto opening = head.slice(0, kStreamOpening.size());
    if (!opening)
        return false;
    for (std::size_t i = 0; i < kStreamOpening.size(); ++i)
        if (opening->data()[i] != kStreamOpening[i])
            return false;
    return true;
}

std::optional<FileRange> FindResStreamResource(RangeReader& file, FileRange stream, const ResourceKey& key)
{
    // The best entry so far; damage ends the walk with what was found before it.
    std::optional<FileRange> best;
    std::size_t bestRank = 0;
    // Each step moves on by at least one minimal header, so the walk ends.
    std::uint64_t offset = 0;
    for (std::uint64_t entry = 0; entry < kMaxResEntries && stream.size - offset >= kSizesLength; ++entry) {
        const auto sizes = file.read(stream.offset + offset, kSizesLength);
        if (!sizes)
            break;
        const std::uint32_t dataSize = *sizes->view().u32(0);
        const std::uint32_t headerSize = *sizes->view().u32(4);
        const std::uint64_t rest = stream.size - offset;
        if (headerSize < kSizesLength + kTrailerLength || headerSize > rest || dataSize > rest - headerSize)
            break;
        const auto header = file.read(stream.offset + offset, headerSize);
        const auto verdict = header ? CheckEntry(header->view(), key) : std::nullopt;
        if (!verdict)
            break;
        const std::size_t rank = LanguageRank(key, verdict->language);
        if (verdict->matches && (!best || rank < bestRank)) {
            if (dataSize > kMaxResourceSize)
                break;
            best = FileRange{stream.offset + offset + headerSize, dataSize};
            bestRank = rank;
            if (rank == 0)
                break;
        }
        offset = AlignUp4(offset + headerSize + dataSize);
        if (offset > stream.size)
            break;
    }
    return best;
}

} // namespace tintara
