#pragma once

#include "base/version/ByteView.h"
#include "base/version/ResourceKey.h"

#include <optional>

namespace tintara {

enum class ResourceFileKind { Pe, ResStream, Elf, Other };

// Tells the three kinds of file that can carry resources apart by their
// first bytes.
ResourceFileKind DetectResourceFileKind(ByteView file);

// Finds a resource in a PE file, a .res file or an ELF file whose resource
// section holds a .res stream. The result points into `file`; it is never
// larger than kMaxResourceSize.
std::optional<ByteView> FindResource(ByteView file, const ResourceKey& key);

} // namespace tintara
