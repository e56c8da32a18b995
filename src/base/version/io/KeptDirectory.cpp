#include "base/version/io/KeptDirectory.h"

#include "base/version/io/FileChecks.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string_view>
#include <unistd.h>
#include <utility>
#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace tintara {
namespace {

// The directory is only looked in, never read: O_PATH where there is one.
#if defined(O_PATH)
constexpr int kDirectoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// What looking a file up by its name in a directory gave: the open file, or
// -1 and whether reading it by its whole path could depend on the
// descriptors this process holds.
struct NameLookup {
    int fd = -1;
    bool descriptorsMatter = false;
};

// Opens the regular file `name` of `directory` as OpenByPath opens a path,
// but refuses a symbolic link (KeptDirectory says why).
NameLookup OpenInDirectory(int directory, const char* name, struct stat& status)
{
    if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    if (!S_ISREG(status.st_mode))
        return {-1, S_ISLNK(status.st_mode)};
    const int fd = ::openat(directory, name, kReadFlags | O_NOFOLLOW);
    if (fd < 0)
        return {-1, errno != EACCES}; // EACCES: a file this process may not read
    if (!IsCheckedFile(fd, status)) {
        ::close(fd);
        return {-1, true};
    }
    return {fd, false};
}

// Also true when the filesystem cannot be told.
bool IsOnProcfs(int fd)
{
#if defined(__linux__)
    struct statfs filesystem {};
    return ::fstatfs(fd, &filesystem) != 0 || filesystem.f_type == PROC_SUPER_MAGIC;
#else
    (void)fd;
    return true; // not told apart here: no directory is kept
#endif
}

} // namespace

KeptDirectory::KeptDirectory(KeptDirectory&& other) noexcept
    : text_(std::move(other.text_)),
      fd_(std::exchange(other.fd_, -1)),
      inRow_(other.inRow_),
      served_(other.served_),
      givenUp_(other.givenUp_)
{
    other.text_.clear();
}

KeptDirectory& KeptDirectory::operator=(KeptDirectory&& other) noexcept
{
    if (this != &other) {
        close();
        text_ = std::move(other.text_);
        other.text_.clear();
        fd_ = std::exchange(other.fd_, -1);
        inRow_ = other.inRow_;
        served_ = other.served_;
        givenUp_ = other.givenUp_;
    }
    return *this;
}

int KeptDirectory::openFile(const std::string& path, struct stat& opened) noexcept
{
    const std::optional<Entry> entry = entryFor(path);
    if (!entry)
        return -1;
    const NameLookup found = OpenInDirectory(entry->directory, entry->name, opened);
    if (found.fd >= 0)
        served_ = std::min(served_ + 1, kFilesToOpen);
    else if (found.descriptorsMatter)
        closeBeforeWholePath();
    return found.fd;
}

std::optional<KeptDirectory::Entry> KeptDirectory::entryFor(const std::string& path) noexcept
{
    const std::string_view seen(path.c_str()); // what the system sees: up to a NUL
    const std::size_t slash = seen.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == seen.size() || seen.size() >= PATH_MAX) {
        close();
        text_.clear();
        return std::nullopt;
    }
    const std::string_view directory = seen.substr(0, slash + 1);
    if (directory != text_) {
        close();
        try {
            text_.assign(directory);
        } catch (...) {
            text_.clear(); // every directory part ends in '/', so none matches
        }
        inRow_ = 1;
        givenUp_ = false;
        return std::nullopt;
    }
    if (fd_ < 0 && !givenUp_) {
        inRow_ = std::min(inRow_ + 1, kFilesToOpen);
        if (inRow_ == kFilesToOpen)
            open();
    }
    if (fd_ < 0)
        return std::nullopt;
    return Entry{fd_, seen.data() + slash + 1};
}

void KeptDirectory::open() noexcept
{
    fd_ = ::open(text_.c_str(), kDirectoryFlags);
    served_ = 0;
    if (fd_ >= 0 && IsOnProcfs(fd_))
        close();
    givenUp_ = fd_ < 0;
}

void KeptDirectory::close() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Before a read by the whole path whose answer could depend on the
// descriptors this process holds.
void KeptDirectory::closeBeforeWholePath() noexcept
{
    close();
    givenUp_ = served_ < kFilesToOpen;
}

} // namespace tintara
