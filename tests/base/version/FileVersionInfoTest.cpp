// TFileVersionInfo as a component: what it holds before, after and between
// reads of a file that changes under it.

#include "base/version/FileVersionInfo.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>
#include <unistd.h>

namespace tintara::test {
namespace {

// Drives the component through its path setter and getters against prepared files. Setting a path
// is what fills the texts; the tests then look at the fields, the padded display form and the
// queries that go to the file directly. Tests that need a file to change use a temporary copy,
// which they overwrite or delete between calls.
static_assert(std::has_virtual_destructor_v<TFileVersionInfo>, "the Qt-side component derives from it");

// Gives pointers to the component's own texts, so the component must outlive the list. The path
// has to stay first, because a test skips index 0 to leave it out.
std::vector<const std::string*> AllTexts(const TFileVersionInfo& info)
{
    return {&info.FullPath(),         &info.Comments(),     &info.CompanyName(),     &info.FileVersion(),
            &info.FileDescription(),  &info.InternalName(), &info.LegalTrademarks(), &info.LegalCopyright(),
            &info.OriginalFilename(), &info.PrivateBuild(), &info.ProductName(),     &info.ProductVersion(),
            &info.SpecialBuild(),     &info.MajorVersion(), &info.MinorVersion(),    &info.ReleaseNumber(),
            &info.BuildNumber(),      &info.VersionText()};
}

// A file whose contents a test replaces between reads.
class ChangingFile : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time off each other's
        // file.
        path = (std::filesystem::temp_directory_path() /
                ("tintara-version-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
    }
    // Removing a file that is already gone is no error, which matters for the test that deletes it
    // itself.
    void TearDown() override { std::filesystem::remove(path); }
    void Become(const char* fixture)
    {
        // Without overwrite_existing the second call in a test would throw, as the first copy is
        // still there.
        std::filesystem::copy_file(FixturePath(fixture), path, std::filesystem::copy_options::overwrite_existing);
    }

    std::string path;
};

TEST(FileVersionInfo, StartsWithEighteenEmptyTexts)
{
    const TFileVersionInfo info;
    const auto texts = AllTexts(info);
    ASSERT_EQ(texts.size(), 18u);
    for (const std::string* text : texts)
        EXPECT_TRUE(text->empty());
}

TEST(FileVersionInfo, MissingFileLeavesEverythingButThePathEmpty)
{
    TFileVersionInfo info;
    info.SetFullPath(FixturePath("missing.exe"));
    EXPECT_EQ(info.FullPath(), FixturePath("missing.exe"));
    const auto texts = AllTexts(info);
    for (std::size_t i = 1; i < texts.size(); ++i)
        EXPECT_TRUE(texts[i]->empty()) << i;
}

TEST(FileVersionInfo, ShortFileVersionGivesShortDisplayForm)
{
    TFileVersionInfo info;
    info.SetFullPath(FixturePath("gaps.exe"));
    EXPECT_EQ(info.FileVersion(), "5.6");
    // The display form pads the minor number to two digits and ends where the file's version ends,
    // while the separate field keeps the plain 6.
    EXPECT_EQ(info.VersionText(), "5.06");
    EXPECT_EQ(info.MinorVersion(), "6");
    EXPECT_EQ(info.ReleaseNumber(), "");
    EXPECT_EQ(info.BuildNumber(), "");
}

TEST_F(ChangingFile, AssigningTheSamePathReadsTheFileAgain)
{
    TFileVersionInfo info;
    Become("program64.exe");
    info.SetFullPath(path);
    EXPECT_EQ(info.ProductName(), "Tintara");
    Become("library.dll");
    // The path string is the same as before, so a setter that skipped equal values would still
    // report the first product.
    info.SetFullPath(path);
    EXPECT_EQ(info.ProductName(), "Fixture Library");
    // Padding sets a least width only: 100 and 1000 appear in full.
    EXPECT_EQ(info.VersionText(), "1.10.100.1000");
    EXPECT_EQ(info.Comments(), "");
}

TEST_F(ChangingFile, GetVersionValueReadsAfreshAndChangesNoField)
{
    TFileVersionInfo info;
    Become("program64.exe");
    info.SetFullPath(path);
    Become("two_tables.exe");
    EXPECT_EQ(info.GetVersionValue("ProductName"), "二つの表");
    // The query above saw the new contents, but the fields still hold what the last SetFullPath
    // read.
    EXPECT_EQ(info.ProductName(), "Tintara");
    EXPECT_EQ(info.VersionText(), "3.02.04.0023");
    std::filesystem::remove(path);
    EXPECT_EQ(info.GetVersionValue("ProductName"), "");
}

TEST(FileVersionInfo, GetFormattedVersionRewritesThePiecesOnly)
{
    TFileVersionInfo info;
    info.SetFullPath(FixturePath("program64.exe"));
    EXPECT_EQ(info.GetFormattedVersion(), "3.02.04.0023");
    // Asked twice, so that a result built on already padded pieces would show.
    EXPECT_EQ(info.GetFormattedVersion(), "3.02.04.0023");
    EXPECT_EQ(info.BuildNumber(), "23");
    EXPECT_EQ(info.VersionText(), "3.02.04.0023");
}

} // namespace
} // namespace tintara::test
