#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tintara {

// The names verinfo gives the numbers a version resource holds.

// The standard names of the languages and code pages of string tables, as
// the resource compiler's documentation lists them ("Japanese", "Unicode");
// empty for any other.
std::string_view LanguageName(std::uint16_t language);
std::string_view CodePageName(std::uint16_t codePage);

// The names of the fixed information's fields, as the Windows headers spell
// them (VS_FF_DEBUG, VOS_NT_WINDOWS32, VFT_APP, VFT2_DRV_PRINTER); empty for
// a value that has none. A subtype is named only under the types that have
// them (drivers and fonts), and 0 is VFT2_UNKNOWN under every type.
std::string_view FileFlagName(std::uint32_t flag); // one bit
std::string_view FileOsName(std::uint32_t os);
std::string_view FileTypeName(std::uint32_t type);
std::string_view FileSubtypeName(std::uint32_t type, std::uint32_t subtype);

// A FILETIME (100 ns since 1601-01-01 UTC) as ISO 8601 in UTC,
// "2024-05-01T12:30:00Z", with seven digits of the second's fraction when
// it has one; written at `at`, which has room for kFileTimeRoom bytes. The
// end of what was written.
inline constexpr std::size_t kFileTimeRoom = 40;
char* PutFileTime(char* at, std::uint64_t filetime);

} // namespace tintara
