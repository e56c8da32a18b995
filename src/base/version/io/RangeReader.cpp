#include "base/version/io/RangeReader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tintara {
namespace {

bool Holds(std::uint64_t start, std::uint64_t size, std::uint64_t offset, std::uint64_t length)
{
    return offset >= start && offset - start <= size && length <= size - (offset - start);
}

// A fingerprint of bytes that are no longer held, to tell whether a block
// reads alike again: 64 bits mixed by multiplication, eight bytes a step.
// Not a guard against a file made to collide on purpose: whoever can write
// the file chooses its answer anyway.
std::uint64_t Fingerprint(const std::uint8_t* bytes, std::uint64_t length)
{
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = length * kMultiplier;
    const auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    };
    std::uint64_t at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, sizeof word);
        mix(word);
    }
    std::uint64_t last = 0;
    for (std::uint64_t i = 0; at + i < length; ++i)
        last |= std::uint64_t{bytes[at + i]} << (8 * i);
    mix(last);
    return hash;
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
    if (!readFromSource(offset, block, wanted))
        return {};
    forgetBlock();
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
    if (!readFromSource(0, head, size))
        return;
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

// One read of the source; a failed one fails the reader.
bool RangeReader::readFromSource(std::uint64_t offset, const SharedBytes& into, std::uint64_t length)
{
    ++reads_;
    if (source_.readAt(offset, std::span(into.get(), static_cast<std::size_t>(length))))
        return true;
    fail();
    return false;
}

// The block about to be replaced, kept as a fingerprint for confirmUnchanged.
void RangeReader::forgetBlock()
{
    if (block_)
        pastReads_.push_back({blockOffset_, blockSize_, Fingerprint(block_.get(), blockSize_)});
}

// Reads every block once more: those still held must give the same bytes,
// those let go the same fingerprint.
bool RangeReader::readsAgainAlike()
{
    std::uint64_t largest = std::max(headSize_, blockSize_);
    for (const PastRead& read : pastReads_)
        largest = std::max(largest, read.length);
    std::vector<std::uint8_t> again(static_cast<std::size_t>(largest));
    const auto reread = [&](std::uint64_t offset, std::uint64_t length) {
        return source_.readAt(offset, std::span(again.data(), static_cast<std::size_t>(length)));
    };
    for (const PastRead& read : pastReads_)
        if (!reread(read.offset, read.length) || Fingerprint(again.data(), read.length) != read.fingerprint)
            return false;
    if (head_ && (!reread(0, headSize_) || std::memcmp(again.data(), head_.get(), headSize_) != 0))
        return false;
    return !block_ || (reread(blockOffset_, blockSize_) && std::memcmp(again.data(), block_.get(), blockSize_) == 0);
}

bool RangeReader::confirmUnchanged()
{
    if (failed_)
        return false;
    if (reads_ <= 1)
        return true;
    if (!readsAgainAlike()) {
        source_.changedWhileRead();
        fail();
        return false;
    }
    if (!source_.unchangedSinceOpened()) {
        fail();
        return false;
    }
    return true;
}

void RangeReader::fail()
{
    failed_ = true;
    head_.reset();
    block_.reset();
}

} // namespace tintara
