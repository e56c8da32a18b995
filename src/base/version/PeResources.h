#pragma once

#include "base/version/ByteView.h"
#include "base/version/ResourceKey.h"

#include <optional>

namespace tintara {

// True when the bytes start like a DOS/PE executable ("MZ").
bool LooksLikePe(ByteView file);

// Finds a resource in a 32- or 64-bit PE file through the resource directory
// that the optional header names. Returns the resource's bytes inside `file`.
std::optional<ByteView> FindPeResource(ByteView file, const ResourceKey& key);

} // namespace tintara
