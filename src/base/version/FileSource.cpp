#include "base/version/FileSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintara {
namespace {

std::string ErrorText(int error)
{
    return std::strerror(error);
}

std::string NotRegularText(mode_t mode)
{
    return S_ISDIR(mode) ? ErrorText(EISDIR) : std::string("Not a regular file");
}

} // namespace

FileSource::FileSource(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem_ = ErrorText(errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        problem_ = ErrorText(errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        problem_ = NotRegularText(status.st_mode);
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(status.st_size);
}

FileSource::~FileSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    if (fd_ < 0 || offset > size_ || out.size() > size_ - offset)
        return false;
    std::size_t done = 0;
    while (done < out.size()) {
        const auto at = static_cast<off_t>(offset + done);
        const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            if (problem_.empty())
                problem_ = ErrorText(errno);
            return false;
        }
        if (got == 0) {
            if (problem_.empty())
                problem_ = "File changed while it was read";
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace tintara
