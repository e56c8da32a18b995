/*
 * Chooses a reader by the file's leading bytes, so one key serves each container format. An ELF
 * file takes two steps: its embedded section is located, then searched as a .res stream of its
 * own.
 */
#include "base/version/ResourceLocator.h"

#include "base/version/ElfSection.h"
#include "base/version/PeResources.h"
#include "base/version/ResFile.h"

namespace tintara {

ResourceFileKind DetectResourceFileKind(ByteView file)
{
    if (LooksLikePe(file))
        return ResourceFileKind::Pe;
    if (LooksLikeResStream(file))
        return ResourceFileKind::ResStream;
    if (LooksLikeElf(file))
        return ResourceFileKind::Elf;
    return ResourceFileKind::Other;
}

std::optional<ByteView> FindResource(ByteView file, const ResourceKey& key)
{
    switch (DetectResourceFileKind(file)) {
    case ResourceFileKind::Pe:
        return FindPeResource(file, key);
    case ResourceFileKind::ResStream:
        return FindResStreamResource(file, key);
    case ResourceFileKind::Elf: {
        const auto section = FindElfSection(file, kEmbeddedResourceSection);
        // The detection only saw the ELF header, so the section's own opening is checked before
        // its entries are walked.
        if (!section || !LooksLikeResStream(*section))
            return std::nullopt;
        return FindResStreamResource(*section, key);
    }
    case ResourceFileKind::Other:
        break;
    }
    return std::nullopt;
}

} // namespace tintara
