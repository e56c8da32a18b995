/*
 * Reads a picture and removes its file if it was made for the request. TakeScreenshotFile opens
 * the path once, and ReadWhole and MadeForRequest work on that descriptor, so the file judged is
 * the file read. Removal needs a path, so RemoveIfSame first compares it with the descriptor. A
 * picture that fails the birth test is still returned.
 */
#include "toolkit/picker/wayland/ScreenshotFile.h"

#include <QUrl>

#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintara {
namespace {

// A screenshot of 16384 x 16384 pixels stays well below this as PNG.
constexpr std::int64_t kLargestPicture = std::int64_t(1) << 30;

// Sole owner of the descriptor; a copy would close it twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool NotBefore(const statx_timestamp& made, timespec asked)
{
    // Equal times count as made after: the coarse clock advances in ticks, and a file born in the
    // same tick carries the same time.
    return made.tv_sec > asked.tv_sec || (made.tv_sec == asked.tv_sec && made.tv_nsec >= asked.tv_nsec);
}

// Made for this request: this user's regular file, born after the request.
bool MadeForRequest(int fd, timespec asked)
{
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_UID | STATX_BTIME, &info) != 0)
        return false;
    // The mask says whether the file system supplied a birth time; without that bit stx_btime
    // means nothing.
    return (info.stx_mask & STATX_BTIME) && S_ISREG(info.stx_mode) && info.stx_uid == ::geteuid() &&
        NotBefore(info.stx_btime, asked);
}

std::optional<QByteArray> ReadWhole(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 || info.st_size > kLargestPicture)
        return std::nullopt;
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    std::int64_t done = 0;
    while (done < info.st_size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, std::size_t(info.st_size - done), off_t(done));
        // Zero means the file has shrunk since fstat; the rest of the buffer is uninitialized, so
        // nothing is returned.
        if (n <= 0)
            return std::nullopt;
        done += n;
    }
    return bytes;
}

// Removes the path only while it still names the file that was read.
void RemoveIfSame(const QByteArray& path, int fd)
{
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino)
        ::unlink(path.constData());
}

} // namespace

timespec FileClockNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

std::optional<QByteArray> TakeScreenshotFile(const QString& uri, timespec asked)
{
    const QUrl url(uri);
    if (!url.isLocalFile())
        return std::nullopt;
    const QByteArray path = url.toLocalFile().toLocal8Bit();
    // O_NOFOLLOW refuses a symbolic link as the last part of the path. O_NONBLOCK keeps a FIFO
    // from stalling the open until a writer comes; ReadWhole then rejects it.
    const Fd fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes = ReadWhole(fd.get());
    if (bytes && MadeForRequest(fd.get(), asked))
        RemoveIfSame(path, fd.get());
    return bytes;
}

} // namespace tintara
