#pragma once

#include "base/version/ByteView.h"

#include <optional>
#include <string_view>

namespace tintara {

// The section in which the build stores the program's compiled resources
// (a .res stream); the name is shared with cmake/EmbedResources.cmake.
inline constexpr std::string_view kEmbeddedResourceSection = ".tinra_res";

// True when the bytes start like an ELF file.
bool LooksLikeElf(ByteView file);

// The contents of the named section of a little-endian ELF file (32 or 64
// bit), found through the section header table.
std::optional<ByteView> FindElfSection(ByteView file, std::string_view name);

} // namespace tintara
