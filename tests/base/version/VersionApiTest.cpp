// The three version operations' contracts where a caller can go wrong.

#include "base/version/VersionApi.h"
#include "OpenWatch.h"
#include "TestFiles.h"
#include "VersionReads.h"

#include "base/version/VersionKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintara::test {
namespace {

struct QueryCase {
    const char* name;
    std::string path;
    std::optional<std::string> text; // nullopt: the query fails
};

const QueryCase kQueryCases[] = {
    {"key", "\\StringFileInfo\\041103A4\\ProductName", "Tintara"},
    {"keys_ignore_ascii_case", "\\stringfileinfo\\041103a4\\PRODUCTNAME", "Tintara"},
    {"doubled_separators_skipped", "\\\\StringFileInfo\\\\041103A4\\ProductName", "Tintara"},
    {"key_prefix_is_not_the_key", "\\StringFileInfo\\041103A4\\Product", std::nullopt},
    {"key_in_wrong_table", "\\StringFileInfo\\040904B0\\ProductName", std::nullopt},
    {"path_beyond_a_value", "\\StringFileInfo\\041103A4\\ProductName\\More", std::nullopt},
    {"block_gives_empty_text", "\\StringFileInfo", ""},
};

class Query : public testing::TestWithParam<QueryCase> {};

TEST_P(Query, FindsWhatThePathNames)
{
    const std::string file = FixturePath("program64.exe");
    std::vector<std::uint8_t> block(GetFileVersionInfoSize(file));
    ASSERT_TRUE(GetFileVersionInfo(file, block));
    const void* value = nullptr;
    std::uint32_t length = 0;
    const bool found = VerQueryValue(block, GetParam().path, value, length);
    ASSERT_EQ(found, GetParam().text.has_value());
    if (found) {
        EXPECT_EQ(std::string(static_cast<const char*>(value)), *GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, Query, testing::ValuesIn(kQueryCases),
                         [](const testing::TestParamInfo<QueryCase>& row) { return std::string(row.param.name); });

// A node's value is binary only for type 0; every other type is text, as
// Windows takes it: the translation list (0x0411, 932) of type 2 reads as the
// two characters U+0411 and U+03A4.
struct NodeTypeCase {
    const char* name;
    std::string file;
    std::vector<std::uint8_t> value;
};

const NodeTypeCase kNodeTypeCases[] = {
    {"type_zero_is_binary", FixturePath("program64.exe"), {0x11, 0x04, 0xA4, 0x03}},
    {"type_two_is_text", DamagedFixturePath("pe_translation_type_two.exe"), {0xD0, 0x91, 0xCE, 0xA4}},
};

class NodeType : public testing::TestWithParam<NodeTypeCase> {};

TEST_P(NodeType, TellsBinaryFromText)
{
    const std::string& file = GetParam().file;
    std::vector<std::uint8_t> block(GetFileVersionInfoSize(file));
    ASSERT_TRUE(GetFileVersionInfo(file, block));
    const void* value = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(VerQueryValue(block, "\\VarFileInfo\\Translation", value, length));
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + length), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Nodes, NodeType, testing::ValuesIn(kNodeTypeCases),
                         [](const testing::TestParamInfo<NodeTypeCase>& row) { return std::string(row.param.name); });

TEST(VersionApi, ReadNeedsTheWholeSize)
{
    const std::string file = FixturePath("program64.exe");
    const std::uint32_t size = GetFileVersionInfoSize(file);
    std::vector<std::uint8_t> small(size - 1);
    EXPECT_FALSE(GetFileVersionInfo(file, small));
    std::vector<std::uint8_t> large(size + 64);
    EXPECT_TRUE(GetFileVersionInfo(file, large));
}

TEST(VersionApi, QueryOnABufferNotMadeByTheReadFails)
{
    const void* value = nullptr;
    std::uint32_t length = 0;
    const std::string path = "\\StringFileInfo\\041103A4\\ProductName";
    EXPECT_FALSE(VerQueryValue({}, path, value, length));
    EXPECT_FALSE(VerQueryValue(std::vector<std::uint8_t>(64, 0), path, value, length));
    // A copy of the file's resource without the reader's text copies.
    const std::string file = FixturePath("program64.exe");
    std::vector<std::uint8_t> block(GetFileVersionInfoSize(file));
    ASSERT_TRUE(GetFileVersionInfo(file, block));
    const std::size_t rootLength = block[0] | (block[1] << 8);
    block.resize(rootLength);
    EXPECT_FALSE(VerQueryValue(block, path, value, length));
    EXPECT_EQ(value, nullptr);
}

TEST(VersionApi, SameAnswersFromMemory)
{
    for (const char* fixture : {"program64.exe", "program.res", "program.elf", "english.exe"}) {
        SCOPED_TRACE(fixture);
        const std::vector<std::uint8_t> bytes = ReadBytes(FixturePath(fixture));
        const std::uint32_t size = GetFileVersionInfoSizeFromBytes(bytes);
        EXPECT_EQ(size, GetFileVersionInfoSize(FixturePath(fixture)));
        std::vector<std::uint8_t> fromMemory(size);
        std::vector<std::uint8_t> fromFile(size);
        EXPECT_TRUE(GetFileVersionInfoFromBytes(bytes, fromMemory));
        EXPECT_TRUE(GetFileVersionInfo(FixturePath(fixture), fromFile));
        EXPECT_EQ(fromMemory, fromFile);
    }
}

// Several keys in one walk give what one query of a path per key gives, on every
// fixture, damaged ones included, and for keys that are paths of their own.
TEST(VersionApi, OneWalkAnswersAsOneQueryPerKey)
{
    std::vector<std::string_view> keys(kVersionKeys.begin(), kVersionKeys.end());
    keys.insert(keys.end(), {"productname", "", "\\ProductName", "ProductName\\", "Product", "041103A4"});
    std::vector<std::string> files;
    for (const std::string& folder : {FixtureDirectory(), DamagedFixturePath("")})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path().string());
    ASSERT_GT(files.size(), 40u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::vector<std::uint8_t> block(GetFileVersionInfoSize(file));
        if (!GetFileVersionInfo(file, block))
            block.clear();
        const auto values = QueryVersionTexts(block, keys);
        ASSERT_EQ(values.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const void* value = nullptr;
            std::uint32_t length = 0;
            const std::string path = std::string(kStringTablePath) + std::string(keys[i]);
            const std::optional<std::string> queried = VerQueryValue(block, path, value, length)
                ? std::optional<std::string>(std::string(static_cast<const char*>(value), length))
                : std::nullopt;
            EXPECT_EQ(values[i], queried) << keys[i];
            EXPECT_EQ(QueryVersionText(block, keys[i]), queried) << keys[i];
        }
    }
}

// Reading the values without making the buffer gives what the buffer gives.
TEST(VersionApi, ValuesReadWithoutTheBufferAreTheBuffersValues)
{
    std::vector<std::string> files = {FixtureDirectory(), FixturePath("missing.exe")};
    for (const std::string& folder : {FixtureDirectory(), DamagedFixturePath("")})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().string());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const VersionInfoRead read = ReadVersionInfo(file);
        const VersionValuesRead values = ReadVersionValues(file, kVersionKeys);
        EXPECT_EQ(values.size, read.buffer.size());
        EXPECT_EQ(values.problem, read.problem);
        EXPECT_EQ(values.values, QueryVersionTexts(read.buffer, kVersionKeys));
    }
}

