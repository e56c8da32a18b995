#pragma once

#include "base/version/io/ByteSource.h"
#include "base/version/io/KeptDirectory.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace tintara {

// A regular file opened for reading with pread. Nothing but a regular file is
// ever opened for reading, whatever is put in its place meanwhile: the path
// is looked up once into a descriptor that cannot act, and only a regular
// file is opened through it (OpenRegularFile). Given a kept directory, the
// file may be looked up by its name in it, with the same rules (see
// KeptDirectory); the answer and the message are the same.
//
// A lookup that reads the file more than once asks at its end whether it
// changed (unchangedSinceOpened: its size, modification and change times);
// a change gives "File changed while it was read", as a file that became too
// short for a read does.
//
// Files of pseudo-filesystems (/proc, /sys) claim a size of zero or of one
// page whatever they hold; such a file is read once, whole, when it is opened,
// and is then what that read yielded.
class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string& path, KeptDirectory* directory = nullptr);
    // The file `name` of the open directory `directory`, for a caller that
    // walks a tree: opened by the same rules, but a symbolic link is not
    // followed (it is refused as not a regular file), with the messages of a
    // whole path.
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
    bool unchangedSinceOpened() const override;
    void changedWhileRead() const override;

    static constexpr std::uint64_t kWholeFileLimit = std::uint64_t{32} * 1024;

private:
    struct ReadOutcome {
        std::size_t bytes = 0;
        int error = 0; // errno of a failed read
    };
    ReadOutcome preadFully(std::uint64_t offset, std::span<std::uint8_t> out) const;
    void takeOpened(const OpenedFile& opened);
    void takeSnapshot();

    int fd_ = -1;
    struct stat opened_ {}; // the file when it was opened
    std::uint64_t size_ = 0;
    bool inMemory_ = false; // the whole file is in `contents_`
    std::vector<std::uint8_t> contents_;
    mutable std::string problem_;
};

} // namespace tintara
