// verinfo on files made by the tests' own fixture code (TableFixtures): the
// table each shows by default, every table, a table asked for by name, what
// its JSON names, one file's JSON whole, and the options it refuses.

#include "TableFixtures.h"
#include "VerinfoRun.h"
#include "VersionReads.h"
#include "base/version/VersionApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace tintara::test {
namespace {

constexpr std::size_t kProductNameField = 11;
constexpr std::size_t kTableField = 14;
constexpr std::size_t kFileVersionField = 15;

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Narrow(const std::u16string& ascii)
{
    return std::string(ascii.begin(), ascii.end());
}

// Every row's file in one folder, read by one run of verinfo per test.
class VerinfoOnTableFixtures : public testing::Test {
protected:
    void SetUp() override
    {
        for (const TableCase& row : TableCases())
            paths_.push_back(WriteTableFixture(row, folder_.path()));
    }

    std::vector<std::string> Arguments(std::vector<std::string> options) const
    {
        options.insert(options.end(), paths_.begin(), paths_.end());
        return options;
    }

    TestFolder folder_;
    std::vector<std::string> paths_;
};

// The line of each file: the buffer's size, the values of the table the
// file's Properties page shows, that table and the file version.
TEST_F(VerinfoOnTableFixtures, LineShowsTheTableWindowsShows)
{
    const VerinfoRun run = RunVerinfo(Arguments({}), folder_.output());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), paths_.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TableCase& row = TableCases()[i];
        SCOPED_TRACE(row.name);
        const std::vector<std::string> fields = Split(lines[i], '\t');
        ASSERT_EQ(fields.size(), 16u) << lines[i];
        EXPECT_EQ(fields[0], paths_[i]);
        EXPECT_EQ(fields[1], std::to_string(GetFileVersionInfoSize(paths_[i])));
        EXPECT_EQ(fields[kProductNameField], row.productName.value_or("<none>"));
        EXPECT_EQ(fields[kTableField], row.table);
        EXPECT_EQ(fields[kFileVersionField], row.fileVersion);
    }
}

// One line per table stored, in stored order, each with its own values; a
// file without tables still gets its one line.
TEST_F(VerinfoOnTableFixtures, EveryTableGetsItsLine)
{
    const VerinfoRun run = RunVerinfo(Arguments({"--all-tables"}), folder_.output());
    EXPECT_EQ(run.status, 0);
    std::map<std::string, std::vector<std::vector<std::string>>> linesOf;
    for (const std::string& line : Lines(run.out))
        linesOf[Split(line, '\t').front()].push_back(Split(line, '\t'));
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const TableCase& row = TableCases()[i];
        SCOPED_TRACE(row.name);
        const auto& lines = linesOf[paths_[i]];
        const std::vector<TableRecipe> tables = row.resourceName == 1 ? row.recipe.tables : std::vector<TableRecipe>();
        ASSERT_EQ(lines.size(), std::max<std::size_t>(tables.size(), 1));
        for (std::size_t t = 0; t < tables.size(); ++t) {
            EXPECT_EQ(lines[t].at(kTableField), Upper(Narrow(tables[t].name)));
            EXPECT_EQ(lines[t].at(kFileVersionField), row.fileVersion);
        }
    }
}

// --table reads the table named, in either case, and nothing else: the 14
// fields of its values, as the buffer's query of that table gives them.
TEST_F(VerinfoOnTableFixtures, TableAskedForIsReadInEitherCase)
{
    const VerinfoRun upper = RunVerinfo(Arguments({"--table", "040904B0"}), folder_.output());
    const VerinfoRun lower = RunVerinfo(Arguments({"--table=040904b0"}), folder_.output());
    EXPECT_EQ(upper.status, 0);
    EXPECT_EQ(lower.out, upper.out);
    const std::vector<std::string> lines = Lines(upper.out);
    ASSERT_EQ(lines.size(), paths_.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(TableCases()[i].name);
        const std::vector<std::string> fields = Split(lines[i], '\t');
        ASSERT_EQ(fields.size(), 14u);
        const VersionInfoRead read = ReadVersionInfo(paths_[i]);
        std::string product = "<none>";
        for (const VersionString& string : QueryVersionStrings(read.buffer, "040904B0"))
            if (Upper(string.key) == "PRODUCTNAME" && product == "<none>")
                product = string.value;
        EXPECT_EQ(fields[kProductNameField], product);
    }
}

// The JSON of each file names the table its line shows, and keeps every
// unit as stored.
TEST_F(VerinfoOnTableFixtures, JsonNamesTheTableTheLineShows)
{
    const VerinfoRun run = RunVerinfo(Arguments({"--json"}), folder_.output());
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), paths_.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TableCase& row = TableCases()[i];
        SCOPED_TRACE(row.name);
        const std::string table = row.table.empty() ? "null" : "\"" + row.table + "\"";
        EXPECT_NE(lines[i].find(",\"table\":" + table + ","), std::string::npos) << lines[i];
        if (row.name == "unpaired_surrogate") {
            EXPECT_NE(lines[i].find("{\"key\":\"ProductName\",\"value\":\"a\\ud800b\"}"), std::string::npos) << lines[i];
        }
        if (row.name == "file_date") {
            EXPECT_NE(lines[i].find(",\"date\":\"2023-10-16T07:12:06.6270840Z\"}"), std::string::npos) << lines[i];
        }
        if (row.name == "fixed_info_bad_signature") {
            EXPECT_NE(lines[i].find(",\"fixed\":null,"), std::string::npos) << lines[i];
        }
        if (row.name == "custom_key") {
            EXPECT_NE(lines[i].find("{\"key\":\"BuildHost\",\"value\":\"ci-7\"}"), std::string::npos) << lines[i];
        }
    }
}

