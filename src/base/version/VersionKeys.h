#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tintara {

// The twelve standard string values a file's version resource can hold, in
// the order in which the version reader reads them. Everything that walks the
// keys (TFileVersionInfo, the verinfo tool) uses this one table.
enum class VersionKey : std::size_t {
    Comments,
    CompanyName,
    FileVersion,
    FileDescription,
    InternalName,
    LegalTrademarks,
    LegalCopyright,
    OriginalFilename,
    PrivateBuild,
    ProductName,
    ProductVersion,
    SpecialBuild,
};

// clang-format off
inline constexpr std::array<std::string_view, 12> kVersionKeys = {
    "Comments",       "CompanyName",      "FileVersion",  "FileDescription",
    "InternalName",   "LegalTrademarks",  "LegalCopyright", "OriginalFilename",
    "PrivateBuild",   "ProductName",      "ProductVersion", "SpecialBuild",
};
// clang-format on

constexpr std::string_view VersionKeyName(VersionKey key)
{
    return kVersionKeys[static_cast<std::size_t>(key)];
}

// The one string table the program reads: Japanese (0x0411), code page 932.
inline constexpr std::string_view kStringTablePath = "\\StringFileInfo\\041103A4\\";

} // namespace tintara
