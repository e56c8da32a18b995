#include "TreeWalk.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tintara {
namespace {

// Listed, never read as a file; the flags keep a swapped-in FIFO or terminal
// from acting (O_DIRECTORY refuses anything but a directory before opening).
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

struct Entry {
    std::size_t name; // where its name begins in the level's names
    unsigned char type;
};

// A directory the walk is in: its descriptor, its entries in order, and how
// far the walk has got through them.
struct Level {
    int fd = -1;
    std::string names; // every name with its NUL
    std::vector<Entry> entries;
    std::size_t next = 0;
    std::size_t pathLength = 0; // the path up to the '/' after this directory
    dev_t device = 0;
    ino_t inode = 0;

    const char* nameOf(const Entry& entry) const { return names.data() + entry.name; }
};

// Lists the directory of `level` into it, sorted bytewise; false with errno
// when it cannot be read.
bool List(Level& level)
{
    level.names.clear();
    level.entries.clear();
    level.next = 0;
    const int listed = ::fcntl(level.fd, F_DUPFD_CLOEXEC, 0); // closed with the stream
    DIR* stream = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (stream == nullptr) {
        const int error = errno;
        if (listed >= 0)
            ::close(listed);
        errno = error;
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        level.entries.push_back({level.names.size(), entry->d_type});
        level.names.append(name.data(), name.size() + 1);
        errno = 0;
    }
    const int error = errno;
    ::closedir(stream);
    if (error != 0) {
        errno = error;
        return false;
    }
    std::sort(level.entries.begin(), level.entries.end(), [&level](const Entry& a, const Entry& b) {
        return std::strcmp(level.nameOf(a), level.nameOf(b)) < 0; // compares bytes as unsigned char
    });
    return true;
}

unsigned char TypeOfMode(mode_t mode)
{
    return S_ISREG(mode) ? DT_REG : S_ISDIR(mode) ? DT_DIR : DT_UNKNOWN;
}

class Walk {
public:
    Walk(const std::string& root, TreeVisitor& visitor) : visitor_(visitor), path_(root)
    {
        if (path_.empty() || path_.back() != '/')
            path_ += '/';
    }

    void run(const std::string& root)
    {
        if (enter(::open(root.c_str(), kDirectoryFlags), root))
            walk();
    }

private:
    // Takes the directory open as `fd` as the next level; false (reported)
    // when it cannot be.
    bool enter(int fd, const std::string& shown)
    {
        if (fd < 0) {
            visitor_.problem(shown, std::strerror(errno));
            return false;
        }
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            visitor_.problem(shown, std::strerror(errno));
            ::close(fd);
            return false;
        }
        for (std::size_t i = 0; i < depth_; ++i) {
            if (levels_[i].device == status.st_dev && levels_[i].inode == status.st_ino) {
                visitor_.problem(shown, "File system loop detected");
                ::close(fd);
                return false;
            }
        }
        if (levels_.size() == depth_)
            levels_.emplace_back();
        Level& level = levels_[depth_];
        level.fd = fd;
        level.device = status.st_dev;
        level.inode = status.st_ino;
        level.pathLength = path_.size();
        if (!List(level)) {
            visitor_.problem(shown, std::strerror(errno));
            ::close(fd);
            level.fd = -1;
            return false;
        }
        ++depth_;
        return true;
    }

    void walk()
    {
        while (depth_ > 0 && !visitor_.stopped()) {
            Level& level = levels_[depth_ - 1];
            if (level.next == level.entries.size()) {
                ::close(level.fd);
                level.fd = -1;
                --depth_;
                continue;
            }
            const Entry entry = level.entries[level.next++];
            visit(level, level.nameOf(entry), entry.type);
        }
        for (; depth_ > 0; --depth_)
            ::close(levels_[depth_ - 1].fd);
    }

    void visit(const Level& level, const char* name, unsigned char type)
    {
        path_.resize(level.pathLength);
        path_ += name;
        if (type == DT_UNKNOWN) { // a filesystem that does not say
            struct stat status {};
            if (::fstatat(level.fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                visitor_.problem(path_, std::strerror(errno));
                return;
            }
            type = TypeOfMode(status.st_mode);
        }
        if (type == DT_REG) {
            visitor_.file(path_, level.fd, name);
        } else if (type == DT_DIR) {
            descend(level.fd, name);
        }
    }

    void descend(int parent, const char* name)
    {
        if (depth_ == kMaxTreeDepth) {
            visitor_.problem(path_, "Directory nested too deeply");
            return;
        }
        const int fd = ::openat(parent, name, kDirectoryFlags | O_NOFOLLOW);
        const std::string shown = path_;
        path_ += '/';
        enter(fd, shown);
    }

    TreeVisitor& visitor_;
    std::string path_;
    // Kept as they grow, so that a level's storage serves the next directory
    // at its depth; a deque, so that adding one moves none of the others.
    std::deque<Level> levels_;
    std::size_t depth_ = 0;
};

} // namespace

void WalkTree(const std::string& root, TreeVisitor& visitor)
{
    Walk(root, visitor).run(root);
}

} // namespace tintara
