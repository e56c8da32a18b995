#include "base/version/VersionFixedInfo.h"

namespace tintara {

std::optional<VersionFixedInfo> ParseVersionFixedInfo(ByteView value)
{
    ByteReader fields(value, 0);
    VersionFixedInfo info;
    // In the structure's order.
    for (std::uint32_t* field : {&info.signature, &info.structVersion, &info.fileVersionMs, &info.fileVersionLs,
                                 &info.productVersionMs, &info.productVersionLs, &info.flagsMask, &info.flags, &info.os,
                                 &info.type, &info.subtype, &info.dateMs, &info.dateLs})
        *field = fields.u32();
    if (!fields.ok() || info.signature != kFixedInfoSignature)
        return std::nullopt;
    return info;
}

} // namespace tintara
