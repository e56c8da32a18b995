/*
 * Searches a stream of resource entries from front to back for the first one that matches a key.
 * Each step cuts out one entry's header and data, checks the type, name and language in the
 * header, and then moves to the next 4-byte boundary. Nothing is indexed or kept between calls,
 * and a malformed entry ends the search, because the position of what follows can no longer be
 * relied on.
 */
#include "base/version/ResFile.h"

#include <array>

namespace tintara {
namespace {

// The header of the empty entry every stream starts with: no data, a 32-byte
// header, type 0 and name 0 given as numbers.
constexpr std::array<std::uint8_t, 16> kStreamOpening = {
    0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};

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

// A marker unit means a number follows, 4 bytes in all; anything else is text up to a zero unit.
// Text "AB" at offset 8 has 2 units and ends at 14. Text without a terminator runs into the end of
// the header and fails.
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

// Numbers and text never match each other, so the text "14" is not the number 14.
bool NameMatches(ByteView header, const StoredName& stored, const ResourceName& wanted)
{
    if (!wanted.isText())
        return stored.isNumber && stored.number == wanted.id;
    return !stored.isNumber && StoredNameEquals(header, stored.textOffset, stored.textUnits, wanted.text);
}

enum class EntryVerdict { Match, NoMatch, Broken };

EntryVerdict CheckEntry(ByteView header, const ResourceKey& key)
{
    const auto type = ReadStoredName(header, kSizesLength);
    const auto name = type ? ReadStoredName(header, type->end) : std::nullopt;
    if (!name)
        return EntryVerdict::Broken;
    // The trailer starts on a 4-byte boundary after the name. With type and name both numbers, the
    // name ends at 16, the language is at 22 and the header is 32 bytes long.
    const auto language = header.u16(AlignUp4(name->end) + kLanguageInTrailer);
    if (!language || !header.contains(AlignUp4(name->end), kTrailerLength))
        return EntryVerdict::Broken;
    // A key without a language accepts whichever language is stored first.
    const bool matches = NameMatches(header, *type, key.type) && NameMatches(header, *name, key.name)
        && (!key.language || *key.language == *language);
    return matches ? EntryVerdict::Match : EntryVerdict::NoMatch;
}

} // namespace

bool LooksLikeResStream(ByteView bytes)
{
    const auto opening = bytes.slice(0, kStreamOpening.size());
    if (!opening)
        return false;
    for (std::size_t i = 0; i < kStreamOpening.size(); ++i)
        if (opening->data()[i] != kStreamOpening[i])
            return false;
    return true;
}

std::optional<ByteView> FindResStreamResource(ByteView stream, const ResourceKey& key)
{
    // Each step moves on by at least one minimal header, so the walk ends.
    std::uint64_t offset = 0;
    // The subtraction cannot wrap, because offset is checked against the stream size before each
    // new round. Fewer than 8 leftover bytes end the walk.
    while (stream.size() - offset >= kSizesLength) {
        ByteReader sizes(stream, offset);
        const std::uint32_t dataSize = sizes.u32();
        const std::uint32_t headerSize = sizes.u32();
        if (headerSize < kSizesLength + kTrailerLength)
            return std::nullopt;
        const auto header = stream.slice(offset, headerSize);
        const auto data = stream.slice(offset + headerSize, dataSize);
        if (!header || !data)
            return std::nullopt;
        const EntryVerdict verdict = CheckEntry(*header, key);
        if (verdict == EntryVerdict::Broken)
            return std::nullopt;
        // An oversized match ends the search; later entries with the same key are not tried.
        if (verdict == EntryVerdict::Match)
            return dataSize <= kMaxResourceSize ? data : std::nullopt;
        // An entry at 32 with a 32-byte header and 5 data bytes ends at 69, so the next starts at
        // 72.
        offset = AlignUp4(offset + headerSize + dataSize);
        if (offset > stream.size())
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tintara
