#pragma once

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace tintara {

// Standard output through a buffer of its own, written out with write(2)
// when full: the lines are copied into it without stdio's locking and
// bookkeeping per call. Remembers the first failed write.
class Output {
public:
    void put(std::string_view text)
    {
        while (error_ == 0 && !text.empty()) {
            if (used_ == kSize)
                flush();
            const std::size_t part = std::min(text.size(), kSize - used_);
            std::copy_n(text.data(), part, buffer_.data() + used_);
            used_ += part;
            text.remove_prefix(part);
        }
    }

    // Writes out what is buffered; the errno of the first failure, 0 when
    // everything was written.
    int finish()
    {
        flush();
        return error_;
    }

    bool failed() const { return error_ != 0; }

private:
    static constexpr std::size_t kSize = std::size_t{1} << 16;

    void flush()
    {
        for (std::size_t done = 0; error_ == 0 && done < used_;) {
            const ssize_t wrote = ::write(STDOUT_FILENO, buffer_.data() + done, used_ - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                error_ = wrote < 0 ? errno : EIO;
            else
                done += static_cast<std::size_t>(wrote);
        }
        used_ = 0;
    }

    std::array<char, kSize> buffer_; // not filled in first: only what was put is written
    std::size_t used_ = 0;
    int error_ = 0;
};

// Bytes written through a pointer, into room that only grows: a line's
// room is made once and never filled in first.
class LineBuffer {
public:
    void clear() { size_ = 0; }
    // Room for `bytes` more bytes; where they go.
    char* room(std::size_t bytes)
    {
        if (capacity_ - size_ < bytes) {
            const std::size_t capacity = std::max(size_ + bytes, 2 * capacity_);
            auto grown = std::make_unique_for_overwrite<char[]>(capacity);
            std::copy_n(data_.get(), size_, grown.get());
            data_ = std::move(grown);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    // Marks what was written up to `end` as written.
    void written(char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    void put(std::string_view text) { written(std::copy(text.begin(), text.end(), room(text.size()))); }
    std::string_view view() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace tintara
