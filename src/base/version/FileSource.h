#pragma once

#include "base/version/ByteSource.h"

#include <optional>
#include <string>
#include <vector>

struct stat;

namespace tintara {

// The directory of the last paths read, kept open for callers that read file
// after file: a file of that directory is then looked up by its name in it
// (fstatat, openat) instead of by its whole path, whose lookup costs a good
// part of what reading a small file does. A file is read this way only when
// the answer is certainly the one its whole path gives:
//  - the path has a directory part and a last component that is a name (a
//    path without '/' is looked up by name already; one ending in '/' goes
//    by its whole path), and is shorter than PATH_MAX (its two parts could
//    each be accepted where the whole is refused);
//  - the name is a regular file and not a symbolic link: a link's target
//    could lead anywhere, and its links would count towards the limit of
//    links per lookup together with the directory's;
//  - the directory is not in /proc, whose entries change with the
//    descriptors this process holds, the kept one among them.
// Otherwise, or when any call fails, the file is read by its whole path as
// without a kept directory, which gives its answer and its message. Where
// that answer could depend on this process's descriptors (the name is a
// symbolic link, the descriptors ran out, the file changed between the
// calls), the directory is closed first.
//
// Opening the directory (the lookup of its path, fstatfs, the close) costs
// about what six files looked up by name save, so it is opened only for the
// sixteenth file in a row from it: a caller that changes directory more
// often pays what it paid without one, and a directory with a few more
// files loses the opening, some per cent of its files' time, once. Once
// closed, the directory is opened again at once if it had served that many
// files, and otherwise not before the directory part changes.
//
// The one difference: the kept descriptor stays with the directory it was
// opened on. When that directory is renamed or replaced while its files are
// read, a directory above it loses its search permission, or something is
// mounted over it, its later files are still looked up in it, as names
// without '/' are looked up in the working directory whatever happens to the
// path that led there. No guard is kept against that: seeing a rename of the
// directory or of one above it takes a lookup of the whole path per file,
// which is what this saves. A directory that is removed has no entries left,
// so its files fail their lookup by name and are read by their whole paths.
class KeptDirectory {
public:
    KeptDirectory() = default;
    ~KeptDirectory() { close(); }
    KeptDirectory(KeptDirectory&& other) noexcept;
    KeptDirectory& operator=(KeptDirectory&& other) noexcept;

    // Opens the regular file at `path` by its name in the kept directory,
    // with the descriptor's fstat in `opened`; -1 when the file is to be read
    // by its whole path.
    int openFile(const std::string& path, struct stat& opened) noexcept;

    bool isOpen() const { return fd_ >= 0; }

    static constexpr int kFilesToOpen = 16;

private:
    struct Entry {
        int directory;
        const char* name; // the path's last component: the end of its text
    };
    std::optional<Entry> entryFor(const std::string& path) noexcept;
    void open() noexcept;
    void close() noexcept;
    void closeBeforeWholePath() noexcept;

    std::string text_; // the directory part of the last path, with its last '/'
    int fd_ = -1;
    int inRow_ = 0;        // files of `text_` in a row, up to kFilesToOpen
    int served_ = 0;       // files read through `fd_` since it was opened, up to kFilesToOpen
    bool givenUp_ = false; // the rest of `text_`'s files go by their whole paths
};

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
    void takeSnapshot();

    int fd_ = -1;
    std::uint64_t size_ = 0;
    bool inMemory_ = false; // the whole file is in `contents_`
    std::vector<std::uint8_t> contents_;
    mutable std::string problem_;
};

} // namespace tintara
