// The reader's answers on every fixture, well-formed or damaged, in one table:
// whether the file has a readable version resource, and what chosen keys of
// the Japanese string table give (nullopt: the query fails). Then what a
// lookup costs in reads when the headers claim huge counts, and what a file
// that shrinks under the reader gives.

#include "base/version/FileVersionInfo.h"
#include "TestFiles.h"
#include "base/version/VersionApi.h"

#include <gtest/gtest.h>

#include "base/version/FileSource.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace tintara::test {
namespace {

using Expected = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Where a row's file comes from: made by the build, a literal path, a FIFO
// made for the test, or a fixture read through a reading layer whose file
// shrinks after the first read.
enum class Where { Fixture, Damaged, Literal, Fifo, ShrinksWhileRead };

struct ReaderCase {
    std::string file;
    Where where;
    bool hasVersion;
    Expected values;
    std::string label = {}; // the row's name when `file` is not one
};

const Expected kProgramValues = {
    {"ProductName", "Tintara"}, {"FileVersion", "3.2.4.23"}, {"CompanyName", ""}, {"PrivateBuild", std::nullopt}};
const Expected kNoValues = {{"ProductName", std::nullopt}, {"FileVersion", std::nullopt}, {"CompanyName", std::nullopt}};

const std::vector<ReaderCase> kReaderCases = {
    // Well-formed files.
    {"program64.exe", Where::Fixture, true, kProgramValues},
    {"program32.exe", Where::Fixture, true, kProgramValues},
    {"program.res", Where::Fixture, true, kProgramValues},
    {"program.elf", Where::Fixture, true, kProgramValues},
    // Several version resources: the language Windows takes on a Japanese
    // system (neutral, Japanese, Japanese neutral, US English, first stored).
    {"lang_neutral_japanese.exe", Where::Fixture, true, {{"ProductName", "Neutral"}}},
    {"lang_german_english.exe", Where::Fixture, true, {{"ProductName", "English"}}},
    {"lang_japanese_neutral_sublanguage.exe", Where::Fixture, true, {{"ProductName", "Japanese neutral"}}},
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
    {"fifo", Where::Fifo, false, kNoValues, "a_fifo"}, // must not wait for a writer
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
    // String values are text to their NUL, whatever their type and length say.
    {"pe_string_type_binary.exe", Where::Damaged, true, kProgramValues},
    {"pe_string_value_length_short.exe", Where::Damaged, true, kProgramValues},
    // A file cut to one page after the reader's first read.
    {"program64.exe", Where::ShrinksWhileRead, false, kNoValues, "program64_exe_shrinking"},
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
    {"elf_section_count_huge.elf", Where::Damaged, true, kProgramValues}, // bounded by the file
};

// A FIFO without a writer, for as long as the tests run.
class Fifo {
public:
    Fifo() : path_((std::filesystem::temp_directory_path() / ("tintara-fifo-" + std::to_string(::getpid()))).string())
    {
        ::mkfifo(path_.c_str(), 0600);
    }
    ~Fifo() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& FifoPath()
{
    static const Fifo fifo;
    return fifo.path();
}

std::string PathOf(const ReaderCase& row)
{
    switch (row.where) {
    case Where::Fixture: return FixturePath(row.file);
    case Where::Damaged: return DamagedFixturePath(row.file);
    case Where::Fifo: return FifoPath();
    case Where::ShrinksWhileRead: return FixturePath(row.file);
    case Where::Literal: break;
    }
    return row.file;
}

ShrinkingSource ShrinkAfterFirstRead(const std::string& path)
{
    return ShrinkingSource(ReadBytes(path), 1, 4096);
}

// A file that shrinks under the reader can only be read through the reading
// layer, so only the version operations answer.
void ExpectAnswersWhileShrinking(const ReaderCase& row, const std::string& path)
{
    EXPECT_EQ(GetFileVersionInfoSize(ShrinkAfterFirstRead(path)) != 0, row.hasVersion);
    std::vector<std::uint8_t> block(GetFileVersionInfoSize(FixturePath(row.file)));
    EXPECT_EQ(GetFileVersionInfo(ShrinkAfterFirstRead(path), block), row.hasVersion);
}

class ReaderOnFixtures : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderOnFixtures, AnswersAsExpected)
{
    const ReaderCase& row = GetParam();
    const std::string path = PathOf(row);
    if (row.where == Where::ShrinksWhileRead)
        return ExpectAnswersWhileShrinking(row, path);
    const std::uint32_t size = GetFileVersionInfoSize(path);
    EXPECT_EQ(size != 0, row.hasVersion);
    std::vector<std::uint8_t> block(size);
    EXPECT_EQ(GetFileVersionInfo(path, block), row.hasVersion);

