#pragma once

#include "base/version/ByteSource.h"

#include <string>

namespace tintara {

// A regular file opened for reading with pread. The file is opened without
// blocking, so a FIFO or a device cannot stall the caller, and anything that
// is not a regular file is refused before a single byte is read.
class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Why the file could not be opened or read ("No such file or directory",
    // "Is a directory", ...); empty while nothing went wrong.
    const std::string& problem() const { return problem_; }

    std::uint64_t size() const override { return size_; }
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

private:
    void refuse(std::string problem);

    int fd_ = -1;
    std::uint64_t size_ = 0;
    mutable std::string problem_;
};

} // namespace tintara
