#pragma once

#include "base/version/ByteView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// What to look for. Without a language the first one stored is taken.
struct ResourceKey {
    ResourceName type;
    ResourceName name;
    std::optional<std::uint16_t> language;
};

// Well-known resource types.
inline constexpr std::uint16_t kResourceTypeIcon = 3;
inline constexpr std::uint16_t kResourceTypeGroupIcon = 14;
inline constexpr std::uint16_t kResourceTypeVersion = 16;

// A resource larger than this is treated as damage, never allocated or copied.
inline constexpr std::uint64_t kMaxResourceSize = 16u * 1024u * 1024u;

// Compares a name stored in a file (UTF-16LE code units at `offset` in
// `bytes`) with a wanted text. Resource compilers store names upper-cased and
// lookups ignore case, so ASCII letters compare case-insensitively.
bool StoredNameEquals(ByteView bytes, std::uint64_t offset, std::uint64_t units, std::u16string_view wanted);

} // namespace tintara
