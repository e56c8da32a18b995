// verinfo -r over trees: what it reads and in which order, what it passes
// over without opening, a directory it cannot read, a directory of 10,000
// files, a tree nested too deeply, and its memory on a tree of 100,000 files.

#include "OpenWatch.h"
#include "OutputEscape.h"
#include "VerinfoRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tintara::test {
namespace {

namespace fs = std::filesystem;

// A socket file, as a server makes one.
void MakeSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

std::string FieldZero(const std::string& line)
{
    return Split(line, '\t').front();
}

class VerinfoWalk : public testing::Test {
protected:
    std::string Fixture(const std::string& name) const { return std::string(TINTARA_FIXTURE_DIR) + "/" + name; }
    // Runs verinfo in the folder, as a user that root's rights do not help.
    VerinfoRun Run(const std::vector<std::string>& arguments) const
    {
        return RunVerinfo(arguments, folder_.output(), folder_.path(), RunAs::Unprivileged);
    }

    TestFolder folder_;
};

// Regular files only, depth-first in the bytewise order of names, links
// not followed (a loop among them), a FIFO and a socket not opened, a
// directory without permission reported while the walk goes on.
TEST_F(VerinfoWalk, ReadsEveryRegularFileInNameOrderAndNothingElse)
{
    const fs::path tree = folder_ / "tree";
    for (const char* directory : {"a/b", "c", "empty", "locked"})
        fs::create_directories(tree / directory);
    fs::copy_file(Fixture("program64.exe"), tree / "B.exe");
    fs::copy_file(Fixture("english.exe"), tree / "a/x.exe");
    fs::copy_file(Fixture("library.dll"), tree / "a/b/y.dll");
    fs::copy_file(Fixture("english.exe"), tree / "c/tab\there.exe");
    fs::copy_file(Fixture("english.exe"), tree / "c/bad\xFFname.exe");
    fs::copy_file(Fixture("english.exe"), tree / "locked/hidden.exe");
    fs::copy_file(Fixture("no_version.exe"), tree / "z.txt");
    fs::create_directory_symlink("..", tree / "a/loop");
    fs::create_directory_symlink("../..", tree / "a/up");
    fs::create_directory_symlink("a", tree / "dirlink");
    fs::create_symlink("a/x.exe", tree / "link.exe");
    fs::create_symlink("/dev/zero", tree / "zero");
    const std::string fifo = (tree / "c/pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    MakeSocket((tree / "c/sock").string());
    const OpenWatch watch(fifo);
    ::chmod((tree / "locked").c_str(), 0);

    const VerinfoRun run = Run({"-r", "tree"});
    const std::vector<std::string> expected = {"tree/B.exe", "tree/a/b/y.dll", "tree/a/x.exe",
                                               "tree/c/bad\\xFFname.exe", "tree/c/tab\\there.exe", "tree/z.txt"};
    std::vector<std::string> paths;
    for (const std::string& line : Lines(run.out))
        paths.push_back(FieldZero(line));
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(run.err, "verinfo: tree/locked: Permission denied\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(watch.opened());
    // A line is the line the file gives on its own.
    const VerinfoRun alone = Run({"tree/a/x.exe"});
    EXPECT_NE(run.out.find(alone.out), std::string::npos);
}

// Links inside the tree are not followed, but the directory named is
// opened as named, a link to one included; a file named is read as always.
TEST_F(VerinfoWalk, NamedLinkIsFollowedAndNamedFileRead)
{
    fs::create_directories(folder_ / "real/sub");
    fs::copy_file(Fixture("english.exe"), folder_ / "real/sub/x.exe");
    fs::create_directory_symlink("real", folder_ / "link");
    fs::copy_file(Fixture("english.exe"), folder_ / "plain.exe");
    const VerinfoRun run = Run({"-r", "link", "plain.exe", "real/"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> paths;
    for (const std::string& line : Lines(run.out))
        paths.push_back(FieldZero(line));
    EXPECT_EQ(paths, (std::vector<std::string>{"link/sub/x.exe", "plain.exe", "real/sub/x.exe"}));
}

// A directory of 10,000 files, made in an order of their own: every one is
// read, once, in the bytewise order of their names.
TEST_F(VerinfoWalk, LargeDirectoryInNameOrder)
{
    const fs::path directory = folder_ / "many";
    fs::create_directory(directory);
    std::vector<std::string> names;
    names.reserve(10'000);
    for (int i = 0; i < 10'000; ++i)
        names.push_back(std::to_string((i * 7919) % 10'000) + (i % 3 == 0 ? ".EXE" : ".dll"));
    for (const std::string& name : names)
        ::close(::open((directory / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    std::sort(names.begin(), names.end());
    const VerinfoRun run = Run({"--recursive", "many"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(FieldZero(lines[i]), "many/" + names[i]);
}

// The walk goes no deeper than its limit, says so, and reads the rest.
TEST_F(VerinfoWalk, TreeNestedTooDeeplyIsCutWhereTheLimitIs)
{
    fs::path deepest = folder_ / "deep";
    std::string shown = "deep";
    for (int level = 1; level <= 300; ++level) {
        deepest /= "d";
        if (level <= 256)
            shown += "/d";
    }
    fs::create_directories(deepest);
    ::close(::open((deepest / "x.exe").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    ::close(::open((folder_ / "deep/d/x.exe").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    const VerinfoRun run = Run({"-r", "deep"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "verinfo: " + shown + ": Directory nested too deeply\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FieldZero(lines[0]), "deep/d/x.exe");
}

// `directories` directories of `files` files each in `root`, in groups of
// 100 directories: hard links to a copy of a small program, one copy per
// group (a filesystem allows some tens of thousands of links to a file).
void MakeTree(const fs::path& root, int directories, int files, const std::string& program)
{
    for (int d = 0; d < directories; ++d) {
        const fs::path group = root / std::to_string(d / 100);
        const fs::path directory = group / std::to_string(d);
        fs::create_directories(directory);
        if (d % 100 == 0)
            fs::copy_file(program, group / "program.exe");
        for (int f = 0; f < files; ++f)
            fs::create_hard_link(group / "program.exe", directory / (std::to_string(f) + ".exe"));
    }
}

// A measurement, not a timing: the peak memory of a walk over 100,000 files
// in 10,000 directories is that of one over 1,000 files in 100, give or take
// what the allocator keeps.
TEST_F(VerinfoWalk, MemoryDoesNotGrowWithTheNumberOfFiles)
{
    const std::string program = folder_.copy("english.exe", "program.exe");
    MakeTree(folder_ / "small", 100, 10, program);
    MakeTree(folder_ / "large", 10'000, 10, program);
    const VerinfoRun small = Run({"-r", "small"});
    const VerinfoRun large = Run({"-r", "large"});
    EXPECT_EQ(small.status, 0);
    EXPECT_EQ(large.status, 0);
    EXPECT_EQ(Lines(small.out).size(), 1'000u + 1);     // and each group's program
    EXPECT_EQ(Lines(large.out).size(), 100'000u + 100); // and each group's program
    RecordProperty("small_tree_kib", std::to_string(small.maxResidentKib));
    RecordProperty("large_tree_kib", std::to_string(large.maxResidentKib));
    EXPECT_GT(small.maxResidentKib, 0);
    EXPECT_LE(large.maxResidentKib, small.maxResidentKib + 512)
        << "small tree " << small.maxResidentKib << " KiB, large tree " << large.maxResidentKib << " KiB";
}

} // namespace
} // namespace tintara::test
