#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace tintara {

// A read-only window on bytes in which every read is checked against the end.
// Offsets and lengths are 64-bit so that sums of 32-bit fields taken from a
// file can never wrap around. All multi-byte values are little-endian.
class ByteView {
public:
    ByteView() = default;
    ByteView(const std::uint8_t* data, std::uint64_t size) : data_(data), size_(size) {}
    explicit ByteView(std::span<const std::uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}

    const std::uint8_t* data() const { return data_; }
    std::uint64_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::span<const std::uint8_t> span() const { return {data_, static_cast<std::size_t>(size_)}; }

    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= size_ && length <= size_ - offset;
    }

    std::optional<ByteView> slice(std::uint64_t offset, std::uint64_t length) const
    {
        if (!contains(offset, length))
            return std::nullopt;
        return ByteView(data_ + offset, length);
    }

    // The bytes from offset to the end; empty when offset lies beyond it.
    ByteView tail(std::uint64_t offset) const
    {
        return offset <= size_ ? ByteView(data_ + offset, size_ - offset) : ByteView();
    }

    std::optional<std::uint8_t> u8(std::uint64_t offset) const { return read<std::uint8_t, 1>(offset); }
    std::optional<std::uint16_t> u16(std::uint64_t offset) const { return read<std::uint16_t, 2>(offset); }
    std::optional<std::uint32_t> u32(std::uint64_t offset) const { return read<std::uint32_t, 4>(offset); }
    std::optional<std::uint64_t> u64(std::uint64_t offset) const { return read<std::uint64_t, 8>(offset); }

private:
    // One load on little-endian machines; the compiler does not make one of
    // the loop, and the reader reads thousands of fields per file.
    template <typename T, int Bytes>
    std::optional<T> read(std::uint64_t offset) const
    {
        if (!contains(offset, Bytes))
            return std::nullopt;
        if constexpr (std::endian::native == std::endian::little) {
            T value = 0;
            std::memcpy(&value, data_ + offset, Bytes);
            return value;
        } else {
            std::uint64_t value = 0;
            for (int i = Bytes - 1; i >= 0; --i)
                value = (value << 8) | data_[offset + static_cast<std::uint64_t>(i)];
            return static_cast<T>(value);
        }
    }

    const std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
};

// Reads fields one after another; the first read that falls outside the view
// makes every later read fail too, so a record is checked once at its end.
class ByteReader {
public:
    ByteReader(ByteView view, std::uint64_t offset) : view_(view), offset_(offset) {}

    std::uint8_t u8() { return next(view_.u8(offset_), 1); }
    std::uint16_t u16() { return next(view_.u16(offset_), 2); }
    std::uint32_t u32() { return next(view_.u32(offset_), 4); }
    std::uint64_t u64() { return next(view_.u64(offset_), 8); }
    void skip(std::uint64_t length)
    {
        ok_ = ok_ && view_.contains(offset_, length);
        offset_ += ok_ ? length : 0;
    }

    bool ok() const { return ok_; }
    std::uint64_t offset() const { return offset_; }

private:
    template <typename T>
    T next(std::optional<T> value, std::uint64_t width)
    {
        ok_ = ok_ && value.has_value();
        if (!ok_)
            return 0;
        offset_ += width;
        return *value;
    }

    ByteView view_;
    std::uint64_t offset_;
    bool ok_ = true;
};

constexpr std::uint64_t AlignUp4(std::uint64_t value)
{
    return (value + 3) & ~std::uint64_t{3};
}

} // namespace tintara
