#include "base/version/io/RegularFile.h"

#include "base/version/io/FileChecks.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace tintara {
namespace {

constexpr std::string_view kDescriptorDirectory = "/proc/self/fd/";
// An error of 0 with ReopenFailed: there was no way to open the file through
// its descriptor.
constexpr int kNoWayToReopen = 0;

// The path of `fd`'s entry in /proc/self/fd.
struct DescriptorPath {
    std::array<char, kDescriptorDirectory.size() + 24> text{};

    explicit DescriptorPath(int fd)
    {
        char* const digits = std::copy(kDescriptorDirectory.begin(), kDescriptorDirectory.end(), text.begin());
        *std::to_chars(digits, text.end() - 1, fd).ptr = '\0';
    }
};

#if defined(O_PATH)
// The regular file behind `pathFd`, opened for reading through the
// descriptor itself: /proc/self/fd/N leads to the very file the descriptor
// holds, not to whatever its name is now.
int Reopen(int pathFd, int& error)
{
    const int fd = ::open(DescriptorPath(pathFd).text.data(), kReadFlags);
    if (fd < 0)
        error = errno == ENOENT || errno == ENOTDIR ? kNoWayToReopen : errno; // no /proc
    return fd;
}
#endif

} // namespace

OpenedFile OpenRegularFile(int directory, const char* name, FinalLink link) noexcept
{
    OpenedFile opened;
#if defined(O_PATH)
    const int lookup = link == FinalLink::Refuse ? O_NOFOLLOW : 0;
    const int pathFd = ::openat(directory, name, O_PATH | O_CLOEXEC | lookup);
    if (pathFd < 0) {
        opened.error = errno;
        return opened;
    }
    if (::fstat(pathFd, &opened.status) != 0) {
        opened.error = errno;
    } else if (!S_ISREG(opened.status.st_mode)) {
        opened.outcome = OpenOutcome::NotRegular;
    } else {
        opened.fd = Reopen(pathFd, opened.error);
        opened.outcome = opened.fd >= 0 ? OpenOutcome::Opened : OpenOutcome::ReopenFailed;
    }
    ::close(pathFd);
#else
    // No descriptor that cannot act: the file is not opened at all rather
    // than by a name that could meanwhile lead to a device.
    (void)directory, (void)name, (void)link;
    opened.outcome = OpenOutcome::ReopenFailed;
    opened.error = kNoWayToReopen;
#endif
    return opened;
}

std::string_view OpenProblem(const OpenedFile& opened) noexcept
{
    switch (opened.outcome) {
    case OpenOutcome::Opened: return {};
    case OpenOutcome::NotRegular:
        return S_ISDIR(opened.status.st_mode) ? std::strerror(EISDIR) : std::string_view("Not a regular file");
    case OpenOutcome::ReopenFailed:
        if (opened.error == kNoWayToReopen)
            return "Cannot be opened safely without /proc";
        break;
    case OpenOutcome::LookupFailed: break;
    }
    return std::strerror(opened.error);
}

} // namespace tintara
