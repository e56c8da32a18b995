#pragma once

#include "base/version/io/ByteSource.h"
#include "base/version/io/RangeReader.h"
#include "base/version/resources/ResourceKey.h"

#include <optional>

namespace tintara {

enum class ResourceFileKind { Pe, ResStream, Elf, Other };

// Tells the three kinds of file that can carry resources apart by their
// first bytes.
ResourceFileKind DetectResourceFileKind(ByteView head);

// Where a resource lies in a PE file, a .res file or an ELF file whose
// resource section holds a .res stream. The range lies inside the file and is
// never larger than kMaxResourceSize.
std::optional<FileRange> LocateResource(RangeReader& file, const ResourceKey& key);

// The resource's bytes, or at most its first `maxLength` bytes.
std::optional<FileBytes> ReadResource(RangeReader& file, const ResourceKey& key,
                                      std::uint64_t maxLength = kMaxResourceSize);

} // namespace tintara
