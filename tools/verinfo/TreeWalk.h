#pragma once

#include <string>
#include <string_view>

namespace tintara {

// What a walk over a directory tree finds.
class TreeVisitor {
public:
    virtual ~TreeVisitor() = default;
    // A regular file: `path` is the directory as given followed by the names
    // down to the file; the file is `name` in the open directory `directory`.
    virtual void file(const std::string& path, int directory, const char* name) = 0;
    // A directory that could not be opened or listed, or an entry that could
    // not be looked at, and why.
    virtual void problem(const std::string& path, std::string_view why) = 0;
    // Whether to stop walking (the output failed).
    virtual bool stopped() const { return false; }
};

// Walks the tree under the directory `root` depth-first, each directory's
// entries in the bytewise order of their names, and hands every regular file
// to `visitor`; the root is opened as named, a symbolic link to a directory
// included. Inside the tree nothing is followed: a symbolic link is passed
// over, and so is anything but a regular file or a directory, without being
// opened (a device, FIFO or socket), and directories are opened by their
// names in their parents with O_NOFOLLOW. A directory that cannot be read is
// reported and the walk goes on; one met again below itself (a bind mount)
// is reported as a loop and not entered.
//
// The walk holds one open directory and the names of one directory per level
// it is down, never the tree's: its memory grows with the largest directory
// on the way, not with the number of files. It goes no deeper than
// kMaxTreeDepth levels.
void WalkTree(const std::string& root, TreeVisitor& visitor);

inline constexpr std::size_t kMaxTreeDepth = 256;

} // namespace tintara
