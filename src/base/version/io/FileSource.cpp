#include "base/version/io/FileSource.h"

#include "base/version/io/FileChecks.h"
#include "base/version/io/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string_view>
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

constexpr std::string_view kChanged = "File changed while it was read";

bool ClaimsPseudoSize(std::uint64_t size)
{
    static const long page = ::sysconf(_SC_PAGESIZE); // asked once: it never changes
    return size == 0 || (page > 0 && size == static_cast<std::uint64_t>(page));
}

} // namespace

FileSource::FileSource(const std::string& path, KeptDirectory* directory)
{
    std::optional<OpenedFile> opened;
    if (directory != nullptr)
        opened = directory->openFile(path);
    if (!opened)
        opened = OpenRegularFile(AT_FDCWD, path.c_str(), FinalLink::Follow);
    takeOpened(*opened);
}

// A symbolic link is reported as what it is (not a regular file), not
// followed.
FileSource::FileSource(int directory, const std::string& name)
{
    takeOpened(OpenRegularFile(directory, name.c_str(), FinalLink::Refuse));
}

void FileSource::takeOpened(const OpenedFile& opened)
{
    if (opened.fd < 0) {
        problem_ = OpenProblem(opened);
        return;
    }
    fd_ = opened.fd;
    opened_ = opened.status;
    size_ = static_cast<std::uint64_t>(opened_.st_size);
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
    int reads = 0;
    for (std::uint64_t step = std::min(limit, kSnapshotStep); done < limit; step = std::min(limit - done, step * 2)) {
        ++reads;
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
    // A file of a pseudo-filesystem keeps its size and times, but a real one
    // that claimed no bytes may have been written to between the reads.
    if (reads > 1 && !unchangedSinceOpened())
        return;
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
        problem_ = got.error != 0 ? ErrorText(got.error) : std::string(kChanged);
    return false;
}

bool FileSource::unchangedSinceOpened() const
{
    struct stat now {};
    if (fd_ >= 0 && ::fstat(fd_, &now) == 0 && SameState(now, opened_))
        return true;
    changedWhileRead();
    return false;
}

void FileSource::changedWhileRead() const
{
    if (problem_.empty())
        problem_ = kChanged;
}

} // namespace tintara
