// verinfo_floor [--safe] FILE...
//
// The least any reader of a file's resources must do, per file: open it,
// fstat it, read its first and its last 64 KiB with pread, close it. With
// --safe, the least a reader must do that never opens anything but a regular
// file, whatever is put in its place meanwhile: look the path up into a
// descriptor that cannot act (O_PATH), fstat that, open the file for reading
// through it (/proc/self/fd/N), close the first, then the same reads and
// close. The verinfo benchmark measures verinfo against both floors. Prints
// the number of bytes read and the number of files that could not be opened.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int64_t kChunk = std::int64_t{64} * 1024;

// The file at `path` opened for reading, and its fstat.
int OpenPlain(const char* path, struct stat& status)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &status) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The same, through a descriptor that cannot act, for a regular file only.
int OpenSafely(const char* path, struct stat& status)
{
    const int pathFd = ::open(path, O_PATH | O_CLOEXEC);
    if (pathFd < 0)
        return -1;
    int fd = -1;
    if (::fstat(pathFd, &status) == 0 && S_ISREG(status.st_mode)) {
        constexpr std::string_view kDescriptors = "/proc/self/fd/";
        std::array<char, kDescriptors.size() + 24> name{};
        char* const digits = std::copy(kDescriptors.begin(), kDescriptors.end(), name.begin());
        *std::to_chars(digits, name.end() - 1, pathFd).ptr = '\0';
        fd = ::open(name.data(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    ::close(pathFd);
    return fd;
}

// Bytes read from one file; -1 when it could not be opened.
std::int64_t ReadEnds(const char* path, bool safe, std::vector<char>& buffer)
{
    struct stat status {};
    const int fd = safe ? OpenSafely(path, status) : OpenPlain(path, status);
    if (fd < 0)
        return -1;
    const std::int64_t size = status.st_size;
    std::int64_t total = std::max<ssize_t>(0, ::pread(fd, buffer.data(), kChunk, 0));
    total += std::max<ssize_t>(0, ::pread(fd, buffer.data(), kChunk, std::max<std::int64_t>(0, size - kChunk)));
    ::close(fd);
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool safe = argc > first && std::string_view(argv[first]) == "--safe";
    first += safe ? 1 : 0;
    std::vector<char> buffer(kChunk);
    std::int64_t bytes = 0;
    int failed = 0;
    for (int i = first; i < argc; ++i) {
        const std::int64_t read = ReadEnds(argv[i], safe, buffer);
        if (read < 0)
            ++failed;
        else
            bytes += read;
    }
    std::printf("%lld bytes read, %d files not opened\n", static_cast<long long>(bytes), failed);
    return failed == 0 ? 0 : 1;
}
