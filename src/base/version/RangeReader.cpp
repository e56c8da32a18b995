#include "base/version/RangeReader.h"

#include <algorithm>

namespace tintara {

std::optional<FileBytes> RangeReader::read(std::uint64_t offset, std::uint64_t length)
{
    const std::uint64_t fileSize = source_.size();
    if (failed_ || offset > fileSize || length > fileSize - offset || length > kMaxReadSize)
        return std::nullopt;
    if (block_ && offset >= blockOffset_ && offset - blockOffset_ <= block_->size() &&
        length <= block_->size() - (offset - blockOffset_))
        return FileBytes(block_, ByteView(block_->data() + (offset - blockOffset_), length));

    const std::uint64_t wanted = std::max(length, std::min(kReadAhead, fileSize - offset));
    auto block = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(wanted));
    if (!source_.readAt(offset, *block)) {
        failed_ = true;
        block_.reset();
        return std::nullopt;
    }
    block_ = std::move(block);
    blockOffset_ = offset;
    return FileBytes(block_, ByteView(block_->data(), length));
}

} // namespace tintara
