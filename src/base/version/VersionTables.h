#pragma once

#include "base/version/io/ByteView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tintara {

// A language and a code page: an entry of \VarFileInfo\Translation, and
// what a string table's name ("041103A4": language 0x0411, code page 0x03A4,
// that is 932) stands for.
struct VersionTranslation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;

    friend bool operator==(const VersionTranslation&, const VersionTranslation&) = default;
};

// The entries of a Translation value: four bytes each, the language then the
// code page, little-endian; a last part shorter than four bytes is ignored.
std::vector<VersionTranslation> ParseVersionTranslations(ByteView value);
std::optional<VersionTranslation> FirstVersionTranslation(ByteView value);

// The name of the string table of a translation: eight upper-case hex
// digits, "LLLLCCCC".
using VersionTableName = std::array<char, 8>;
VersionTableName TableNameOf(VersionTranslation translation);
inline std::string_view NameView(const VersionTableName& name)
{
    return {name.data(), name.size()};
}

// The translation a table's name stands for: eight hex digits of either case;
// nothing for any other name.
std::optional<VersionTranslation> ParseVersionTableName(std::string_view name);

// The tables tried, in this order, when the file's own translation list
// names no table that is stored: US English in Unicode, in the Western
// code page (1252), and without a code page.
inline constexpr std::array<VersionTranslation, 3> kFallbackTables = {
    {{0x0409, 0x04B0}, {0x0409, 0x04E4}, {0x0409, 0x0000}}};

// The table whose values a file shows when no table is asked for, as its
// Properties page picks it: the table its translation list names first, else
// the first of kFallbackTables that is stored, else the first table stored.
// `indexOf(name)` gives the index of the first table stored under `name`
// (ignoring ASCII case, as Windows compares them), or nothing; there are
// `tableCount` tables. Nothing when there is none.
template <typename IndexOf>
std::optional<std::size_t> ChooseVersionTable(std::optional<VersionTranslation> first, std::size_t tableCount,
                                              IndexOf indexOf)
{
    if (first)
        if (const std::optional<std::size_t> named = indexOf(NameView(TableNameOf(*first))))
            return named;
    for (const VersionTranslation& fallback : kFallbackTables)
        if (const std::optional<std::size_t> stored = indexOf(NameView(TableNameOf(fallback))))
            return stored;
    return tableCount != 0 ? std::optional<std::size_t>(0) : std::nullopt;
}

} // namespace tintara