// Keys of every kind, one walk for all of them: a key twice, in other case,
// a prefix and an extension of a stored key, a key that is not ASCII and one
// longer than any stored key. Read without the buffer, as texts and as views
// into the block read into again file after file (with these keys and the
// standard ones in turn), they are the buffer's.
TEST(VersionApi, KeysOfEveryKindReadWithoutTheBufferAreTheBuffersValues)
{
    static const std::string kLongKey(70, 'x');
    const std::vector<std::string_view> oddKeys = {"ProductName",
                                                   "productname",
                                                   "PRODUCTNAME",
                                                   "ProductName",
                                                   "Product",
                                                   "ProductNameX",
                                                   "\xE8\xA3\xBD\xE5\x93\x81",
                                                   kLongKey,
                                                   "CompanyName",
                                                   "Comments"};
    const std::vector<std::string_view> standardKeys(kVersionKeys.begin(), kVersionKeys.end());
    std::vector<std::string> files;
    for (const std::string& folder : {FixtureDirectory(), DamagedFixturePath("")})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().string());
    VersionValueViews views;
    for (const std::string& file : files) {
        for (const auto& keys : {oddKeys, standardKeys}) {
            SCOPED_TRACE(file + (keys.size() == oddKeys.size() ? " odd keys" : " standard keys"));
            const VersionInfoRead read = ReadVersionInfo(file);
            const VersionValuesRead values = ReadVersionValues(file, keys);
            EXPECT_EQ(values.size, read.buffer.size());
            EXPECT_EQ(values.values, QueryVersionTexts(read.buffer, keys));
            ReadVersionValueViews(file, keys, views);
            EXPECT_EQ(views.size, values.size);
            EXPECT_EQ(ViewedTexts(views), values.values);
        }
    }
}

