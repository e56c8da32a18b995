// The verinfo tool: how it escapes a field, and what it prints, reports and
// returns for paths a user may give it, run as a separate process.

#include "OutputEscape.h"
#include "VerinfoRun.h"
#include "VersionReads.h"
#include "base/version/Utf16.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace tintara::test {
namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string written;
};

const EscapeCase kEscapeCases[] = {
    {"plain", "Tintara 3.2", "Tintara 3.2"},
    {"japanese", "カラーコードエディタ", "カラーコードエディタ"},
    {"four_byte_character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"backslash", "a\\b", "a\\\\b"},
    {"tab_cr_lf", "a\tb\rc\nd", "a\\tb\\rc\\nd"},
    {"escape_character", "\x1B[31m", "\\x1B[31m"},
    {"other_c0", std::string("\x01\x1F", 2), "\\x01\\x1F"},
    {"nul", std::string("a\0b", 3), "a\\x00b"},
    {"del", "a\x7F", "a\\x7F"},
    {"c1_control",
     "\xC2\x9B"
     "1m",
     "\\xC2\\x9B1m"},
    {"last_c1", "\xC2\x9F", "\\xC2\\x9F"},
    {"first_after_c1", "\xC2\xA0", "\xC2\xA0"},
    // Separators and bidirectional controls, escaped as C1 is; their
    // neighbours are not.
    {"line_separator", "a\xE2\x80\xA8" "b", "a\\xE2\\x80\\xA8b"},
    {"paragraph_separator", "\xE2\x80\xA9", "\\xE2\\x80\\xA9"},
    {"embedding_and_override", "\xE2\x80\xAA\xE2\x80\xAE", "\\xE2\\x80\\xAA\\xE2\\x80\\xAE"},
    {"isolates", "\xE2\x81\xA6\xE2\x81\xA9", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},
    {"around_the_controls", "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
     "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
    {"invalid_byte",
     "a\xFF"
     "b",
     "a\\xFFb"},
    {"stray_continuation", "\x80", "\\x80"},
    {"overlong_slash", "\xC0\xAF", "\\xC0\\xAF"},
    {"overlong_three_bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
    {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    {"beyond_u10ffff", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    {"cut_short", "\xE3\x81", "\\xE3\\x81"},
    {"cut_short_then_ascii",
     "\xE3\x81"
     "a",
     "\\xE3\\x81a"},
    {"none_mark", "<none>", "\\x3Cnone>"},
    {"none_mark_inside", "x<none>", "x<none>"},
    {"none_mark_followed", "<none> ", "<none> "},
    {"empty", "", ""},
};

class Escape : public testing::TestWithParam<EscapeCase> {};

void AppendPiece(void* text, std::string_view piece)
{
    static_cast<std::string*>(text)->append(piece);
}

// Written piece by piece, without memory, the field is the same; so is it
// when the field is longer than the room the pieces are gathered in.
std::string EscapedInPieces(std::string_view text)
{
    std::string written;
    WriteEscapedField(text, AppendPiece, &written);
    return written;
}

TEST_P(Escape, WritesTheFieldOnOneLineAsValidUtf8)
{
    EXPECT_EQ(EscapeField(GetParam().text), GetParam().written);
    EXPECT_EQ(EscapedInPieces(GetParam().text), GetParam().written);
    std::string longer;
    for (int i = 0; i < 300; ++i)
        longer += GetParam().text + "x";
    EXPECT_EQ(EscapedInPieces(longer), EscapeField(longer));
}

INSTANTIATE_TEST_SUITE_P(Fields, Escape, testing::ValuesIn(kEscapeCases),
                         [](const testing::TestParamInfo<EscapeCase>& row) { return std::string(row.param.name); });

struct Utf16EscapeCase {
    const char* name;
    std::vector<std::uint16_t> units; // stored little-endian
    std::uint64_t maxUnits;
    std::string written;
};

const Utf16EscapeCase kUtf16EscapeCases[] = {
    {"plain", {'T', 'i', 'n'}, 16, "Tin"},
    {"japanese", {0x30AB, 0x30E9, 0x30FC}, 16, "カラー"},
    {"surrogate_pair", {0xD83D, 0xDE00}, 16, "\xF0\x9F\x98\x80"},
    {"lone_surrogate",
     {'a', 0xD83D, 'b'},
     16,
     "a\xEF\xBF\xBD"
     "b"},
    {"backslash", {'a', '\\', 'b'}, 16, "a\\\\b"},
    {"tab_cr_lf", {'\t', '\r', '\n'}, 16, "\\t\\r\\n"},
    {"other_c0_and_del", {0x1B, 0x7F}, 16, "\\x1B\\x7F"},
    {"c1_control", {0x9B, '1'}, 16, "\\xC2\\x9B1"},
    {"last_c1", {0x9F}, 16, "\\xC2\\x9F"},
    {"first_after_c1", {0xA0}, 16, "\xC2\xA0"},
    {"line_separator", {'a', 0x2028, 'b'}, 16, "a\\xE2\\x80\\xA8b"},
    {"right_to_left_override", {0x202E}, 16, "\\xE2\\x80\\xAE"},
    {"isolates_among_kana", {0x30AB, 0x2066, 0x30E9, 0x2069}, 16, "カ\\xE2\\x81\\xA6ラ\\xE2\\x81\\xA9"},
    {"around_the_controls", {0x2027, 0x202F, 0x2065, 0x206A}, 16, "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
    {"plain_run_with_escapes_inside",
     {'a', 'b', 'c', 'd', 'e', '\\', 'f', 'g', 'h', 'i', 0x7F, 'j', ' ', '~', 'k', 'l', 0x1F, 'm', 'n', 'o', 'p', 'q'},
     32,
     "abcde\\\\fghi\\x7Fj ~kl\\x1Fmnopq"},
    {"last_before_surrogates", {0xD7FF}, 16, "\xED\x9F\xBF"},
    {"first_after_surrogates", {0xE000, 0xFFFF}, 16, "\xEE\x80\x80\xEF\xBF\xBF"},
    {"lone_low_surrogate",
     {0xDFFF, 'a'},
     16,
     "\xEF\xBF\xBD"
     "a"},
    {"none_mark", {'<', 'n', 'o', 'n', 'e', '>'}, 16, "\\x3Cnone>"},
    {"none_mark_followed", {'<', 'n', 'o', 'n', 'e', '>', ' '}, 16, "<none> "},
    {"none_mark_up_to_nul", {'<', 'n', 'o', 'n', 'e', '>', 0, 'x'}, 16, "\\x3Cnone>"},
    {"stops_at_max_units", {'a', 'b', 'c'}, 2, "ab"},
    {"empty", {}, 16, ""},
};

class Utf16Escape : public testing::TestWithParam<Utf16EscapeCase> {};

// Escaping straight from UTF-16 writes what converting to UTF-8 and then
// escaping writes, after what the line already holds.
TEST_P(Utf16Escape, WritesWhatTheUtf8FormEscapesTo)
{
    const Utf16EscapeCase& row = GetParam();
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t unit : row.units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const ByteView view(bytes.data(), bytes.size());
    std::string line = "path\t";
    const std::uint64_t utf8Size = AppendEscapedUtf16(line, view, 0, row.maxUnits);
    EXPECT_EQ(line, "path\t" + row.written);
    EXPECT_EQ(line, "path\t" + EscapeField(Utf16ToUtf8(view, 0, row.maxUnits)));
    // Measured on the way: what the buffer's size counts for the text.
    EXPECT_EQ(utf8Size, Utf8Length(view, 0, row.maxUnits));
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16Escape, testing::ValuesIn(kUtf16EscapeCases),
                         [](const testing::TestParamInfo<Utf16EscapeCase>& row) {
                             return std::string(row.param.name);
                         });

// Plain ASCII is copied four units at a time: every unit, in each place of
// such a group, is escaped as its UTF-8 form is.
TEST(Utf16EscapeUnits, EveryUnitInEveryPlaceOfFourEscapesAsItsUtf8Form)
{
    for (std::uint32_t unit = 1; unit <= 0xFFFF; ++unit) {
        for (std::size_t place = 0; place < 8; ++place) {
            std::vector<std::uint8_t> bytes;
            for (std::size_t i = 0; i < 8; ++i) {
                const std::uint32_t at = i == place ? unit : 'a' + static_cast<std::uint32_t>(i);
                bytes.push_back(static_cast<std::uint8_t>(at & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(at >> 8));
            }
            const ByteView view(bytes.data(), bytes.size());
            std::string line;
            AppendEscapedUtf16(line, view, 0, 8);
            const std::string expected = EscapeField(Utf16ToUtf8(view, 0, 8));
            if (line != expected) {
                ADD_FAILURE() << "unit " << unit << " in place " << place << ": " << line << " for " << expected;
                return;
            }
        }
    }
}

// Limits the memory for data (heap and mappings of its own) to `bytes`.
bool LimitData(long bytes)
{
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::setrlimit(RLIMIT_DATA, &limit) == 0;
}

// Puts an empty folder over /proc, in a mount namespace of the child's own
// (which takes the right to make one: root, or a user namespace).
bool HideProc(long)
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

// A folder of its own per test, removed afterwards.
class Verinfo : public testing::Test {
protected:
    std::string Copy(const std::string& fixture, const std::string& name) { return folder_.copy(fixture, name); }
    std::string Output() const { return folder_.output(); }

    TestFolder folder_;
    const std::filesystem::path folder = folder_.path();
};

TEST_F(Verinfo, OddPathsStayOnOneLineOfSixteenFields)
{
    const std::vector<std::string> paths = {Copy("program64.exe", "tab\there.exe"),
                                            Copy("program64.exe", "new\nline.exe"),
                                            Copy("program64.exe",
                                                 "bad\xFF"
                                                 "byte.exe")};
    const VerinfoRun run = RunVerinfo(paths, Output());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.back(), ""); // the output ends with a line feed
    lines.pop_back();
    ASSERT_EQ(lines.size(), paths.size());
    const std::string base = folder.string() + "/";
    const std::vector<std::string> written = {base + "tab\\there.exe", base + "new\\nline.exe",
                                              base + "bad\\xFFbyte.exe"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Split(lines[i], '\t');
        ASSERT_EQ(fields.size(), 16u) << lines[i];
        EXPECT_EQ(fields[0], written[i]);
        EXPECT_EQ(fields[11], "Tintara"); // ProductName
    }
}

TEST_F(Verinfo, UnreadablePathsGetTheirLineAMessageAndStatusOne)
{
    const std::string missing = (folder / "missing.exe").string();
    const std::string fifo = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string good = Copy("program64.exe", "good.exe");
    const VerinfoRun run = RunVerinfo({missing, folder.string(), fifo, good}, Output());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "verinfo: " + missing +
                  ": No such file or directory\n"
                  "verinfo: " +
                  folder.string() +
                  ": Is a directory\n"
                  "verinfo: " +
                  fifo + ": Not a regular file\n");
    std::string none;
    for (int i = 0; i < 12; ++i)
        none += "\t<none>";
    none += "\t\t"; // no table read, no file version
    const std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], missing + "\t0" + none);
    EXPECT_EQ(lines[1], folder.string() + "\t0" + none);
    EXPECT_EQ(lines[2], fifo + "\t0" + none);
    EXPECT_EQ(Split(lines[3], '\t').at(11), "Tintara"); // the files after them are still read
}

// Asked for the Japanese table, verinfo writes what it wrote before it read
// other tables: for every fixture and damaged copy the 14 fields of the
// buffer's size and the Japanese table's values in the buffer, escaped. (It
// measures the values as it writes them.)
TEST_F(Verinfo, JapaneseTableGivesTheBuffersSizeAndValuesOfEveryFixture)
{
    std::vector<std::string> paths;
    for (const std::string fixtures : {"", "/damaged"})
        for (const auto& entry : std::filesystem::directory_iterator(std::string(TINTARA_FIXTURE_DIR) + fixtures))
            if (entry.is_regular_file())
                paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> arguments = {"--table", "041103A4"};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    const VerinfoRun run = RunVerinfo(arguments, Output());
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = Split(run.out, '\n');
    lines.pop_back();
    ASSERT_EQ(lines.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const VersionInfoRead read = ReadVersionInfo(paths[i]);
        std::string expected = EscapeField(paths[i]) + "\t" + std::to_string(read.buffer.size());
        for (const auto& value : QueryVersionTexts(read.buffer, kVersionKeys))
            expected += "\t" + (value ? EscapeField(*value) : std::string(kNoValue));
        EXPECT_EQ(lines[i], expected);
    }
}

// Memory runs out while the path of the eleventh file is escaped (128 KiB of
// control characters, four times as long escaped), under a range of limits
// on the memory for data: every line made before is written, that file gets
// its line and its message all the same, and the file after it is read.
TEST_F(Verinfo, LinesMadeBeforeMemoryRunsOutAreWritten)
{
    const std::string good = Copy("program64.exe", "good.exe");
    const std::string huge(128 * 1024 - 1, '\x01');
    std::vector<std::string> paths(10, good);
    paths.push_back(huge);
    paths.push_back(good);
    const VerinfoRun unlimited = RunVerinfo(paths, Output());
    const std::vector<std::string> lines = Split(unlimited.out, '\n');
    ASSERT_EQ(lines.size(), paths.size() + 1);
    std::string none;
    for (int i = 0; i < 12; ++i)
        none += "\t<none>";
    const std::string exhausted = EscapeField(huge) + "\t0" + none + "\t\t"; // no table, no version
    int ranOut = 0;
    for (rlim_t limit = rlim_t{1600} * 1024; limit >= rlim_t{320} * 1024; limit -= rlim_t{64} * 1024) {
        SCOPED_TRACE("data limit " + std::to_string(limit));
        const VerinfoRun run = RunVerinfoPrepared(paths, Output(), LimitData, static_cast<long>(limit));
        const std::vector<std::string> written = Split(run.out, '\n');
        ASSERT_EQ(written.size(), lines.size()) << run.err.substr(0, 200);
        EXPECT_EQ(run.status, 1);
        const bool hugeRanOut = run.err.find(": Cannot allocate memory") != std::string::npos;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(written[i], i == 10 && hugeRanOut ? exhausted : lines[i]) << i;
        }
        if (hugeRanOut) {
            EXPECT_EQ(run.err, "verinfo: " + EscapeField(huge) + ": Cannot allocate memory\n");
            ++ranOut;
        }
    }
    EXPECT_GT(ranOut, 0); // some limit was low enough
}

// Without /proc a file cannot be opened through the descriptor its name was
// looked up into: it is refused, never opened by its name again (which could
// meanwhile lead to a device).
TEST_F(Verinfo, WithoutProcFilesAreRefusedNotOpenedByName)
{
    const std::string good = Copy("program64.exe", "good.exe");
    const std::string missing = (folder / "missing.exe").string();
    const VerinfoRun run = RunVerinfoPrepared({good, missing}, Output(), HideProc, 0);
    if (run.status == 125)
        GTEST_SKIP() << "no right to make a mount namespace";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "verinfo: " + good + ": Cannot be opened safely without /proc\n" + "verinfo: " + missing +
                  ": No such file or directory\n");
    std::string none;
    for (int i = 0; i < 12; ++i)
        none += "\t<none>";
    none += "\t\t"; // no table, no version
    EXPECT_EQ(run.out, good + "\t0" + none + "\n" + missing + "\t0" + none + "\n");
}

TEST_F(Verinfo, FileWithoutResourceIsNoError)
{
    const std::string plain = Copy("no_version.exe", "plain.exe");
    const VerinfoRun run = RunVerinfo({plain}, Output());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Split(run.out, '\t').at(1), "0");
}

