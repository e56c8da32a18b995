// The reader under races another program can run: a name exchanged, again
// and again, with a FIFO, a link to a device or a directory while it is read
// (none of them may ever be opened for reading), and a file rewritten in
// place while it is read (every answer is one version's whole answer or "File
// changed while it was read"). Each race runs in a helper thread, bounded in
// count and in time, on files of the test's own.

#include "OpenWatch.h"
#include "TestFiles.h"
#include "VersionReads.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"
#include "base/version/io/KeptDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tintara::test {
namespace {

// The most reads a race runs, and for how long at most.
constexpr int kRaceReads = 4000;
constexpr auto kRaceTime = std::chrono::seconds(8);

// How long the writer waits after each rewrite.
constexpr auto kRewritePause = std::chrono::microseconds(40);

constexpr std::string_view kChanged = "File changed while it was read";

// A terminal of the test's own (the far end of a pseudo-terminal): a device
// that no other program opens, so every open the watch sees is the reader's.
class OwnTerminal {
public:
    OwnTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            if (const char* name = ::ptsname(master_))
                path_ = name;
    }
    ~OwnTerminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    OwnTerminal(const OwnTerminal&) = delete;
    OwnTerminal& operator=(const OwnTerminal&) = delete;

    const std::string& path() const { return path_; }

private:
    int master_;
    std::string path_;
};

