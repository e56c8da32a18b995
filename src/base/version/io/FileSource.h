#pragma once

#include "base/version/io/ByteSource.h"
#include "base/version/io/KeptDirectory.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace tintara {

// A regular file opened for reading with pread. Nothing but a regular file is
// opened: the path's type is checked before it is opened (stat), the open
// neither blocks nor takes a terminal, and the descriptor must lead to the
// file that was checked. Given a kept directory, the file may be looked up by
// its name in it, with the same checks (see KeptDirectory); the answer and
// the message are the same.
//
// Files of pseudo-filesystems (/proc, /sys) claim a size of zero or of one
// page whatever they hold; such a file is read once, whole, when it is opened,
// and is then what that read yielded.
class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string& path, KeptDirectory* directory = nullptr);
    // The file `name` of the open directory `directory`, for a caller that
    // walks a tree: a symbolic link is not followed (nor, here, anything
    // else: the name is refused unless it is a regular file), with the checks
    // and messages of a whole path.
    FileSource(int directory, const std::string& name);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Why the file could not be opened or read ("No such file or directory",
    // "Is a directory", ...); empty while nothing went wrong.
    const std::string& problem() const { return problem_; }

    std::uint64_t size() const override { return size_; }
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;
    // A small file is read whole, in one read: a system call costs about as
    // much as copying a few dozen KiB, and the resources of a small program
    // lie near its end. A larger file is read in the blocks its headers name,
    // since copying its head would cost more than the reads it saves.
    std::uint64_t headSize() const override { return size_ <= kWholeFileLimit ? size_ : 0; }

    static constexpr std::uint64_t kWholeFileLimit = std::uint64_t{32} * 1024;

private:
    struct ReadOutcome {
        std::size_t bytes = 0;
        int error = 0; // errno of a failed read
    };
    ReadOutcome preadFully(std::uint64_t offset, std::span<std::uint8_t> out) const;
    void takeOpened(const struct stat& status);
    void takeSnapshot();

    int fd_ = -1;
    std::uint64_t size_ = 0;
    bool inMemory_ = false; // the whole file is in `contents_`
    std::vector<std::uint8_t> contents_;
    mutable std::string problem_;
};

} // namespace tintara
