// The program's own identity, read back from files that carry it in their own
// ELF section: the probe always, the program itself when this build has it.

#include "TestFiles.h"
#include "base/version/FileVersionInfo.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tintara::test {
namespace {

// Reads the version resource of each of the program's own files by several routes and expects the
// same identity from all. Before each test the component is loaded with the file, for checks on
// its texts. Other tests bypass it: they query single strings, fetch binary values through the
// version calls, or walk the tree of nodes in the raw block. Each test gets a fresh object, so
// none depends on another.
class OwnFile : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { info.SetFullPath(GetParam()); }

    // A binary value of the version resource (fixed information, translations).
    std::vector<std::uint32_t> Words(std::string_view path, std::size_t bytesPerWord) const
    {
        const std::uint32_t size = GetFileVersionInfoSize(GetParam());
        std::vector<std::uint8_t> block(size);
        const void* value = nullptr;
        std::uint32_t length = 0;
        // A failure gives an empty list, which the callers' comparisons then report. The value may
        // point into the block, so its words are copied out while the block is alive.
        if (!GetFileVersionInfo(GetParam(), block) || !VerQueryValue(block, path, value, length))
            return {};
        // The length is in bytes: 52 bytes make 13 words of four, and the 4 bytes of a translation
        // make 2 words of two.
        std::vector<std::uint32_t> words(length / bytesPerWord);
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::uint32_t word = 0;
            // memcpy copes with a value at any alignment. For two-byte words it fills the low half
            // on a little-endian machine, and the zero set above leaves the rest clear;
            // bytesPerWord must not exceed 4.
            std::memcpy(&word, static_cast<const std::uint8_t*>(value) + i * bytesPerWord, bytesPerWord);
            words[i] = word;
        }
        return words;
    }

    TFileVersionInfo info;
};

TEST_P(OwnFile, GivesTheProgramsValues)
{
    EXPECT_EQ(info.ProductName(), "Tintara");
    EXPECT_EQ(info.FileVersion(), "3.2.4.23");
    EXPECT_EQ(info.ProductVersion(), "3.02");
    EXPECT_EQ(info.FileDescription(), "カラーコードエディタ");
    EXPECT_EQ(info.InternalName(), "tinra");
    EXPECT_EQ(info.OriginalFilename(), "tinra");
    EXPECT_EQ(info.LegalTrademarks(), "Tintara");
    EXPECT_NE(info.LegalCopyright().find("Tintara project"), std::string::npos);
    EXPECT_EQ(info.LegalCopyright().find_first_of("\r\n"), std::string::npos);
}

TEST_P(OwnFile, FormatsItsVersion)
{
    EXPECT_EQ(info.VersionText(), "3.02.04.0023");
    EXPECT_EQ(info.MajorVersion(), "3");
    EXPECT_EQ(info.MinorVersion(), "2");
    EXPECT_EQ(info.ReleaseNumber(), "4");
    EXPECT_EQ(info.BuildNumber(), "23");
}

TEST_P(OwnFile, HasAnEmptyCompanyNameAndNoPrivateOrSpecialBuild)
{
    // The direct query tells a string that is present but empty from one that is absent; the
    // component's fields show both as empty text.
    EXPECT_EQ(QueryStringTable(GetParam(), "CompanyName"), std::optional<std::string>(""));
    EXPECT_EQ(QueryStringTable(GetParam(), "PrivateBuild"), std::nullopt);
    EXPECT_EQ(QueryStringTable(GetParam(), "SpecialBuild"), std::nullopt);
    EXPECT_EQ(info.CompanyName(), "");
    EXPECT_EQ(info.PrivateBuild(), "");
    EXPECT_EQ(info.SpecialBuild(), "");
}

