#include "base/version/io/KeptDirectory.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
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

// Whether a name that the kept directory did not open could give another
// answer by its whole path depending on the descriptors this process holds:
// a symbolic link, whose target could be one of them, or a lookup or open
// that failed for a reason other than the file's own (descriptors running
// out, too many links).
bool DescriptorsMatter(const OpenedFile& opened)
{
    switch (opened.outcome) {
    case OpenOutcome::Opened: return false;
    case OpenOutcome::NotRegular: return S_ISLNK(opened.status.st_mode);
    case OpenOutcome::LookupFailed: return opened.error != ENOENT && opened.error != ENOTDIR && opened.error != EACCES;
    case OpenOutcome::ReopenFailed: return opened.error != EACCES; // EACCES: a file this process may not read
    }
    return true;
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

std::optional<OpenedFile> KeptDirectory::openFile(const std::string& path) noexcept
{
    const std::optional<Entry> entry = entryFor(path);
    if (!entry)
        return std::nullopt;
    // A symbolic link is refused (see above) and anything but a regular file
    // is left to the whole path, which gives its message.
    OpenedFile opened = OpenRegularFile(entry->directory, entry->name, FinalLink::Refuse);
    if (opened.fd >= 0) {
        served_ = std::min(served_ + 1, kFilesToOpen);
        return opened;
    }
    if (DescriptorsMatter(opened))
        closeBeforeWholePath();
    return std::nullopt;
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
