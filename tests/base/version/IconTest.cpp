// The application icon MAINICON, loaded through the resource reader from every
// kind of file that carries the program's resources.

#include "TestFiles.h"
#include "base/version/resources/IconResource.h"
#include "base/version/resources/ResourceLocator.h"

#include <gtest/gtest.h>

namespace tintara::test {
namespace {

constexpr std::uint16_t kJapanese = 0x0411;

// Where each disc colour must show: red at the top, green at the lower left,
// blue at the lower right, white where all three overlap in the middle.
struct ColourRegion {
    const char* what;
    std::uint32_t argb;
    int left, top, right, bottom; // right and bottom excluded
};

const ColourRegion kDiscs[] = {
    {"red disc at the top", 0xFFFF0000, 10, 0, 22, 8},
    {"green disc at the lower left", 0xFF00FF00, 0, 20, 8, 28},
    {"blue disc at the lower right", 0xFF0000FF, 24, 20, 32, 28},
    {"white middle", 0xFFFFFFFF, 10, 10, 22, 22},
};

int CountInRegion(const IconImage& image, const ColourRegion& region)
{
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        for (int x = region.left; x < region.right; ++x)
            count += image.argb[row + static_cast<std::size_t>(x)] == region.argb ? 1 : 0;
    }
    return count;
}

void ExpectThreeDiscs(const IconImage& image)
{
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    ASSERT_EQ(image.argb.size(), 32u * 32u);
    for (const ColourRegion& region : kDiscs)
        EXPECT_GE(CountInRegion(image, region), 4) << region.what;
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(image.argb[static_cast<std::size_t>(y * 32 + x)] >> 24, 0u) << "corner " << x << "," << y;
}

std::vector<std::string> FilesWithTheIcon()
{
    std::vector<std::string> files = OwnFiles();
    for (const char* fixture : {"program64.exe", "program32.exe", "program.res"})
        files.push_back(FixturePath(fixture));
    return files;
}

class ProgramIcon : public testing::TestWithParam<std::string> {};

TEST_P(ProgramIcon, ShowsTheThreeDiscs)
{
    const auto image = LoadIconGroupImage(GetParam(), u"MAINICON", kJapanese);
    ASSERT_TRUE(image.has_value());
    ExpectThreeDiscs(*image);
}

TEST_P(ProgramIcon, IsThePictureItWasMadeFrom)
{
    const auto loaded = LoadIconGroupImage(GetParam(), u"MAINICON", kJapanese);
    const auto drawn = DecodeIconFile(ReadBytes(ProgramIconFile()));
    ASSERT_TRUE(loaded.has_value());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(loaded->argb, drawn->argb);
}

// One group of one 32 x 32, 256-colour image of 2,216 bytes, both Japanese.
TEST_P(ProgramIcon, IsOneImageOfTheExpectedKind)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(GetParam());
    const MemorySource source(bytes);
    RangeReader file(source);
    const auto groupBytes = ReadResource(file, {kResourceTypeGroupIcon, u"MAINICON", {kJapanese}});
    ASSERT_TRUE(groupBytes.has_value());
    const std::optional<ByteView> group = groupBytes->view();
    ASSERT_TRUE(group.has_value());
    ASSERT_EQ(group->size(), 6u + 14u);
    EXPECT_EQ(group->u16(4), 1);  // images in the group
    EXPECT_EQ(group->u8(6), 32);  // width
    EXPECT_EQ(group->u8(7), 32);  // height
    EXPECT_EQ(group->u8(8), 0);   // colour count: 256 colours
    EXPECT_EQ(group->u16(10), 1); // planes
    EXPECT_EQ(group->u16(12), 8); // bits per pixel
    EXPECT_EQ(group->u32(14), 2216u);
    const auto id = group->u16(18);
    ASSERT_TRUE(id.has_value());
    const auto imageBytes = ReadResource(file, {kResourceTypeIcon, *id, {kJapanese}});
    ASSERT_TRUE(imageBytes.has_value());
    const std::optional<ByteView> image = imageBytes->view();
    EXPECT_EQ(image->size(), 2216u);
    EXPECT_EQ(image->u32(8), 64u); // height of the colour image and its mask together
}

TEST_P(ProgramIcon, IsFoundWhateverTheCaseOfItsName)
{
    EXPECT_TRUE(LoadIconGroupImage(GetParam(), u"MainIcon", kJapanese).has_value());
    EXPECT_FALSE(LoadIconGroupImage(GetParam(), u"OTHERICON", kJapanese).has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramIcon, testing::ValuesIn(FilesWithTheIcon()),
                         [](const testing::TestParamInfo<std::string>& row) {
                             return RowName(row.param.substr(row.param.find_last_of('/') + 1));
                         });

TEST(IconFile, DamagedIconFilesGiveNothing)
{
    const std::vector<std::uint8_t> good = ReadBytes(ProgramIconFile());
    ASSERT_TRUE(DecodeIconFile(good).has_value());
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<std::uint8_t> hugeImage = good;
    hugeImage[18] = 0xF0; // image offset far beyond the file
    hugeImage[21] = 0x7F;
    std::vector<std::uint8_t> wideImage = good;
    wideImage[22 + 5] = 0x40; // bitmap width 0x4000: no icon is that wide
    for (const auto& bytes : {std::vector<std::uint8_t>{}, cut, hugeImage, wideImage})
        EXPECT_FALSE(DecodeIconFile(bytes).has_value());
}

TEST(IconFile, FileWithoutIconGroupGivesNothing)
{
    EXPECT_FALSE(LoadIconGroupImage(FixturePath("no_version.exe"), u"MAINICON", kJapanese).has_value());
    EXPECT_FALSE(LoadIconGroupImage(FixturePath("missing.exe"), u"MAINICON", kJapanese).has_value());
}

} // namespace
} // namespace tintara::test
