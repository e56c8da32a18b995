/*
 * Maps a regular file for the lifetime of the object. The descriptor is closed before the
 * constructor returns, since a mapping stays valid without it.
 */
#include "base/version/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintara {

MappedFile::MappedFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const auto size = static_cast<std::uint64_t>(status.st_size);
        // mmap rejects a length of zero, so an empty file counts as open without a mapping.
        if (size == 0) {
            open_ = true;
        } else {
            void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapping != MAP_FAILED) {
                mapping_ = mapping;
                bytes_ = ByteView(static_cast<const std::uint8_t*>(mapping), size);
                open_ = true;
            }
        }
    }
    ::close(fd);
}

MappedFile::~MappedFile()
{
    // Null after a failed open and for an empty file.
    if (mapping_ != nullptr)
        ::munmap(mapping_, bytes_.size());
}

} // namespace tintara
