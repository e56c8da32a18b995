#pragma once

// What FileSource and KeptDirectory both check of a file they open.

#include <fcntl.h>
#include <sys/stat.h>

namespace tintara {

// Neither blocks on a FIFO put in a file's place nor takes a terminal.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

inline bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `fd` leads to the regular file that was checked as `checked`
// (anything put in its place since is to be closed unread); `checked` then
// describes the open file.
inline bool IsCheckedFile(int fd, struct stat& checked)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !SameFile(status, checked))
        return false;
    checked = status;
    return true;
}

} // namespace tintara
