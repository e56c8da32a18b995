#pragma once

// What the file openers and FileSource check of a file.

#include <fcntl.h>
#include <sys/stat.h>

namespace tintara {

// Neither blocks on a FIFO nor takes a terminal. Only a descriptor already
// known to lead to a regular file is ever opened with these (see
// OpenRegularFile): they are no guard against opening a device.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

inline bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

inline bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether a file still has the size and the times it had: a file rewritten
// in place keeps its size but not its modification and change times (unless
// the rewrite falls within the clock tick of the last write, which only the
// bytes read again can tell).
inline bool SameState(const struct stat& a, const struct stat& b)
{
    return SameFile(a, b) && a.st_size == b.st_size && SameTime(a.st_mtim, b.st_mtim) && SameTime(a.st_ctim, b.st_ctim);
}

} // namespace tintara
