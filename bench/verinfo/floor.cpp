// verinfo_floor FILE...
//
// The least any reader of a file's resources must do, per file: open it,
// fstat it, read its first and its last 64 KiB with pread, close it. The
// verinfo benchmark measures verinfo against this floor. Prints the number of
// bytes read and the number of files that could not be opened.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int64_t kChunk = std::int64_t{64} * 1024;

// Bytes read from one file; -1 when it could not be opened.
std::int64_t ReadEnds(const char* path, std::vector<char>& buffer)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    std::int64_t total = 0;
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        const std::int64_t size = status.st_size;
        total += std::max<ssize_t>(0, ::pread(fd, buffer.data(), kChunk, 0));
        total += std::max<ssize_t>(0, ::pread(fd, buffer.data(), kChunk, std::max<std::int64_t>(0, size - kChunk)));
    }
    ::close(fd);
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char> buffer(kChunk);
    std::int64_t bytes = 0;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::int64_t read = ReadEnds(argv[i], buffer);
        if (read < 0)
            ++failed;
        else
            bytes += read;
    }
    std::printf("%lld bytes read, %d files not opened\n", static_cast<long long>(bytes), failed);
    return failed == 0 ? 0 : 1;
}
