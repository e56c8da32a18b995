#pragma once

#include "base/version/ByteView.h"

#include <string>

namespace tintara {

// A regular file mapped read-only into memory. Only the pages that a reader
// touches are loaded, so looking at a few headers of a large file stays cheap.
// Anything that is not a readable regular file (missing, a directory, ...)
// gives an object that is not open.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return open_; }
    ByteView bytes() const { return bytes_; }

private:
    void* mapping_ = nullptr;
    ByteView bytes_;
    bool open_ = false;
};

} // namespace tintara
