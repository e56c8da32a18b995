#pragma once

// Running the verinfo program as a user would, without a shell in between,
// and reading what it printed.

#include <string>
#include <sys/types.h>
#include <vector>

namespace tintara::test {

struct VerinfoRun {
    int status = -1; // 128 and the signal's number when a signal ended it
    std::string out;
    std::string err;
    long maxResidentKib = 0; // the run's peak resident memory
};

// Who verinfo runs as: the test's own user, or (for a run as root) a user
// without root's right to read anything, so that a directory without read
// permission stays unreadable.
enum class RunAs { Self, Unprivileged };

// Runs verinfo with `arguments` in the folder `where` when one is given;
// `output` receives stdout, and the file beside it stderr.
VerinfoRun RunVerinfo(const std::vector<std::string>& arguments, const std::string& output,
                      const std::string& where = {}, RunAs as = RunAs::Self);

// What a child does before it becomes verinfo: limits its memory, hides
// /proc. False when it cannot (verinfo is then not run: status 125).
using Preparation = bool (*)(long argument);

// Runs verinfo with `arguments` as RunVerinfo does, once `prepare` ran in the
// child that becomes verinfo.
VerinfoRun RunVerinfoPrepared(const std::vector<std::string>& arguments, const std::string& output,
                              Preparation prepare, long argument);

// Whether runs as RunAs::Unprivileged run as another user (the tests run as
// root); the files they read must then be readable by anyone.
bool RunsAsAnotherUser();

std::string Slurp(const std::string& path);
std::vector<std::string> Split(const std::string& text, char separator);
// The lines of an output that ends with a line feed, without it.
std::vector<std::string> Lines(const std::string& text);

// A folder of its own for each test, named after the test, removed
// afterwards.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // A copy of a fixture the build made, under `name` in the folder.
    std::string copy(const std::string& fixture, const std::string& name) const;
    std::string output() const { return path_ + "/out.txt"; }

private:
    std::string path_;
};

} // namespace tintara::test