// The folder a KeptDirectoryReads row runs in, and the lowest descriptor
// number free when its reads begin: the one the kept directory gets.
struct KeptFolder {
    std::string root;
    int freeDescriptor;
};

// Reading file after file through one VersionValueViews, which keeps the
// last files' directory open and looks the next ones up by name there.
struct KeptCase {
    const char* name;
    // The paths read in turn, relative to the folder (the working directory
    // while the row runs, its directory a for names without '/').
    std::vector<std::string> (*paths)(const KeptFolder& folder);
    void (*beforeLast)() = nullptr; // done before the last path is read
    // The last read answers as this path read on its own before the reads
    // began (empty: its own path).
    std::string lastAnswersAs = {};
    bool keptAtTheEnd = false; // the last path was looked up in the kept directory
};

void PrintTo(const KeptCase& row, std::ostream* out)
{
    *out << row.name;
}

// Files `from` to `from + count - 1` of `directory` ("a/f00.exe" ...).
std::vector<std::string> Files(const std::string& directory, int from, int count)
{
    std::vector<std::string> files;
    for (int i = from; i < from + count; ++i)
        files.push_back(directory + (i < 10 ? "f0" : "f") + std::to_string(i) + ".exe");
    return files;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Enough files in a row for the directory to be opened, and a few more.
constexpr int kRow = KeptDirectory::kFilesToOpen + 2;
constexpr int kFilesPerFolder = 2 * KeptDirectory::kFilesToOpen + 2;

// A directory part of `length` characters naming a: "a/././.../".
std::string LongDirectoryPart(std::size_t length)
{
    std::string part = "a/";
    while (part.size() + 2 <= length)
        part += "./";
    return part;
}

// The system's longest path to a/f00.exe, and a/f00-longer.exe in the same
// directory, one the system refuses as too long.
std::vector<std::string> LongestPaths(const KeptFolder&)
{
    const std::string directory = LongDirectoryPart(PATH_MAX - 1 - std::string_view("f00.exe").size());
    EXPECT_EQ((directory + "f00.exe").size(), std::size_t{PATH_MAX - 1});
    return Join({std::vector<std::string>(kRow, directory + "f00.exe"), {directory + "f00-longer.exe"}});
}

int LowestFreeDescriptor()
{
    const int fd = ::open("/", O_PATH | O_CLOEXEC);
    ::close(fd);
    return fd;
}

// Leaves the process one descriptor to open, where opening a file for
// reading takes two (its name's, then the file's own): the kept directory
// then has to give its own back.
void UseUpDescriptors()
{
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = static_cast<rlim_t>(LowestFreeDescriptor()) + 1;
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
}

// Replaces folder c by a new one in which f00.exe is library.dll, keeping the
// old one as c.old or removing it.
void RenameAndReplaceC()
{
    std::filesystem::rename("c", "c.old");
    std::filesystem::create_directory("c");
    std::filesystem::copy_file(FixturePath("library.dll"), "c/f00.exe");
}

void RemoveAndReplaceC()
{
    std::filesystem::remove_all("c");
    std::filesystem::create_directory("c");
    std::filesystem::copy_file(FixturePath("library.dll"), "c/f00.exe");
}

const KeptCase kKeptCases[] = {
    {"same_directory", [](const KeptFolder& folder) { return Files(folder.root + "/a/", 0, kRow); }, {}, {}, true},
    {"alternating_directories",
     [](const KeptFolder&) {
         std::vector<std::string> paths;
         paths.reserve(kRow);
         for (int i = 0; i < kRow; ++i)
             paths.push_back(Files(i % 2 == 0 ? "a/" : "b/", i, 1).front());
         return paths;
     }},
    {"name_without_slash", [](const KeptFolder&) { return Files("", 0, kRow); }},
    {"symlinked_directory", [](const KeptFolder&) { return Files("link/", 0, kRow); }, {}, {}, true},
    {"doubled_and_dot_components", [](const KeptFolder&) { return Files("./a//", 0, kRow); }, {}, {}, true},
    {"path_ending_in_slash_or_dots",
     [](const KeptFolder&) {
         return Join({Files("a/", 0, kRow), {"a/.", "a/..", "a/f01.exe/", "a/", "a/sub/"}});
     }},
    {"missing_directory", [](const KeptFolder&) { return Files("nowhere/", 0, kRow); }},
    {"missing_file_in_kept_directory",
     [](const KeptFolder&) {
         return Join({Files("a/", 0, kRow), {"a/missing.exe", "a/f02.exe"}});
     },
     {},
     {},
     true},
    // Refused without being opened.
    {"directory_and_fifo_in_kept_directory",
     [](const KeptFolder&) {
         return Join({Files("a/", 0, kRow), {"a/pipe", "a/sub", "a/f03.exe"}});
     },
     {},
     {},
     true},
    {"device_in_kept_directory",
     [](const KeptFolder&) { return std::vector<std::string>(kRow, "/dev/null"); },
     {},
     {},
     true},
    {"symlinked_file",
     [](const KeptFolder&) {
         return Join({Files("a/", 0, kRow), {"a/alias.exe"}});
     }},
    {"file_after_a_symlinked_file_once_the_directory_served",
     [](const KeptFolder&) {
         return Join({Files("a/", 0, 2 * KeptDirectory::kFilesToOpen), {"a/alias.exe", "a/f04.exe"}});
     },
     {},
     {},
     true},
    // 31 links to the directory and 20 to the file: more than a lookup of
    // the whole path may follow, though either part alone may.
    {"too_many_links_across_directory_and_name",
     [](const KeptFolder&) {
         return Join({Files("d30/", 0, kRow), {"d30/l20"}});
     }},
    {"path_too_long_as_a_whole", LongestPaths},
    // Entries of /proc that the kept descriptor itself would make.
    {"descriptor_table_in_proc",
     [](const KeptFolder& folder) {
         return Join({std::vector<std::string>(kRow, "/proc/self/fdinfo/0"),
                      {"/proc/self/fdinfo/" + std::to_string(folder.freeDescriptor)}});
     }},
    {"symlink_to_the_kept_descriptor",
     [](const KeptFolder&) {
         return Join({Files("a/", 0, kRow), {"a/fdlink"}});
     }},
    {"descriptors_run_out",
     [](const KeptFolder&) {
         return Join({Files("a/", 0, kRow), {"a/f05.exe"}});
     },
     UseUpDescriptors},
    // The kept descriptor stays with the directory it was opened on.
    {"directory_renamed_and_replaced",
     [](const KeptFolder&) {
         return Join({Files("c/", 0, kRow), {"c/f00.exe"}});
     },
     RenameAndReplaceC,
     {},
     true},
    // A removed directory has no entries: its files are read by their paths.
    {"directory_removed_and_replaced",
     [](const KeptFolder&) {
         return Join({Files("c/", 0, kRow), {"c/f00.exe"}});
     },
     RemoveAndReplaceC, FixturePath("library.dll"), true},
};

// Folders a, b and c of different programs; in a a subdirectory, a FIFO, a
// second name of f00.exe, a link to a file of b and one to the descriptor
// the kept directory gets; a link to a, and a chain of 31 links to it
// (d30 -> d29 ... d0 -> a) and one of 20 to a/f00.exe (a/l20 ... a/l1).
class KeptDirectoryReads : public testing::TestWithParam<KeptCase> {
protected:
    void SetUp() override
    {
        root_ = std::filesystem::temp_directory_path() /
            ("tintara-kept-" + std::to_string(::getpid()) + "-" + GetParam().name);
        static const char* const kPrograms[] = {"program64.exe",  "english.exe",   "no_version.exe", "library.dll",
                                                "two_tables.exe", "program32.exe", "gaps.exe"};
        for (const std::string folder : {"a", "b", "c"}) {
            std::filesystem::create_directories(root_ / folder);
            for (int i = 0; i < kFilesPerFolder; ++i)
                std::filesystem::copy_file(FixturePath(kPrograms[(i + folder[0]) % std::size(kPrograms)]),
                                           root_ / Files(folder + "/", i, 1).front());
        }
        const std::filesystem::path a = root_ / "a";
        std::filesystem::create_directory(a / "sub");
        std::filesystem::create_hard_link(a / "f00.exe", a / "f00-longer.exe");
        std::filesystem::create_symlink("../b/f00.exe", a / "alias.exe");
        std::filesystem::create_directory_symlink("a", root_ / "link");
        std::filesystem::create_directory_symlink("a", root_ / "d0");
        for (int i = 1; i <= 30; ++i)
            std::filesystem::create_directory_symlink("d" + std::to_string(i - 1), root_ / ("d" + std::to_string(i)));
        std::filesystem::create_symlink("f00.exe", a / "l1");
        for (int i = 2; i <= 20; ++i)
            std::filesystem::create_symlink("l" + std::to_string(i - 1), a / ("l" + std::to_string(i)));
        fifo_ = (a / "pipe").string();
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        watch_.emplace(fifo_);
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit_), 0);
        previous_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(previous_, 0);
        std::filesystem::current_path(std::string(GetParam().name) == "name_without_slash" ? a : root_);
        folder_ = KeptFolder{root_.string(), LowestFreeDescriptor()};
        std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(folder_.freeDescriptor), a / "fdlink");
    }
    void TearDown() override
    {
        ::setrlimit(RLIMIT_NOFILE, &limit_);
        if (previous_ >= 0) {
            EXPECT_EQ(::fchdir(previous_), 0);
            ::close(previous_);
        }
        watch_.reset();
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    KeptFolder folder_;
    std::string fifo_;
    std::optional<OpenWatch> watch_;
    rlimit limit_{};
    int previous_ = -1;
};

