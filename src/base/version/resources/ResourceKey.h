#pragma once

#include "base/version/io/ByteView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintara {

// A resource type or name: a 16-bit number, or a text when `text` is not
// empty (resource names are never empty texts).
struct ResourceName {
    ResourceName(std::uint16_t number) : id(number) {}
    ResourceName(std::u16string name) : text(std::move(name)) {}
    ResourceName(const char16_t* name) : text(name) {}

    bool isText() const { return !text.empty(); }

    std::uint16_t id = 0;
    std::u16string text;
};

// What to look for: a type and a name, and the languages to prefer, best
// first. When none of them is stored (or none is given), the first language
// stored is taken.
struct ResourceKey {
    ResourceName type;
    ResourceName name;
    std::vector<std::uint16_t> languages;
};

// Where a stored language ranks for `key`: its place among the preferred
// languages, or their count for any other language. Lower is better; among
// equal ranks the first stored wins.
std::size_t LanguageRank(const ResourceKey& key, std::uint16_t language);

// A resource's place in its file.
struct FileRange {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// Well-known resource types.
inline constexpr std::uint16_t kResourceTypeIcon = 3;
inline constexpr std::uint16_t kResourceTypeGroupIcon = 14;
inline constexpr std::uint16_t kResourceTypeVersion = 16;

// A resource larger than this is treated as damage, never allocated or copied.
inline constexpr std::uint64_t kMaxResourceSize = std::uint64_t{16} * 1024 * 1024;

// Compares a name stored in a file (UTF-16LE code units at `offset` in
// `bytes`) with a wanted text. Resource compilers store names upper-cased and
// lookups ignore case, so ASCII letters compare case-insensitively.
bool StoredNameEquals(ByteView bytes, std::uint64_t offset, std::uint64_t units, std::u16string_view wanted);

} // namespace tintara
