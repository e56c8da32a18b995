#pragma once

#include "base/version/io/RegularFile.h"

#include <optional>
#include <string>

namespace tintara {

// The directory of the last paths read, kept open for callers that read file
// after file: a file of that directory is then looked up by its name in it
// (OpenRegularFile relative to the directory's descriptor) instead of by its
// whole path, whose lookup costs a good part of what reading a small file
// does. A file is read this way only when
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

    // Opens the regular file at `path` by its name in the kept directory;
    // nothing when the file is to be opened by its whole path.
    std::optional<OpenedFile> openFile(const std::string& path) noexcept;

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

} // namespace tintara