    TFileVersionInfo info;
    info.SetFullPath(path);
    for (const auto& [key, expected] : row.values) {
        SCOPED_TRACE(key);
        EXPECT_EQ(QueryStringTable(path, key), expected);
        EXPECT_EQ(info.GetVersionValue(key), expected.value_or(""));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReaderOnFixtures, testing::ValuesIn(kReaderCases),
                         [](const testing::TestParamInfo<ReaderCase>& row) {
                             return RowName(row.param.label.empty() ? row.param.file : row.param.label);
                         });

// Every damaged copy the build makes has its row above, and the other way round.
TEST(ReaderOnFixtures, TableCoversEveryDamagedFixture)
{
    std::set<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(DamagedFixturePath("")))
        if (entry.path().filename() != "stamp")
            made.insert(entry.path().filename().string());
    std::set<std::string> listed;
    for (const ReaderCase& row : kReaderCases)
        if (row.where == Where::Damaged)
            listed.insert(row.file);
    EXPECT_EQ(made, listed);
}

// What one lookup reads when the headers claim far more than is there.
struct CostCase {
    const char* name;
    std::string file;
};

class LookupCost : public testing::TestWithParam<CostCase> {};

constexpr int kMaxReadsPerLookup = 16;
constexpr std::uint64_t kMaxBytesPerLookup = 8u * 1024u * 1024u;

TEST_P(LookupCost, IsBoundedWhateverTheHeadersClaim)
{
    const FileSource file(GetParam().file);
    ASSERT_TRUE(file.isOpen());
    const CountingSource counted(file);
    GetFileVersionInfoSize(counted);
    EXPECT_LE(counted.reads(), kMaxReadsPerLookup);
    EXPECT_LE(counted.bytes(), kMaxBytesPerLookup);
}

INSTANTIATE_TEST_SUITE_P(Damaged, LookupCost,
                         testing::Values(CostCase{"pe_section_count", DamagedFixturePath("pe_section_count_huge.exe")},
                                         CostCase{"pe_directory_count", DamagedFixturePath("pe_directory_count_huge.exe")},
                                         CostCase{"pe_section_sizes", DamagedFixturePath("pe_section_sizes_gigabytes.exe")},
                                         CostCase{"elf_section_count", DamagedFixturePath("elf_section_count_huge.elf")},
                                         CostCase{"res_header_size", DamagedFixturePath("res_header_size_gigabytes.res")}),
                         [](const testing::TestParamInfo<CostCase>& row) { return std::string(row.param.name); });

// A sparse 4 GiB ELF file whose first section header claims 2^40 sections:
// the section table could fill the whole file, but a lookup reads no more
// than the sections an ELF file can really have.
TEST(LookupCost, HugeSparseElfClaimingHugeSectionCount)
{
    std::vector<std::uint8_t> bytes = ReadBytes(DamagedFixturePath("elf_section_count_huge.elf"));
    ASSERT_GT(bytes.size(), 0x40u);
    const std::string path = (std::filesystem::temp_directory_path()
                              / ("tintara-sparse-" + std::to_string(::getpid()) + ".elf")).string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::resize_file(path, std::uint64_t{4} << 30);
    {
        const FileSource file(path);
        const CountingSource counted(file);
        EXPECT_NE(GetFileVersionInfoSize(counted), 0u);
        EXPECT_LE(counted.reads(), kMaxReadsPerLookup);
        EXPECT_LE(counted.bytes(), kMaxBytesPerLookup);
    }
    std::filesystem::remove(path);
}

// Wherever the file is cut under the reader, the answer is the whole resource
// or none, never a mix of old and new bytes.
TEST(ShrinkingFile, GivesAllOrNothingWhicheverReadItShrinksAt)
{
    for (const char* fixture : {"program64.exe", "program32.exe", "program.res", "program.elf"}) {
        const std::vector<std::uint8_t> bytes = ReadBytes(FixturePath(fixture));
        const std::uint32_t size = GetFileVersionInfoSizeFromBytes(bytes);
        std::vector<std::uint8_t> intact(size);
        ASSERT_TRUE(GetFileVersionInfoFromBytes(bytes, intact));
        for (int reads = 0; reads < 12; ++reads) {
            SCOPED_TRACE(std::string(fixture) + " after " + std::to_string(reads) + " reads");
            std::vector<std::uint8_t> block(size);
            if (GetFileVersionInfo(ShrinkingSource(bytes, reads, bytes.size() / 2), block)) {
                EXPECT_EQ(block, intact);
            }
        }
    }
}

} // namespace
} // namespace tintara::test
