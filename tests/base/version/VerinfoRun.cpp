/*
 * Runs the verinfo program as a child process and collects its exit status, output, error text and
 * peak memory. The parent prepares everything that needs memory, then forks; the child sets its
 * folder, output files, user and any preparation in that order before it becomes verinfo. Output
 * travels through files, which the parent reads after the child has ended. The rest splits that
 * output for checking and gives a test a folder of its own.
 */
#include "VerinfoRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tintara::test {
namespace {

// Used as both the user and the group number.
constexpr uid_t kNobody = 65534;

// The program a run as another user executes: a copy of verinfo in a folder
// of its own that anyone may enter, as the build tree may lie where only
// root can (a clone in /root). Made once, removed when the tests end.
const std::string& VerinfoForAnyone()
{
    static const std::string path = [] {
        namespace fs = std::filesystem;
        const fs::path folder = fs::temp_directory_path() / ("tintara-verinfo-" + std::to_string(::getpid()) + "-bin");
        fs::create_directories(folder);
        // Set explicitly, since the umask may have withheld rights when the folder was created.
        fs::permissions(folder, fs::perms(0755));
        const fs::path copy = folder / "verinfo";
        fs::copy_file(TINTARA_VERINFO, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms(0755));
        // atexit takes a plain function without captures, so the folder's path is worked out again
        // from the process number.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("tintara-verinfo-" + std::to_string(::getpid()) + "-bin"),
                           ignored);
        });
        return copy.string();
    }();
    return path;
}

// How a child becomes verinfo.
struct ChildSetUp {
    // A reference: the string must outlive the run. Empty means the child stays in the current
    // folder.
    const std::string& where;
    RunAs as;
    Preparation prepare;
    long argument;
};

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void Exec(const ChildSetUp& setUp, const std::string& program, bool asAnotherUser,
                       const std::string& output, const std::string& errors, std::vector<char*>& argv)
{
    // Comes before the files are opened, so a relative output path would be created in this folder
    // but looked for in the parent's. Pass an absolute path together with a folder. Failures leave
    // through _exit, which skips the exit handlers and buffers inherited from the parent.
    if (!setUp.where.empty() && ::chdir(setUp.where.c_str()) != 0)
        ::_exit(127);
    // Opened before the user changes, so the files may lie where that user cannot write.
    // Close-on-exec drops these descriptors at execve, while the copies at 1 and 2 stay open.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
        ::_exit(126);
    if (asAnotherUser) {
        // The user goes last: once it is given up, the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(127);
    }
    // Runs as the final user with output already redirected, and must itself keep to calls allowed
    // after fork.
    if (setUp.prepare != nullptr && !setUp.prepare(setUp.argument))
        ::_exit(125);
    ::execve(program.c_str(), argv.data(), environ);
    ::_exit(127);
}

VerinfoRun Run(const std::vector<std::string>& arguments, const std::string& output, const ChildSetUp& setUp)
{
    const std::string errors = output + ".err";
    std::vector<std::string> args = {TINTARA_VERINFO};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // The pointers lead into args, which must not change from here until the child has started.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const bool asAnotherUser = setUp.as == RunAs::Unprivileged && RunsAsAnotherUser();
    // Chosen before the fork, because the first call copies files and allocates, which the child
    // must not do.
    const std::string program = asAnotherUser ? VerinfoForAnyone() : std::string(TINTARA_VERINFO);
    VerinfoRun run;
    const pid_t child = ::fork();
    if (child == 0)
        Exec(setUp, program, asAnotherUser, output, errors, argv);
    int wstatus = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &wstatus, 0, &usage) == child) {
        // A death by signal is reported as shells do: signal 9 gives 137. If the fork fails, the
        // run keeps its initial status.
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        run.maxResidentKib = usage.ru_maxrss;
    }
    // Reading /dev/full yields zero bytes without end, so reading it back would never finish.
    if (output != "/dev/full")
        run.out = Slurp(output);
    run.err = Slurp(errors);
    std::filesystem::remove(errors);
    return run;
}

} // namespace

// Only root can switch users here. For anyone else an unprivileged run simply keeps the tester's
// own user.
bool RunsAsAnotherUser()
{
    return ::geteuid() == 0;
}

VerinfoRun RunVerinfo(const std::vector<std::string>& arguments, const std::string& output, const std::string& where,
                      RunAs as)
{
    return Run(arguments, output, ChildSetUp{where, as, nullptr, 0});
}

VerinfoRun RunVerinfoPrepared(const std::vector<std::string>& arguments, const std::string& output,
                              Preparation prepare, long argument)
{
    static const std::string here;
    return Run(arguments, output, ChildSetUp{here, RunAs::Self, prepare, argument});
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives one part more than there are separators: "a,,b" becomes "a", "", "b", and empty text one
// empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines = Split(text, '\n');
    // "a\nb\n" splits into "a", "b" and "", and the last is dropped. Without the final line feed
    // the test fails but goes on, and the unfinished line is dropped instead.
    EXPECT_EQ(lines.back(), "") << "the output ends with a line feed";
    lines.pop_back();
    return lines;
}

// Needs a running test, whose name goes into the path. A second folder in the same test would get
// the same path and empty the first.
TestFolder::TestFolder()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // Names of parameterised tests contain slashes, which would otherwise create nested folders.
    std::replace(name.begin(), name.end(), '/', '-');
    path_ = (std::filesystem::temp_directory_path() / ("tintara-verinfo-" + std::to_string(::getpid()) + "-" + name))
                .string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    // Readable by the user a run may drop to.
    std::filesystem::permissions(path_, std::filesystem::perms(0755));
}

TestFolder::~TestFolder()
{
    // Errors are collected here because a destructor must not throw. Links are passed over below,
    // as changing their permissions would reach the target, perhaps outside this folder.
    std::error_code ignored;
    // A directory a test made unreadable is made readable again first.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms(0755), ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TestFolder::copy(const std::string& fixture, const std::string& name) const
{
    std::string target = *this / name;
    // Throws when the target already exists, so each copy in a folder needs a new name.
    std::filesystem::copy_file(std::string(TINTARA_FIXTURE_DIR) + "/" + fixture, target);
    return target;
}

} // namespace tintara::test
