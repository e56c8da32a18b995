#pragma once

#include <string>

#include <sys/inotify.h>
#include <unistd.h>

namespace tintara::test {

// Opens of a file or directory, and of anything inside a directory, for as
// long as the watch lives. A name looked up without being opened (O_PATH,
// stat) is no open.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watching_ = ::inotify_add_watch(fd_, path.c_str(), IN_OPEN) >= 0;
    }
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return watching_; }

    // The opens since the watch began or was last asked.
    int opens() const
    {
        alignas(inotify_event) char buffer[4096];
        int count = 0;
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < got;
                 at += static_cast<ssize_t>(sizeof(inotify_event) + reinterpret_cast<inotify_event*>(buffer + at)->len))
                ++count;
        return count;
    }
    bool opened() const { return opens() > 0; }

private:
    int fd_;
    bool watching_ = false;
};

} // namespace tintara::test