TEST_P(OwnFile, CommentsAreThreeLinesJoinedByCrLf)
{
    std::vector<std::string> lines;
    const std::string& comments = info.Comments();
    for (std::size_t start = 0;;) {
        const std::size_t end = comments.find("\r\n", start);
        // For the last line end is npos, and the huge count that results makes substr take
        // everything that is left.
        lines.push_back(comments.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 3u) << comments;
    for (const std::string& line : lines) {
        // A find from the back limited to position 0 is a test for how the line begins.
        EXPECT_EQ(line.rfind("・ ", 0), 0u) << line;
        // Catches a lone CR or LF, which the split at CR LF pairs would leave inside a line.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_GT(line.size(), std::string("・ ").size()) << line;
    }
    EXPECT_NE(lines[1].find("Qt 6"), std::string::npos) << "the second line names the tools";
}

TEST_P(OwnFile, CarriesTheFixedInformationAndTranslation)
{
    const std::vector<std::uint32_t> fixed = Words("\\", 4);
    ASSERT_EQ(fixed.size(), 13u);
    EXPECT_EQ(fixed[0], 0xFEEF04BDu); // signature
    EXPECT_EQ(fixed[1], 0x00010000u); // structure version
    // The high half is the major number and the low half the minor; the next word holds 4 and
    // 0x17, which is 23.
    EXPECT_EQ(fixed[2], 0x00030002u); // file version 3.2.4.23
    EXPECT_EQ(fixed[3], 0x00040017u);
    EXPECT_EQ(fixed[4], 0x00030002u); // product version 3.2.4.23
    EXPECT_EQ(fixed[5], 0x00040017u);
    EXPECT_EQ(fixed[6], 0x3Fu); // flags mask
    EXPECT_EQ(fixed[7], 0u);    // flags
    EXPECT_EQ(fixed[8], 4u);    // 32-bit Windows
    EXPECT_EQ(fixed[9], 1u);    // an application
    EXPECT_EQ(fixed[10], 0u);
    EXPECT_EQ(fixed[11], 0u);
    EXPECT_EQ(fixed[12], 0u);
    // Language 0x0411 and code page 932, or 0x03A4, are the same pair that names the string table
    // 041103A4.
    EXPECT_EQ(Words("\\VarFileInfo\\Translation", 2), (std::vector<std::uint32_t>{0x0411, 932}));
}

TEST_P(OwnFile, HoldsOneStringTableWithItsKeysInStoredOrder)
{
    std::vector<std::uint8_t> buffer(GetFileVersionInfoSize(GetParam()));
    ASSERT_TRUE(GetFileVersionInfo(GetParam(), buffer));
    // The block starts with its own length, low byte first. The view ends there and not at the
    // buffer's end, so any spare bytes behind it are never walked.
    const ByteView block(buffer.data(), static_cast<std::uint64_t>(buffer[0] | buffer[1] << 8));
    const auto keysUnder = [&block](std::string_view path) {
        std::vector<std::string> keys;
        // A path that is not found leaves the list empty, so the comparison fails with a readable
        // message.
        if (const auto node = FindVersionNode(block, path))
            ForEachVersionChild(block, *node, [&](const VersionNode& child) {
                keys.push_back(VersionNodeKey(block, child));
                return true;
            });
        return keys;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keysUnder("\\"), (Keys{"StringFileInfo", "VarFileInfo"}));
    EXPECT_EQ(keysUnder("\\StringFileInfo"), (Keys{"041103A4"}));
    // Comparing vectors checks the order as well: Comments comes last, not in alphabetical place.
    EXPECT_EQ(keysUnder("\\StringFileInfo\\041103A4"),
              (Keys{"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"}));
    EXPECT_EQ(keysUnder("\\VarFileInfo"), (Keys{"Translation"}));
}

INSTANTIATE_TEST_SUITE_P(Programs, OwnFile, testing::ValuesIn(OwnFiles()),
                         [](const testing::TestParamInfo<std::string>& row) {
                             // The names rely on OwnFiles listing the probe first. Every later row
                             // gets the same name, and names must be unique, so the list can hold
                             // two files at most.
                             return row.index == 0 ? std::string("elf_probe") : std::string("tinra");
                         });

} // namespace
} // namespace tintara::test
