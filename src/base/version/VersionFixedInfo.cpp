#include "base/version/VersionFixedInfo.h"

#include <array>

namespace tintara {

std::optional<VersionFixedInfo> ParseVersionFixedInfo(ByteView value)
{
    if (value.size() < kFixedInfoSize)
        return std::nullopt;
    // The fields in the structure's order; all of them lie in the value.
    VersionFixedInfo info;
    const std::array<std::uint32_t*, 13> fields = {&info.signature,
                                                   &info.structVersion,
                                                   &info.fileVersionMs,
                                                   &info.fileVersionLs,
                                                   &info.productVersionMs,
                                                   &info.productVersionLs,
                                                   &info.flagsMask,
                                                   &info.flags,
                                                   &info.os,
                                                   &info.type,
                                                   &info.subtype,
                                                   &info.dateMs,
                                                   &info.dateLs};
    const std::uint8_t* at = value.data();
    for (std::uint32_t* field : fields) {
        *field = static_cast<std::uint32_t>(at[0] | (at[1] << 8) | (at[2] << 16)) | (std::uint32_t{at[3]} << 24);
        at += 4;
    }
    if (info.signature != kFixedInfoSignature)
        return std::nullopt;
    return info;
}

} // namespace tintara
