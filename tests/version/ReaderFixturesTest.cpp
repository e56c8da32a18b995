// The reader's answers on every fixture, well-formed or damaged, in one table:
// whether the file has a readable version resource, and what chosen keys of
// the Japanese string table give (nullopt: the query fails).

#include "base/version/FileVersionInfo.h"
#include "TestFiles.h"
#include "base/version/VersionApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace tintara::test {
namespace {

using Expected = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Decides how PathOf turns a row's file into a path: Fixture and Damaged name a file in their
// folder, while Literal is a complete path already. Only Damaged rows are compared with the
// folder's content in TableCoversEveryDamagedFixture.
enum class Where { Fixture, Damaged, Literal };

struct ReaderCase {
    std::string file;
    Where where;
    // Expected of both the size call and the read. It says nothing about the values: english.exe
    // has true here, yet each query listed for it fails.
    bool hasVersion;
    // Only the keys listed are checked. An empty string means that the query succeeds with no
    // text, which is a different answer from nullopt.
    Expected values;
    std::string label = {}; // the row's name when `file` is not one
};

// CompanyName and PrivateBuild pin the difference between an empty value and a missing one. This
// list and kNoValues must stay above kReaderCases, which copies them while this file's globals are
// initialised in order.
const Expected kProgramValues = {
    {"ProductName", "Tintara"}, {"FileVersion", "3.2.4.23"}, {"CompanyName", ""}, {"PrivateBuild", std::nullopt}};
// Serves two kinds of rows: files without a readable version, and files whose version is readable
// but gives none of these keys in the Japanese table.
const Expected kNoValues = {{"ProductName", std::nullopt}, {"FileVersion", std::nullopt}, {"CompanyName", std::nullopt}};

// A new damaged fixture needs a row here, or TableCoversEveryDamagedFixture fails. The file or
// label must also differ from the other rows after RowName, because gtest refuses duplicate test
// names.
const std::vector<ReaderCase> kReaderCases = {
    // Well-formed files.
    {"program64.exe", Where::Fixture, true, kProgramValues},
    {"program32.exe", Where::Fixture, true, kProgramValues},
    {"program.res", Where::Fixture, true, kProgramValues},
    {"program.elf", Where::Fixture, true, kProgramValues},
    {"library.dll", Where::Fixture, true,
     {{"ProductName", "Fixture Library"}, {"FileDescription", "部品"}, {"FileVersion", "1.10.100.1000"},
      {"CompanyName", std::nullopt}}},
    {"english.exe", Where::Fixture, true, kNoValues}, // only a US English table
    {"two_tables.exe", Where::Fixture, true, {{"ProductName", "二つの表"}, {"FileVersion", "2.0.1.7"}}},
    {"gaps.exe", Where::Fixture, true,
     {{"LegalTrademarks", ""}, {"InternalName", std::nullopt}, {"ProductName", "隙間"}, {"FileVersion", "5.6"}}},
    {"no_version.exe", Where::Fixture, false, kNoValues},
    {"no_resources.exe", Where::Fixture, false, kNoValues},
    // Not a file with resources at all.
    {"empty.bin", Where::Damaged, false, kNoValues},
    {"text.txt", Where::Damaged, false, kNoValues},
    {TINTARA_FIXTURE_DIR, Where::Literal, false, kNoValues, "a_directory"},
    {TINTARA_FIXTURE_DIR "/missing.exe", Where::Literal, false, kNoValues, "a_missing_file"},
    // Damaged PE files.
    {"pe_cut_in_headers.exe", Where::Damaged, false, kNoValues},
    {"pe_cut_before_resources.exe", Where::Damaged, false, kNoValues},
    {"pe_cut_in_version.exe", Where::Damaged, false, kNoValues},
    {"pe_header_offset_outside.exe", Where::Damaged, false, kNoValues},
    {"pe_resource_rva_outside.exe", Where::Damaged, false, kNoValues},
    {"pe_section_raw_outside.exe", Where::Damaged, false, kNoValues},
    {"pe_version_size_gigabytes.exe", Where::Damaged, false, kNoValues},
    {"pe_version_size_beyond_file.exe", Where::Damaged, false, kNoValues},
    {"pe_version_rva_outside.exe", Where::Damaged, false, kNoValues},
    {"pe_directory_count_huge.exe", Where::Damaged, false, kNoValues},
    {"pe_directory_loop_to_root.exe", Where::Damaged, false, kNoValues},
    {"pe_directory_self_loop.exe", Where::Damaged, false, kNoValues},
    {"pe_version_zero_length_root.exe", Where::Damaged, false, kNoValues},
    // Sizes that the reader does not need to trust: it stays within the file.
    {"pe_section_count_huge.exe", Where::Damaged, true, kProgramValues},
    {"pe_resource_size_gigabytes.exe", Where::Damaged, true, kProgramValues},
    {"pe_section_sizes_gigabytes.exe", Where::Damaged, true, kProgramValues},
    // Damage inside the version resource: the walk stops at the bad node.
    {"pe_string_zero_length_child.exe", Where::Damaged, true, kNoValues},
    {"pe_string_table_overruns_root.exe", Where::Damaged, true, kNoValues},
    {"pe_string_child_overruns_table.exe", Where::Damaged, true,
     {{"CompanyName", ""}, {"FileVersion", "3.2.4.23"}, {"ProductName", std::nullopt},
      {"ProductVersion", std::nullopt}}},
    // Damaged .res streams.
    {"res_cut_in_header.res", Where::Damaged, false, kNoValues},
    {"res_cut_in_version.res", Where::Damaged, false, kNoValues},
    {"res_version_size_gigabytes.res", Where::Damaged, false, kNoValues},
    {"res_header_size_zero.res", Where::Damaged, false, kNoValues},
    {"res_header_size_gigabytes.res", Where::Damaged, false, kNoValues},
    // Damaged ELF files.
    {"elf_cut_in_headers.elf", Where::Damaged, false, kNoValues},
    {"elf_cut_before_section_table.elf", Where::Damaged, false, kNoValues},
    {"elf_section_table_outside.elf", Where::Damaged, false, kNoValues},
    {"elf_names_index_outside.elf", Where::Damaged, false, kNoValues},
    {"elf_section_offset_outside.elf", Where::Damaged, false, kNoValues},
    {"elf_section_size_gigabytes.elf", Where::Damaged, false, kNoValues},
};

// For example, a Damaged row "empty.bin" becomes the fixture folder plus "/damaged/empty.bin",
// while a Literal row leaves the switch and is returned unchanged.
std::string PathOf(const ReaderCase& row)
{
    switch (row.where) {
    case Where::Fixture: return FixturePath(row.file);
    case Where::Damaged: return DamagedFixturePath(row.file);
    case Where::Literal: break;
    }
    return row.file;
}

class ReaderOnFixtures : public testing::TestWithParam<ReaderCase> {};

// Asks for the same values by two routes, the version operations and TFileVersionInfo, so that a
// difference between them shows up on the row's file.
TEST_P(ReaderOnFixtures, AnswersAsExpected)
{
    const ReaderCase& row = GetParam();
    const std::string path = PathOf(row);
    const std::uint32_t size = GetFileVersionInfoSize(path);
    // Size 0 is how the size call reports that there is no readable version, whatever the cause.
    EXPECT_EQ(size != 0, row.hasVersion);
    // For a file without a version this is an empty buffer, and the read below must then return
    // false.
    std::vector<std::uint8_t> block(size);
    EXPECT_EQ(GetFileVersionInfo(path, block), row.hasVersion);

    TFileVersionInfo info;
    info.SetFullPath(path);
    for (const auto& [key, expected] : row.values) {
        SCOPED_TRACE(key);
        EXPECT_EQ(QueryStringTable(path, key), expected);
        // This route has no nullopt: a missing key reads as "". For program64.exe, CompanyName and
        // PrivateBuild therefore both give "" here, and only the query above tells them apart.
        EXPECT_EQ(info.GetVersionValue(key), expected.value_or(""));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReaderOnFixtures, testing::ValuesIn(kReaderCases),
                         [](const testing::TestParamInfo<ReaderCase>& row) {
                             // Labels keep the build's folder path out of the test names of the
                             // Literal rows.
                             return RowName(row.param.label.empty() ? row.param.file : row.param.label);
                         });

// Every damaged copy the build makes has its row above, and the other way round.
TEST(ReaderOnFixtures, TableCoversEveryDamagedFixture)
{
    // Sets make the comparison independent of the order in which the directory is listed, which
    // the standard leaves open.
    std::set<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(DamagedFixturePath("")))
        if (entry.path().filename() != "stamp")
            made.insert(entry.path().filename().string());
    std::set<std::string> listed;
    for (const ReaderCase& row : kReaderCases)
        if (row.where == Where::Damaged)
            listed.insert(row.file);
    // Fails both for a file without a row and for a row whose file was not made.
    EXPECT_EQ(made, listed);
}

} // namespace
} // namespace tintara::test
