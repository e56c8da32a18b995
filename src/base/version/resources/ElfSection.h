#pragma once

#include "base/version/io/ByteView.h"
#include "base/version/io/RangeReader.h"
#include "base/version/resources/ResourceKey.h"

#include <optional>
#include <string_view>

namespace tintara {

// The section in which the build stores the program's compiled resources
// (a .res stream); the name is shared with cmake/EmbedResources.cmake.
inline constexpr std::string_view kEmbeddedResourceSection = ".tinra_res";

// More sections than any program has; a header that claims more is damaged
// (with e_shnum 0 the count comes from the first section header and could
// otherwise claim 2^64).
inline constexpr std::uint64_t kMaxElfSections = 65536;
// The section names of that many sections with long names.
inline constexpr std::uint64_t kMaxElfSectionNamesSize = std::uint64_t{4} * 1024 * 1024;

// True when the bytes start like an ELF file.
bool LooksLikeElf(ByteView head);

// Where the named section (of type SHT_PROGBITS) of an ELF file of either
// byte order and either class lies, found through the section header table.
// A lookup reads the file header, the section table and the section names:
// at most four reads.
std::optional<FileRange> FindElfSection(RangeReader& file, std::string_view name);

} // namespace tintara
