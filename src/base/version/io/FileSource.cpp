#include "base/version/io/FileSource.h"

#include "base/version/io/FileChecks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tintara {
namespace {

// The most a file that claims zero bytes is read to; /proc files that yield
// more (pagemap, kcore) are taken as their first bytes.
constexpr std::uint64_t kMaxSnapshot = std::uint64_t{1} << 20;
constexpr std::uint64_t kSnapshotStep = std::uint64_t{64} << 10;

std::string ErrorText(int error)
{
    return std::strerror(error);
}

std::string NotRegularText(mode_t mode)
{
    return S_ISDIR(mode) ? ErrorText(EISDIR) : std::string("Not a regular file");
}

// Opens for reading the regular file that was checked as `checked`.
int OpenForReading(const std::string& path, struct stat& checked, std::string& problem)
{
    const int fd = ::open(path.c_str(), kReadFlags);
    if (fd < 0) {
        problem = ErrorText(errno);
        return -1;
    }
    if (!IsCheckedFile(fd, checked)) {
        problem = "File changed while it was read";
        ::close(fd);
        return -1;
    }
    return fd;
}

// The path is looked at before anything is opened: a device, FIFO or socket
// is refused without being opened (opening a device can act).
int OpenByPath(const std::string& path, struct stat& status, std::string& problem)
{
    if (::stat(path.c_str(), &status) != 0) {
        problem = ErrorText(errno);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = NotRegularText(status.st_mode);
        return -1;
    }
    return OpenForReading(path, status, problem);
}

// The same for the name of an entry of an open directory, which must be a
// regular file itself, not a symbolic link to one.
int OpenByName(int directory, const std::string& name, struct stat& status, std::string& problem)
{
    if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        problem = ErrorText(errno);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = NotRegularText(status.st_mode);
        return -1;
    }
    const int fd = ::openat(directory, name.c_str(), kReadFlags | O_NOFOLLOW);
    if (fd < 0) {
        problem = ErrorText(errno);
        return -1;
    }
    if (!IsCheckedFile(fd, status)) {
        problem = "File changed while it was read";
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ClaimsPseudoSize(std::uint64_t size)
{
    static const long page = ::sysconf(_SC_PAGESIZE); // asked once: it never changes
    return size == 0 || (page > 0 && size == static_cast<std::uint64_t>(page));
}

} // namespace

FileSource::FileSource(const std::string& path, KeptDirectory* directory)
{
    struct stat status {};
    if (directory != nullptr)
        fd_ = directory->openFile(path, status);
    if (fd_ < 0)
        fd_ = OpenByPath(path, status, problem_);
    takeOpened(status);
}

FileSource::FileSource(int directory, const std::string& name)
{
    struct stat status {};
    fd_ = OpenByName(directory, name, status, problem_);
    takeOpened(status);
}

void FileSource::takeOpened(const struct stat& status)
{
    if (fd_ < 0)
        return;
    size_ = static_cast<std::uint64_t>(status.st_size);
    if (ClaimsPseudoSize(size_))
        takeSnapshot();
    if (!problem_.empty()) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileSource::~FileSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// A file of a page or of no bytes is read whole at once: files of
// pseudo-filesystems yield fewer (or more) bytes than their size says, and
// one read gives them one state. Coming up short is what such files do.
void FileSource::takeSnapshot()
{
    const std::uint64_t limit = size_ != 0 ? size_ : kMaxSnapshot;
    std::uint64_t done = 0;
    for (std::uint64_t step = std::min(limit, kSnapshotStep); done < limit; step = std::min(limit - done, step * 2)) {
        contents_.resize(static_cast<std::size_t>(done + step));
        const ReadOutcome got = preadFully(done, std::span(contents_).subspan(static_cast<std::size_t>(done)));
        done += got.bytes;
        if (got.error != 0) {
            problem_ = ErrorText(got.error);
            return;
        }
        if (got.bytes < step)
            break; // the end of what the file yields
    }
    contents_.resize(static_cast<std::size_t>(done));
    size_ = done;
    inMemory_ = true;
}

// Reads until `out` is full, the file ends or an error occurs.
FileSource::ReadOutcome FileSource::preadFully(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    ReadOutcome outcome;
    while (outcome.bytes < out.size()) {
        const auto at = static_cast<off_t>(offset + outcome.bytes);
        const ssize_t got = ::pread(fd_, out.data() + outcome.bytes, out.size() - outcome.bytes, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            outcome.error = errno;
            break;
        }
        if (got == 0)
            break;
        outcome.bytes += static_cast<std::size_t>(got);
    }
    return outcome;
}

bool FileSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    if (fd_ < 0 || offset > size_ || out.size() > size_ - offset)
        return false;
    if (inMemory_) {
        std::copy_n(contents_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
        return true;
    }
    const ReadOutcome got = preadFully(offset, out);
    if (got.bytes == out.size())
        return true;
    if (problem_.empty())
        problem_ = got.error != 0 ? ErrorText(got.error) : std::string("File changed while it was read");
    return false;
}

} // namespace tintara