// One file, every part of its JSON: the fixed information with flags (a
// bit outside the mask left out), system, driver type and subtype by name
// and its date; three tables, one of them no translation's name; values
// with a quote, a backslash, controls, a line separator and an unpaired
// surrogate; the translation list in stored order.
TEST(VerinfoJson, OneFileWrittenWhole)
{
    const TestFolder folder;
    FixedRecipe fixed;
    fixed.productVersionLs = 0;
    fixed.flags = 0x03 | 0x40;
    fixed.type = 3;    // VFT_DRV
    fixed.subtype = 1; // VFT2_DRV_PRINTER
    fixed.dateMs = 0x01DA3D28;
    fixed.dateLs = 0x58950BC0; // 2024-01-02T03:04:05.5Z
    VersionRecipe recipe;
    recipe.fixed = fixed;
    recipe.tables = {{u"040904B0",
                    {{u"CompanyName", u"Tintara \"quoted\" \\ back"},
                     {u"BuildHost", u"ci\t7\x1B\u2028"},
                     {u"ProductName", std::u16string(u"a") + char16_t{0xD800} + u"b"}}},
                   {u"041103A4", {{u"ProductName", u"日本語"}}},
                   {u"Custom", {{u"X", u"y"}}}};
    recipe.translations = {{{0x0411, 932}, {0x0409, 0x04B0}}};
    const std::string path = folder / "whole.res";
    WriteFile(path, ResFile(VersionResource(recipe)));
    const VerinfoRun run = RunVerinfo({"--json", path}, folder.output());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"path\":\"" + path + "\",\"size\":" + std::to_string(GetFileVersionInfoSize(path)) +
                  ",\"error\":null,\"table\":\"041103A4\","
                  "\"fixed\":{\"fileVersion\":\"1.2.3.4\",\"productVersion\":\"1.2.0.0\","
                  "\"flags\":[\"VS_FF_DEBUG\",\"VS_FF_PRERELEASE\"],\"os\":\"VOS_NT_WINDOWS32\","
                  "\"type\":\"VFT_DRV\",\"subtype\":\"VFT2_DRV_PRINTER\",\"date\":\"2024-01-02T03:04:05.5000000Z\"},"
                  "\"tables\":["
                  "{\"name\":\"040904B0\",\"language\":\"0409\",\"languageName\":\"U.S. English\","
                  "\"codePage\":\"04B0\",\"codePageName\":\"Unicode\",\"strings\":["
                  "{\"key\":\"CompanyName\",\"value\":\"Tintara \\\"quoted\\\" \\\\ back\"},"
                  "{\"key\":\"BuildHost\",\"value\":\"ci\\t7\\u001b\\u2028\"},"
                  "{\"key\":\"ProductName\",\"value\":\"a\\ud800b\"}]},"
                  "{\"name\":\"041103A4\",\"language\":\"0411\",\"languageName\":\"Japanese\","
                  "\"codePage\":\"03A4\",\"codePageName\":\"Japan (Shift – JIS X-0208)\",\"strings\":["
                  "{\"key\":\"ProductName\",\"value\":\"日本語\"}]},"
                  "{\"name\":\"Custom\",\"language\":null,\"languageName\":null,\"codePage\":null,"
                  "\"codePageName\":null,\"strings\":[{\"key\":\"X\",\"value\":\"y\"}]}],"
                  "\"translations\":[{\"language\":\"0411\",\"codePage\":\"03A4\"},"
                  "{\"language\":\"0409\",\"codePage\":\"04B0\"}]}\n");
}

// A file that cannot be read still gets its object, with the reason.
TEST(VerinfoJson, UnreadableFileGetsItsError)
{
    const TestFolder folder;
    const std::string missing = folder / "missing.exe";
    const VerinfoRun run = RunVerinfo({"--json", missing}, folder.output());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"path\":\"" + missing +
                           "\",\"size\":0,\"error\":\"No such file or directory\",\"table\":null,\"fixed\":null,"
                           "\"tables\":[],\"translations\":[]}\n");
    EXPECT_EQ(run.err, "verinfo: " + missing + ": No such file or directory\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

const UsageCase kUsageCases[] = {
    {"table_not_hex", {"--table", "English", "a.exe"}, "--table needs eight hex digits, the language and the code page, such as 040904B0"},
    {"table_too_short", {"--table=0409", "a.exe"}, "--table needs eight hex digits, the language and the code page, such as 040904B0"},
    {"table_without_name", {"--table"}, "--table needs a table name such as 040904B0"},
    {"table_and_all_tables", {"--table", "040904B0", "--all-tables", "a.exe"}, "--table and --all-tables exclude each other"},
    {"unknown_option", {"--tables", "a.exe"}, "unknown option --tables (verinfo --help for more)"},
    {"unknown_option_escaped", {"-\x1B", "a.exe"}, "unknown option -\\x1B (verinfo --help for more)"},
    {"options_without_files", {"--json", "-r"}, "verinfo [OPTION]... [--] FILE... (verinfo --help for more)"},
};

class VerinfoUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(VerinfoUsage, IsRefusedWithAMessageAndStatusTwo)
{
    const TestFolder folder;
    const VerinfoRun run = RunVerinfo(GetParam().arguments, folder.output());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "verinfo: usage: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Arguments, VerinfoUsage, testing::ValuesIn(kUsageCases),
                         [](const testing::TestParamInfo<UsageCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace tintara::test
