#pragma once

#include "base/version/ByteView.h"

#include <cstdint>
#include <string>

namespace tintara {

// Converts UTF-16LE text stored at `offset` to UTF-8. Stops at a NUL unit or
// after `maxUnits` units, whichever comes first, and never reads past the
// view. Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(ByteView bytes, std::uint64_t offset, std::uint64_t maxUnits);

} // namespace tintara
