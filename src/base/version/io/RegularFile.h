#pragma once

// Opening a regular file for reading, and nothing else, whatever is put in
// its place while it is opened.

#include <cstdint>
#include <string_view>
#include <sys/stat.h>

namespace tintara {

// Whether a name whose last component is a symbolic link leads through it.
enum class FinalLink : std::uint8_t { Follow, Refuse };

enum class OpenOutcome : std::uint8_t {
    Opened,
    LookupFailed, // the name leads nowhere that can be looked at (`error`)
    NotRegular,   // a directory, device, FIFO, socket or refused link (`status`)
    ReopenFailed, // a regular file that could not be opened for reading (`error`)
};

struct OpenedFile {
    int fd = -1; // open for reading when Opened, else -1
    OpenOutcome outcome = OpenOutcome::LookupFailed;
    // What the name leads to, unless its lookup failed: a caller walking a
    // tree learns here which names are directories.
    struct stat status {};
    int error = 0; // errno of the step that failed
};

// Opens `name` for reading when it is a regular file; never opens anything
// else for reading, however the name is swapped meanwhile. `name` is looked
// up once, relative to the directory `directory` (AT_FDCWD: the working
// directory), into a descriptor that cannot read or act (O_PATH); that
// descriptor's fstat says what it is, and only a regular file is then opened
// for reading, through that same descriptor (its entry in /proc/self/fd), so
// no second lookup can land elsewhere. Without /proc nothing is opened
// (ReopenFailed). With FinalLink::Refuse a symbolic link in the last
// component is not followed but reported as what it is (NotRegular, S_IFLNK).
//
// /proc/self/fd is looked up anew each time, which costs about a microsecond:
// a descriptor kept on it would, in a child after fork, lead to the parent's
// descriptors.
OpenedFile OpenRegularFile(int directory, const char* name, FinalLink link) noexcept;

// Why a file was not opened, in the words the reader reports: "No such file
// or directory", "Is a directory", "Not a regular file", "Permission
// denied", ... Empty for an opened file.
std::string_view OpenProblem(const OpenedFile& opened) noexcept;

} // namespace tintara