TEST_F(Verinfo, WriteErrorGivesAMessageAndStatusTwo)
{
    const VerinfoRun run = RunVerinfo({Copy("program64.exe", "good.exe")}, "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "verinfo: write error: No space left on device\n");
}

TEST_F(Verinfo, HelpPrintsAShortUsageAndSucceeds)
{
    const VerinfoRun run = RunVerinfo({"--help"}, Output());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("Usage: verinfo [OPTION]... [--] FILE...\n", 0), 0u) << run.out;
    // Every option and every field.
    for (const char* option : {"--table LLLLCCCC", "--all-tables", "--json", "-r, --recursive", "--help", "--  "})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    for (std::string_view key : kVersionKeys)
        EXPECT_NE(run.out.find(key), std::string::npos) << key;
    for (const char* field : {"the path", "the size", "the table read", "the file version"})
        EXPECT_NE(run.out.find(field), std::string::npos) << field;
}

TEST_F(Verinfo, DoubleDashEndsTheOptions)
{
    Copy("program64.exe", "--help");
    const VerinfoRun run = RunVerinfo({"--", "--help"}, Output(), folder.string());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> fields = Split(run.out, '\t');
    ASSERT_EQ(fields.size(), 16u) << run.out;
    EXPECT_EQ(fields[0], "--help");
    EXPECT_EQ(fields[11], "Tintara");
}

TEST_F(Verinfo, OptionsAloneAreAUsageError)
{
    const VerinfoRun run = RunVerinfo({"--"}, Output());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "verinfo: usage: verinfo [OPTION]... [--] FILE... (verinfo --help for more)\n");
}

TEST_F(Verinfo, EscapesPathInItsMessage)
{
    const std::string missing = (folder /
                                 "esc\x1B"
                                 "ape")
                                    .string();
    const VerinfoRun run = RunVerinfo({missing}, Output());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "verinfo: " + folder.string() + "/esc\\x1Bape: No such file or directory\n");
}

} // namespace
} // namespace tintara::test
