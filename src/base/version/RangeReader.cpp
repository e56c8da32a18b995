/*
 * Serves a range from the block kept in memory when it lies wholly inside, and otherwise reads a
 * new block starting at the requested offset. Results share ownership of their block, so replacing
 * it leaves earlier results valid.
 */
#include "base/version/RangeReader.h"

#include <algorithm>

namespace tintara {

std::optional<FileBytes> RangeReader::read(std::uint64_t offset, std::uint64_t length)
{
    const std::uint64_t fileSize = source_.size();
    // Comparing against the remaining size avoids overflow in offset + length.
    if (failed_ || offset > fileSize || length > fileSize - offset || length > kMaxReadSize)
        return std::nullopt;
    if (block_ && offset >= blockOffset_ && offset - blockOffset_ <= blockSize_ &&
        length <= blockSize_ - (offset - blockOffset_))
        return FileBytes(block_, ByteView(block_.get() + (offset - blockOffset_), length));

    // With 100 bytes left, a 16-byte request reads 100; a 10,000-byte request reads exactly that.
    const std::uint64_t wanted = std::max(length, std::min(kReadAhead, fileSize - offset));
    // Not zeroed first: the read fills every byte, or the block is dropped.
    auto block = std::make_shared_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(wanted));
    if (!source_.readAt(offset, std::span(block.get(), static_cast<std::size_t>(wanted)))) {
        failed_ = true;
        block_.reset();
        return std::nullopt;
    }
    block_ = std::move(block);
    blockSize_ = wanted;
    blockOffset_ = offset;
    return FileBytes(block_, ByteView(block_.get(), length));
}

} // namespace tintara
