#pragma once

#include "base/version/io/ByteView.h"
#include "base/version/io/RangeReader.h"
#include "base/version/resources/ResourceKey.h"

#include <optional>

namespace tintara {

// True when the bytes start with the empty entry that opens every 32-bit
// resource (.res) stream.
bool LooksLikeResStream(ByteView head);

// No real .res stream holds more entries; the walk stops there.
inline constexpr std::uint64_t kMaxResEntries = 65536;

// Finds a resource in the .res stream that fills `stream` of the file: a
// sequence of entries, each a header (sizes, type, name, language) followed
// by the resource's bytes. Only the headers are read.
std::optional<FileRange> FindResStreamResource(RangeReader& file, FileRange stream, const ResourceKey& key);

} // namespace tintara