// Each read answers as the path read on its own before the reads began, in
// its size, its values and its message; the FIFO is never opened.
TEST_P(KeptDirectoryReads, AnswerAsReadsOnTheirOwn)
{
    const KeptCase& row = GetParam();
    const std::vector<std::string> paths = row.paths(folder_);
    std::vector<VersionValuesRead> alone;
    for (std::size_t i = 0; i < paths.size(); ++i)
        alone.push_back(ReadVersionValues(
            i + 1 == paths.size() && !row.lastAnswersAs.empty() ? row.lastAnswersAs : paths[i], kVersionKeys));
    VersionValueViews views;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(std::to_string(i) + ": " + paths[i]);
        if (i + 1 == paths.size() && row.beforeLast != nullptr)
            row.beforeLast();
        ReadVersionValueViews(paths[i], kVersionKeys, views);
        EXPECT_EQ(views.problem, alone[i].problem);
        EXPECT_EQ(views.size, alone[i].size);
        EXPECT_EQ(ViewedTexts(views), alone[i].values);
    }
    EXPECT_EQ(views.directory.isOpen(), row.keptAtTheEnd);
    EXPECT_EQ(watch_->opens(), 0);
    ::close(::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)); // the watch sees opens
    EXPECT_EQ(watch_->opens(), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, KeptDirectoryReads, testing::ValuesIn(kKeptCases),
                         [](const testing::TestParamInfo<KeptCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace tintara::test
