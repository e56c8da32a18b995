#pragma once

#include "base/version/io/ByteView.h"
#include "base/version/io/RangeReader.h"
#include "base/version/resources/ResourceKey.h"

#include <optional>

namespace tintara {

// True when the bytes start like a DOS/PE executable ("MZ").
bool LooksLikePe(ByteView head);

// Finds a resource in a 32- or 64-bit PE file through the resource directory
// that the optional header names; the result lies inside the file and is no
// larger than kMaxResourceSize.
std::optional<FileRange> FindPeResource(RangeReader& file, const ResourceKey& key);

} // namespace tintara
