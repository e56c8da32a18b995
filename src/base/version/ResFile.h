#pragma once

#include "base/version/ByteView.h"
#include "base/version/ResourceKey.h"

#include <optional>

namespace tintara {

// True when the bytes start with the empty entry that opens every 32-bit
// resource (.res) stream.
bool LooksLikeResStream(ByteView bytes);

// Finds a resource in a .res stream: a sequence of entries, each a header
// (sizes, type, name, language) followed by the resource's bytes.
std::optional<ByteView> FindResStreamResource(ByteView stream, const ResourceKey& key);

} // namespace tintara