// Runs `step` in a thread of its own, again and again, until destroyed.
class Racer {
public:
    template <typename Step>
    explicit Racer(Step step)
        : thread_([this, step] {
              while (!stop_.load(std::memory_order_relaxed))
                  step();
          })
    {}
    ~Racer()
    {
        stop_ = true;
        thread_.join();
    }
    Racer(const Racer&) = delete;
    Racer& operator=(const Racer&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A folder of the test's own, removed afterwards.
class Folder {
public:
    explicit Folder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("tintara-race-" + std::to_string(::getpid()) + "-" + name))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// How the name is read: by its whole path each time, file after file
// through one VersionValueViews, whose kept directory then looks it up by
// its name, or by its name in the directory a walk holds open.
enum class Route { WholePath, KeptDirectory, WalkedDirectory };
enum class Other { Fifo, DeviceLink, Directory };

struct SwapCase {
    const char* name;
    Other other;
    Route route;
};

const SwapCase kSwapCases[] = {
    {"fifo_by_path", Other::Fifo, Route::WholePath},
    {"fifo_in_kept_directory", Other::Fifo, Route::KeptDirectory},
    {"device_link_by_path", Other::DeviceLink, Route::WholePath},
    {"device_link_in_kept_directory", Other::DeviceLink, Route::KeptDirectory},
    {"directory_by_path", Other::Directory, Route::WholePath},
    {"directory_in_kept_directory", Other::Directory, Route::KeptDirectory},
    {"fifo_in_walked_directory", Other::Fifo, Route::WalkedDirectory},
    {"device_link_in_walked_directory", Other::DeviceLink, Route::WalkedDirectory},
    {"directory_in_walked_directory", Other::Directory, Route::WalkedDirectory},
};

// What one read gave, as the values the keys have.
struct Answer {
    std::string problem;
    std::uint32_t size = 0;
    std::vector<std::optional<std::string>> values;

    bool operator==(const Answer&) const = default;
};

// Reads `path` as `route` says, `views` kept from one read to the next.
Answer ReadAnswer(const std::string& path, Route route, VersionValueViews& views)
{
    if (route == Route::WholePath) {
        const VersionValuesRead read = ReadVersionValues(path, kVersionKeys);
        return {read.problem, read.size, read.values};
    }
    if (route == Route::WalkedDirectory) {
        const std::filesystem::path name(path);
        const int directory = ::open(name.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ReadVersionValueViewsAt(directory, name.filename().string(), kVersionKeys, views);
        ::close(directory);
    } else {
        ReadVersionValueViews(path, kVersionKeys, views);
    }
    return {views.problem, views.size, ViewedTexts(views)};
}

// Makes the thing the name is exchanged with; what the watch watches.
std::string MakeOther(Other other, const Folder& folder, const OwnTerminal& terminal)
{
    std::string path = folder / "other";
    switch (other) {
    case Other::Fifo: EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0); return path;
    case Other::DeviceLink: std::filesystem::create_symlink(terminal.path(), path); return terminal.path();
    case Other::Directory: std::filesystem::create_directory(path); return path;
    }
    return path;
}

// The one of `names` that leads to `file` now.
std::string NameOf(const struct stat& file, std::initializer_list<std::string> names)
{
    for (const std::string& name : names) {
        struct stat status {};
        if (::stat(name.c_str(), &status) == 0 && status.st_dev == file.st_dev && status.st_ino == file.st_ino)
            return name;
    }
    return {};
}

class NameSwappedWhileRead : public testing::TestWithParam<SwapCase> {};

// The name flips between a program and the other thing; every read gives
// the program's answer or refuses the other thing, and the other thing is
// never opened.
TEST_P(NameSwappedWhileRead, NeverOpensWhatIsNotARegularFile)
{
    const SwapCase& row = GetParam();
    const OwnTerminal terminal;
    if (row.other == Other::DeviceLink && terminal.path().empty())
        GTEST_SKIP() << "no pseudo-terminal to link to";
    const Folder folder(row.name);
    const std::string name = folder / "name.exe";
    std::filesystem::copy_file(FixturePath("program64.exe"), name);
    const std::string watched = MakeOther(row.other, folder, terminal);
    VersionValueViews views;
    const Answer program = ReadAnswer(name, Route::WholePath, views);
    ASSERT_EQ(program.problem, "");
    OpenWatch watch(watched);
    ASSERT_TRUE(watch.watching());
    struct stat watchedFile {};
    ASSERT_EQ(::stat(watched.c_str(), &watchedFile), 0);

    int programs = 0;
    int refusals = 0;
    {
        const std::string other = folder / "other";
        const Racer exchange([&] { ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE); });
        // At least kRaceReads reads, and on until each way has been seen: on
        // a loaded machine the exchanging thread may not run for a while.
        const auto deadline = std::chrono::steady_clock::now() + kRaceTime;
        for (int i = 0; (i < kRaceReads || programs == 0 || refusals == 0) && std::chrono::steady_clock::now() < deadline;
             ++i) {
            const Answer answer = ReadAnswer(name, row.route, views);
            if (answer.problem.empty()) {
                EXPECT_EQ(answer, program);
                ++programs;
            } else {
                EXPECT_TRUE(answer.problem == "Not a regular file" || answer.problem == "Is a directory")
                    << answer.problem;
                ++refusals;
            }
        }
    }
    EXPECT_EQ(watch.opens(), 0);
    EXPECT_GT(programs, 0); // the race ran both ways
    EXPECT_GT(refusals, 0);
    // The watch does see an open, under whichever name the thing has now.
    ::close(::open(NameOf(watchedFile, {watched, name}).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    EXPECT_EQ(watch.opens(), 1);
}

INSTANTIATE_TEST_SUITE_P(Races, NameSwappedWhileRead, testing::ValuesIn(kSwapCases),
                         [](const testing::TestParamInfo<SwapCase>& row) { return std::string(row.param.name); });

// Replaces the last letter of every "Tintara" stored as UTF-16 in
// bytes [from, to) by `last`.
void Rename(std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to, char last)
{
    const std::u16string name = u"Tintara";
    std::vector<std::uint8_t> pattern;
    for (char16_t unit : name) {
        pattern.push_back(static_cast<std::uint8_t>(unit));
        pattern.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(to);
    for (auto at = bytes.begin() + static_cast<std::ptrdiff_t>(from);
         (at = std::search(at, end, pattern.begin(), pattern.end())) != end;
         at += static_cast<std::ptrdiff_t>(pattern.size()))
        at[std::ptrdiff_t{2} * 6] = static_cast<std::uint8_t>(last);
}

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
                                      bytes.at(offset + 3) << 24);
}

// Where the raw data of a PE file's .rsrc section is, and where its header
// keeps that place.
struct ResourceSection {
    std::size_t header = 0;
    std::size_t raw = 0;
    std::size_t size = 0;
};

ResourceSection FindResourceSection(const std::vector<std::uint8_t>& pe)
{
    const std::size_t coff = U32At(pe, 0x3C) + 4;
    const std::size_t count = pe.at(coff + 2) | pe.at(coff + 3) << 8;
    const std::size_t table = coff + 20 + (pe.at(coff + 16) | pe.at(coff + 17) << 8);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t header = table + 40 * i;
        if (std::equal(pe.begin() + static_cast<std::ptrdiff_t>(header),
                       pe.begin() + static_cast<std::ptrdiff_t>(header) + 6, ".rsrc"))
            return {header, U32At(pe, header + 20), U32At(pe, header + 16)};
    }
    ADD_FAILURE() << "no .rsrc section";
    return {};
}

// Two versions of one program of more than 32 KiB (read in several reads,
// not whole), which differ in where their resources lie: the first has them
// in place and a copy at kMoved, the second has them at kMoved and leaves the
// old ones in place. Their texts read Tintara in the first, Tintaro in the
// second, and Tintarz and Tintarx in the copies neither version uses, so
// that headers read from one version and resources from the other give an
// answer that neither version gives.
//
// Each rewrite writes its version in three parts, in an order that keeps
// every state of the file in between one version's whole answer: first the
// resources where the old headers do not look, then the headers, then the
// rest. A single write is no atomic change (a reader may see part of it done
// for as long as the writer is held up in it), so a writer that wrote the
// file whole in one go would leave states that are neither version, which no
// reader can tell from a file written that way on purpose. What is left to
// catch is the reader's own mixing of reads made before and after a change.
struct TwoVersions {
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    // The parts, each an offset and a length, in the order that writes the
    // second over the first; the first is written over the second in the
    // opposite order.
    std::array<std::pair<std::size_t, std::size_t>, 3> parts;
};

constexpr std::size_t kMoved = 0x8000;
constexpr std::size_t kLargeSize = std::size_t{48} * 1024;

TwoVersions MovedResources()
{
    std::vector<std::uint8_t> bytes = ReadBytes(FixturePath("program64.exe"));
    const ResourceSection rsrc = FindResourceSection(bytes);
    bytes.resize(kLargeSize);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(rsrc.raw), rsrc.size,
                bytes.begin() + static_cast<std::ptrdiff_t>(kMoved));
    TwoVersions versions{bytes, bytes, {}};
    Rename(versions.first, kMoved, kMoved + rsrc.size, 'z');
    Rename(versions.second, rsrc.raw, rsrc.raw + rsrc.size, 'x');
    Rename(versions.second, kMoved, kMoved + rsrc.size, 'o');
    for (int i = 0; i < 4; ++i)
        versions.second.at(rsrc.header + 20 + static_cast<std::size_t>(i)) =
            static_cast<std::uint8_t>(kMoved >> (8 * i));
    versions.parts = {{{kMoved, kLargeSize - kMoved}, {0, rsrc.raw}, {rsrc.raw, kMoved - rsrc.raw}}};
    return versions;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct RewriteCase {
    const char* name;
    Route route;
};

const RewriteCase kRewriteCases[] = {
    {"values_by_path", Route::WholePath},
    {"views_in_kept_directory", Route::KeptDirectory},
};

class RewrittenWhileRead : public testing::TestWithParam<RewriteCase> {};

// The file's bytes alternate between two versions of the same size, each
// written whole over the other; every read gives one version's whole answer,
// or says the file changed.
TEST_P(RewrittenWhileRead, GivesOneVersionWholeOrSaysItChanged)
{
    const RewriteCase& row = GetParam();
    const Folder folder(row.name);
    // Named references rather than a structured binding: clang 14 cannot
    // capture a binding in the writer's lambda.
    const TwoVersions versions = MovedResources();
    const std::vector<std::uint8_t>& first = versions.first;
    const std::vector<std::uint8_t>& second = versions.second;
    const auto& parts = versions.parts;
    WriteFile(folder / "first.exe", first);
    WriteFile(folder / "second.exe", second);
    VersionValueViews views;
    const Answer firstAnswer = ReadAnswer(folder / "first.exe", Route::WholePath, views);
    const Answer secondAnswer = ReadAnswer(folder / "second.exe", Route::WholePath, views);
    ASSERT_EQ(firstAnswer.problem, "");
    ASSERT_NE(firstAnswer, secondAnswer);

    const std::string name = folder / "name.exe";
    WriteFile(name, first);
    const int writer = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    int whole = 0;
    int changed = 0;
    {
        bool toSecond = true;
        // A pause after each rewrite, so that some reads fall between them.
        const Racer rewrite([&] {
            const std::vector<std::uint8_t>& bytes = toSecond ? second : first;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto [offset, length] = parts[toSecond ? i : parts.size() - 1 - i];
                EXPECT_EQ(::pwrite(writer, bytes.data() + offset, length, static_cast<off_t>(offset)),
                          static_cast<ssize_t>(length));
            }
            toSecond = !toSecond;
            std::this_thread::sleep_for(kRewritePause);
        });
        const auto deadline = std::chrono::steady_clock::now() + kRaceTime;
        for (int i = 0; i < kRaceReads && std::chrono::steady_clock::now() < deadline; ++i) {
            const Answer answer = ReadAnswer(name, row.route, views);
            if (answer.problem == kChanged) {
                ++changed;
                continue;
            }
            EXPECT_TRUE(answer == firstAnswer || answer == secondAnswer)
                << answer.problem << " " << answer.values[9].value_or("<none>") << " "
                << answer.values[5].value_or("<none>");
            ++whole;
        }
    }
    ::close(writer);
    EXPECT_GT(whole, 0);
    std::printf("%d whole answers, %d changed\n", whole, changed);
}

INSTANTIATE_TEST_SUITE_P(Races, RewrittenWhileRead, testing::ValuesIn(kRewriteCases),
                         [](const testing::TestParamInfo<RewriteCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace tintara::test
