#include "base/version/FileSource.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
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

// Neither blocks on a FIFO put in a file's place nor takes a terminal.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `fd` leads to the regular file that was checked as `checked`
// (anything put in its place since is to be closed unread); `checked` then
// describes the open file.
bool IsCheckedFile(int fd, struct stat& checked)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !SameFile(status, checked))
        return false;
    checked = status;
    return true;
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
    struct statfs filesystem {};
    return ::fstatfs(fd, &filesystem) != 0 || filesystem.f_type == PROC_SUPER_MAGIC;
}

bool ClaimsPseudoSize(std::uint64_t size)
{
    static const long page = ::sysconf(_SC_PAGESIZE); // asked once: it never changes
    return size == 0 || (page > 0 && size == static_cast<std::uint64_t>(page));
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
    fd_ = ::open(text_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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

FileSource::FileSource(const std::string& path, KeptDirectory* directory)
{
    struct stat status {};
    if (directory != nullptr)
        fd_ = directory->openFile(path, status);
    if (fd_ < 0)
        fd_ = OpenByPath(path, status, problem_);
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
