/*
 * Reads a string table's name out of the version block as a translation or an upper-case name, and
 * writes version numbers as dotted decimal.
 */
#include "TableNames.h"

#include "base/version/Utf16.h"

#include <array>
#include <charconv>
#include <string_view>

namespace tintara {

std::optional<VersionTranslation> TranslationOfTable(ByteView block, const VersionTableNode& table)
{
    VersionTableName name{};
    // Length and bounds are checked first, because the loop reads through the raw pointer.
    if (table.name.units != name.size() || !block.contains(table.name.offset, 2 * name.size()))
        return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char32_t unit = Utf16UnitAt(block.data() + table.name.offset + 2 * i);
        // Tested before the narrowing cast, which would cut U+0130 to 0x30 and let it pass as '0'.
        if (unit >= 0x80)
            return std::nullopt;
        name[i] = static_cast<char>(unit);
    }
    return ParseVersionTableName(NameView(name));
}

// The name of the translation it stands for: its hex digits in upper case.
std::optional<VersionTableName> UpperTableName(ByteView block, const VersionTableNode& table)
{
    const auto translation = TranslationOfTable(block, table);
    return translation ? std::optional(TableNameOf(*translation)) : std::nullopt;
}

char* PutVersion(char* at, std::uint32_t high, std::uint32_t low)
{
    const std::array<std::uint32_t, 4> parts = {high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != 0)
            *at++ = '.';
        // A 16-bit part has at most five digits, so four parts and three dots take at most 23
        // bytes.
        at = std::to_chars(at, at + 5, parts[i]).ptr;
    }
    return at;
}

} // namespace tintara
