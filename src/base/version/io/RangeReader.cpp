#include "base/version/io/RangeReader.h"

#include <algorithm>
#include <new>

namespace tintara {
namespace {

bool Holds(std::uint64_t start, std::uint64_t size, std::uint64_t offset, std::uint64_t length)
{
    return offset >= start && offset - start <= size && length <= size - (offset - start);
}

} // namespace

SharedBytes SharedBytes::Allocate(std::size_t size)
{
    SharedBytes bytes;
    bytes.block_ = new (::operator new(sizeof(Block) + size)) Block{1};
    return bytes;
}

RangeReader::Found RangeReader::findElsewhere(std::uint64_t offset, std::uint64_t length)
{
    if (failed_ || offset > size_ || length > size_ - offset || length > kMaxReadSize)
        return {};
    if (!headRead_)
        readHead();
    if (failed_)
        return {};
    if (head_ && Holds(0, headSize_, offset, length))
        return {&head_, head_.get() + offset};
    if (block_ && Holds(blockOffset_, blockSize_, offset, length))
        return {&block_, block_.get() + (offset - blockOffset_)};

    const std::uint64_t wanted = std::max(length, std::min(kReadAhead, size_ - offset));
    // Not zeroed first: the read fills every byte, or the block is dropped.
    auto block = SharedBytes::Allocate(static_cast<std::size_t>(wanted));
    if (!source_.readAt(offset, std::span(block.get(), static_cast<std::size_t>(wanted)))) {
        fail();
        return {};
    }
    block_ = std::move(block);
    blockSize_ = wanted;
    blockOffset_ = offset;
    return {&block_, block_.get()};
}

void RangeReader::readHead()
{
    headRead_ = true;
    const std::uint64_t size = std::min({source_.headSize(), size_, kMaxReadSize});
    if (size == 0)
        return;
    auto head = headStorage(size);
    if (!source_.readAt(0, std::span(head.get(), static_cast<std::size_t>(size)))) {
        fail();
        return;
    }
    head_ = std::move(head);
    headSize_ = size;
}

// The caller's storage when it is large enough and nothing read into it
// before is still held; new storage, kept for the next file, otherwise.
SharedBytes RangeReader::headStorage(std::uint64_t size)
{
    if (storage_ != nullptr && storage_->head.unique() && storage_->headCapacity >= size)
        return storage_->head;
    // Storage kept for later files is made large enough for most heads, so
    // that it seldom has to grow. Not zeroed first: the read fills every
    // byte, or the head is dropped.
    const std::uint64_t capacity = storage_ != nullptr ? std::max(size, kKeptHeadSize) : size;
    auto head = SharedBytes::Allocate(static_cast<std::size_t>(capacity));
    if (storage_ != nullptr) {
        storage_->head = head;
        storage_->headCapacity = capacity;
    }
    return head;
}

void RangeReader::fail()
{
    failed_ = true;
    head_.reset();
    block_.reset();
}

} // namespace tintara
