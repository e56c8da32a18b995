#pragma once

#include "base/version/io/ByteSource.h"
#include "base/version/io/ByteView.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace tintara {

// Storage for bytes read, shared by every FileBytes made of it and freed
// with the last. Counted without atomic operations (a shared_ptr's cost a
// few dozen cycles each, on every range read): the bytes of one read of a
// file stay with the thread that read them.
class SharedBytes {
public:
    SharedBytes() = default;
    // Room for `size` bytes, not zeroed.
    static SharedBytes Allocate(std::size_t size);

    SharedBytes(const SharedBytes& other) noexcept : block_(other.block_) { retain(); }
    SharedBytes(SharedBytes&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedBytes& operator=(SharedBytes other) noexcept
    {
        std::swap(block_, other.block_);
        return *this;
    }
    ~SharedBytes() { release(); }

    std::uint8_t* get() const { return block_ != nullptr ? reinterpret_cast<std::uint8_t*>(block_ + 1) : nullptr; }
    explicit operator bool() const { return block_ != nullptr; }
    // Whether this is the only holder of the bytes.
    bool unique() const { return block_ != nullptr && block_->holders == 1; }
    void reset() { SharedBytes().swap(*this); }
    void swap(SharedBytes& other) noexcept { std::swap(block_, other.block_); }

private:
    struct alignas(std::max_align_t) Block {
        std::size_t holders;
    };

    void retain()
    {
        if (block_ != nullptr)
            ++block_->holders;
    }
    // Inline, as the count is dropped once for every range read.
    void release()
    {
        if (block_ != nullptr && --block_->holders == 0)
            ::operator delete(block_);
    }

    Block* block_ = nullptr;
};

// Bytes read from a file, kept alive for as long as this object is.
class FileBytes {
public:
    FileBytes(SharedBytes storage, ByteView view) : storage_(std::move(storage)), view_(view) {}

    const ByteView& view() const { return view_; }

private:
    SharedBytes storage_;
    ByteView view_;
};

// Storage a caller keeps from one file to the next: once it has grown to a
// file's head, reading the next file's head allocates nothing. It is only
// reused while no bytes read into it are still held.
struct ReadStorage {
    SharedBytes head;
    std::uint64_t headCapacity = 0;
};

// Reads named byte ranges of a file. The file's head (as much as the source
// asks for, see ByteSource::headSize) is read whole in the first read and
// serves every range inside it. Any other small range is read together with
// the bytes after it, so the headers and directories that lie next to one
// another cost one read; the last block read is kept for the next request.
//
// Every range is checked against the file's size before anything is read,
// no single read is larger than kMaxReadSize, and after the first failed read
// every later one fails too: a file that changed under the reader gives no
// answer rather than a mixed one. A lookup that took more than one read ends
// with confirmUnchanged(), which reads every block once more: a file
// rewritten in place between two reads, its size unchanged, would otherwise
// give a mix of both versions.
class RangeReader {
public:
    // The source's size is taken once: it is the size the file had when it
    // was opened, and it bounds every range asked for.
    explicit RangeReader(const ByteSource& source, ReadStorage* storage = nullptr)
        : source_(source), storage_(storage), size_(source.size())
    {}

    std::uint64_t size() const { return size_; }
    bool failed() const { return failed_; }

    // Whether what was read so far is still what the file holds: true after
    // a single read (one pread sees one state of the file); after several,
    // true when every block read gives the same bytes again and the source
    // finds no change (a file: its size and times). Otherwise the reader
    // fails, as on a failed read, and the source is told. Cheap where it
    // matters: a small file is read in one read.
    bool confirmUnchanged();

    // The bytes of a range, kept alive for as long as the result is.
    std::optional<FileBytes> read(std::uint64_t offset, std::uint64_t length)
    {
        const Found found = find(offset, length);
        if (found.storage == nullptr)
            return std::nullopt;
        return FileBytes(*found.storage, ByteView(found.data, length));
    }

    // The same bytes as read() gives, found and read the same way, but not
    // held: the view is valid only until the next read() or peek(), which may
    // replace the block it lies in. For fields that are taken out at once,
    // this saves counting the holders of the bytes on every range.
    std::optional<ByteView> peek(std::uint64_t offset, std::uint64_t length)
    {
        const Found found = find(offset, length);
        if (found.storage == nullptr)
            return std::nullopt;
        return ByteView(found.data, length);
    }

private:
    // Where a range's bytes are: the storage that holds them and their first
    // byte in it. No storage when the range cannot be read.
    struct Found {
        const SharedBytes* storage = nullptr;
        const std::uint8_t* data = nullptr;
    };

    // Once the head is read, most ranges lie in it; that case is tried first
    // and costs a few comparisons (a held head means no read has failed).
    Found find(std::uint64_t offset, std::uint64_t length)
    {
        if (head_ && offset <= headSize_ && length <= headSize_ - offset)
            return {&head_, head_.get() + offset};
        return findElsewhere(offset, length);
    }
    Found findElsewhere(std::uint64_t offset, std::uint64_t length);
    bool readFromSource(std::uint64_t offset, const SharedBytes& into, std::uint64_t length);
    void forgetBlock();
    bool readsAgainAlike();
    void readHead();
    SharedBytes headStorage(std::uint64_t size);
    void fail();

    const ByteSource& source_;
    ReadStorage* storage_;
    std::uint64_t size_;
    SharedBytes head_;
    std::uint64_t headSize_ = 0;
    bool headRead_ = false;
    SharedBytes block_;
    std::uint64_t blockSize_ = 0;
    std::uint64_t blockOffset_ = 0;
    bool failed_ = false;
    // Every read made, for confirmUnchanged: where it was, and for a block
    // no longer held a fingerprint of its bytes (blocks still held are
    // compared byte for byte).
    struct PastRead {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        std::uint64_t fingerprint = 0;
    };
    std::vector<PastRead> pastReads_;
    int reads_ = 0;
};

// Larger than any resource the reader accepts (kMaxResourceSize) and any
// table of headers it reads in one piece.
inline constexpr std::uint64_t kMaxReadSize = std::uint64_t{16} * 1024 * 1024;

// The least room storage kept from file to file is made with.
inline constexpr std::uint64_t kKeptHeadSize = std::uint64_t{32} * 1024;

// How much a small read brings in: a page, which holds a PE file's headers and
// section table, or the directories at the start of its resource section.
inline constexpr std::uint64_t kReadAhead = 4096;

} // namespace tintara
