#pragma once

// Version resources made by the tests themselves, as resource compilers lay
// them out, and the .res files that carry them: each fixture says in a few
// lines what it holds.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tintara::test {

// The fixed information; a signature other than 0xFEEF04BD makes it damaged.
struct FixedRecipe {
    std::uint32_t signature = 0xFEEF04BD;
    std::uint32_t fileVersionMs = 0x00010002; // 1.2
    std::uint32_t fileVersionLs = 0x00030004; // .3.4
    std::uint32_t productVersionMs = 0x00010002;
    std::uint32_t productVersionLs = 0x00000000;
    std::uint32_t flagsMask = 0x3F;
    std::uint32_t flags = 0;
    std::uint32_t os = 0x00040004; // VOS_NT_WINDOWS32
    std::uint32_t type = 1;        // VFT_APP
    std::uint32_t subtype = 0;
    std::uint32_t dateMs = 0;
    std::uint32_t dateLs = 0;
};

// A string table: its name and its strings in stored order. Texts are
// UTF-16 units, so a value may hold a surrogate without its partner.
struct TableRecipe {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> strings;
};

struct VersionRecipe {
    std::optional<FixedRecipe> fixed = FixedRecipe{};
    std::vector<TableRecipe> tables;
    // Language and code page pairs of \VarFileInfo\Translation; nothing: no
    // VarFileInfo at all.
    std::optional<std::vector<std::pair<std::uint16_t, std::uint16_t>>> translations;
};

// The version resource (VS_VERSIONINFO) `recipe` describes.
std::vector<std::uint8_t> VersionResource(const VersionRecipe& recipe);

// A .res file holding `resource` as the resource of type 16 (version) with
// the name `name` in `language`.
std::vector<std::uint8_t> ResFile(std::span<const std::uint8_t> resource, std::uint16_t name = 1,
                                  std::uint16_t language = 0x0409);

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace tintara::test
