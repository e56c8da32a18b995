/*
 * Finds a resource by telling the file's kind from its first bytes, handing the search to the
 * finder for that kind and reading the range that comes back. An ELF file takes one more step: its
 * resource section is located first and then searched as a resource stream. An unknown kind or a
 * failed step gives an empty result.
 */
#include "base/version/resources/ResourceLocator.h"

#include "base/version/resources/ElfSection.h"
#include "base/version/resources/PeResources.h"
#include "base/version/resources/ResStream.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr std::uint64_t kHeadSize = 16; // enough to tell the kinds apart

std::optional<FileRange> LocateInElf(RangeReader& file, const ResourceKey& key)
{
    const auto section = FindElfSection(file, kEmbeddedResourceSection);
    // A section shorter than 16 bytes gives a short head, which the stream check below refuses.
    const auto head = section ? file.read(section->offset, std::min(section->size, kHeadSize)) : std::nullopt;
    if (!head || !LooksLikeResStream(head->view()))
        return std::nullopt;
    return FindResStreamResource(file, *section, key);
}

} // namespace

ResourceFileKind DetectResourceFileKind(ByteView head)
{
    if (LooksLikePe(head))
        return ResourceFileKind::Pe;
    if (LooksLikeResStream(head))
        return ResourceFileKind::ResStream;
    if (LooksLikeElf(head))
        return ResourceFileKind::Elf;
    return ResourceFileKind::Other;
}

std::optional<FileRange> LocateResource(RangeReader& file, const ResourceKey& key)
{
    // Capped at the file's size, so a file shorter than 16 bytes is not asked for more than it
    // has.
    const auto head = file.peek(0, std::min(file.size(), kHeadSize));
    if (!head)
        return std::nullopt;
    switch (DetectResourceFileKind(*head)) {
    case ResourceFileKind::Pe: return FindPeResource(file, key);
    case ResourceFileKind::ResStream: return FindResStreamResource(file, {0, file.size()}, key);
    case ResourceFileKind::Elf: return LocateInElf(file, key);
    case ResourceFileKind::Other: break;
    }
    return std::nullopt;
}

std::optional<FileBytes> ReadResource(RangeReader& file, const ResourceKey& key, std::uint64_t maxLength)
{
    const auto range = LocateResource(file, key);
    if (!range)
        return std::nullopt;
    return file.read(range->offset, std::min(range->size, maxLength));
}

} // namespace tintara
