#pragma once

#include "base/version/io/ByteView.h"

#include <cstdint>
#include <optional>

namespace tintara {

// The fixed part of a version resource (VS_FIXEDFILEINFO), the root's
// value: numeric versions, flags, the system and kind of file it is for, and
// a date.
struct VersionFixedInfo {
    std::uint32_t signature = 0;
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMs = 0; // major << 16 | minor
    std::uint32_t fileVersionLs = 0; // build << 16 | private part
    std::uint32_t productVersionMs = 0;
    std::uint32_t productVersionLs = 0;
    std::uint32_t flagsMask = 0; // the bits of `flags` that mean something
    std::uint32_t flags = 0;
    std::uint32_t os = 0;
    std::uint32_t type = 0;
    std::uint32_t subtype = 0;
    std::uint32_t dateMs = 0; // a FILETIME: 100 ns since 1601, high half
    std::uint32_t dateLs = 0;

    std::uint64_t date() const { return (std::uint64_t{dateMs} << 32) | dateLs; }
};

inline constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
inline constexpr std::uint64_t kFixedInfoSize = 52;

// The fixed information at the start of the root's value: nothing when the
// value is shorter than the structure or does not start with its signature.
std::optional<VersionFixedInfo> ParseVersionFixedInfo(ByteView value);

} // namespace tintara
