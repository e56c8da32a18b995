#pragma once

#include <cstdint>
#include <span>

namespace tintara {

// Where the resource reader gets a file's bytes from. The reader never maps a
// file: it asks for the byte ranges that the file's headers name (or, when
// the source says so, for its head at once) and copies them into buffers of
// its own, so a file that changes while it is read gives a failed read and
// never a signal.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The file's size when it was opened; the reader asks for nothing beyond it.
    virtual std::uint64_t size() const = 0;

    // Fills all of `out` with the bytes from `offset` on. False when that many
    // bytes could not be read (an error, or a file that has become shorter):
    // a short read is a failed read.
    virtual bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;

    // How many bytes from the start the reader takes in its first read and
    // keeps for the whole lookup; 0 for none, each range then read on its own.
    virtual std::uint64_t headSize() const { return 0; }

    // Whether the file is still as it was when it was opened, as far as the
    // source can tell without reading it (a file: its size and times); asked
    // after a lookup that took more than one read. A source that finds a
    // change says so as it does for a failed read.
    virtual bool unchangedSinceOpened() const { return true; }

    // Told when bytes read again differ from what the same range gave
    // before: the file changed while it was read.
    virtual void changedWhileRead() const {}
};

// Bytes that are already in memory.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const override { return bytes_.size(); }
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace tintara
