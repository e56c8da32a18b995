// The three version operations' contracts where a caller can go wrong.

#include "base/version/VersionApi.h"
#include "TestFiles.h"
#include "base/version/Utf16.h"

#include "base/version/VersionKeys.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tintara::test {
namespace {

struct QueryCase {
    const char* name;
    std::string path;
    std::optional<std::string> text; // nullopt: the query fails
};

// Each path is asked of program64.exe. The failing rows fix that a key must match in full and in
// its own table, and that nothing lies below a value. The last row fixes that a block found
// without text of its own still counts as found.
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
    // The size call comes first because the read needs a buffer of at least that size.
    std::vector<std::uint8_t> block(GetFileVersionInfoSize(file));
    ASSERT_TRUE(GetFileVersionInfo(file, block));
    const void* value = nullptr;
    std::uint32_t length = 0;
    const bool found = VerQueryValue(block, GetParam().path, value, length);
    // An assertion, since the comparison below would otherwise dereference an empty optional when
    // a path is found unexpectedly.
    ASSERT_EQ(found, GetParam().text.has_value());
    if (found) {
        // Built without the length, so this also relies on the text being NUL-terminated inside
        // the buffer.
        EXPECT_EQ(std::string(static_cast<const char*>(value)), *GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, Query, testing::ValuesIn(kQueryCases),
                         [](const testing::TestParamInfo<QueryCase>& row) { return std::string(row.param.name); });

TEST(VersionApi, ReadNeedsTheWholeSize)
{
    const std::string file = FixturePath("program64.exe");
    const std::uint32_t size = GetFileVersionInfoSize(file);
    // One byte short must be refused. The fixture has to have a version: with size 0 the unsigned
    // subtraction would wrap to 4294967295.
    std::vector<std::uint8_t> small(size - 1);
    EXPECT_FALSE(GetFileVersionInfo(file, small));
    // Spare room is accepted, so the size is a minimum and not an exact match.
    std::vector<std::uint8_t> large(size + 64);
    EXPECT_TRUE(GetFileVersionInfo(file, large));
}

TEST(VersionApi, QueryOnABufferNotMadeByTheReadFails)
{
    const void* value = nullptr;
    std::uint32_t length = 0;
    const std::string path = "\\StringFileInfo\\041103A4\\ProductName";
    EXPECT_FALSE(VerQueryValue({}, path, value, length));
    // Here the buffer has room, but its zero bytes hold no version tree, so the query must fail as
    // it does on an empty one.
    EXPECT_FALSE(VerQueryValue(std::vector<std::uint8_t>(64, 0), path, value, length));
    // A copy of the file's resource without the reader's text copies.
    const std::string file = FixturePath("program64.exe");
    std::vector<std::uint8_t> block(GetFileVersionInfoSize(file));
    ASSERT_TRUE(GetFileVersionInfo(file, block));
    // The resource begins with its own length as a 16-bit little-endian number. Bytes 5C 03, for
    // example, give 0x5C | 0x0300 = 0x035C, or 860 bytes.
    const std::size_t rootLength = block[0] | (block[1] << 8);
    // Drops what the reader put behind the root. The tree itself is still whole, so the failure
    // below comes from the missing copies and not from a missing key.
    block.resize(rootLength);
    EXPECT_FALSE(VerQueryValue(block, path, value, length));
    // The same pointer went through all the failing queries, so none of them may leave an address
    // in it.
    EXPECT_EQ(value, nullptr);
}

// Covers each container the reader knows, PE, .res and ELF, and a file without the Japanese table.
// The buffers must match byte for byte, not just in the values they give.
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
    // These become unusual paths once the table's path is put in front: the table itself, a
    // doubled separator, a trailing one, a mere prefix. The test does not say what each gives,
    // only that both ways agree.
    keys.insert(keys.end(), {"productname", "", "\\ProductName", "ProductName\\", "Product", "041103A4"});
    std::vector<std::string> files;
    for (const std::string& folder : {FixtureDirectory(), DamagedFixturePath("")})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path().string());
    // Keeps the test from passing without having checked anything when the folders are empty or
    // nearly so.
    ASSERT_GT(files.size(), 40u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::vector<std::uint8_t> block(GetFileVersionInfoSize(file));
        // After a failed read both ways are asked on an empty block, where they must still agree.
        if (!GetFileVersionInfo(file, block))
            block.clear();
        const auto values = QueryVersionTexts(block, keys);
        // Answers are matched to keys by position, so there must be one per key, also for keys
        // that fail.
        ASSERT_EQ(values.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const void* value = nullptr;
            std::uint32_t length = 0;
            const std::string path = std::string(kStringTablePath) + std::string(keys[i]);
            // Takes length bytes, so the length given by the query is checked too, unlike a text
            // read up to its NUL.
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
    // A folder and a missing file are added for reads that fail before any version is found. The
    // listing below is not limited to regular files either.
    std::vector<std::string> files = {FixtureDirectory(), FixturePath("missing.exe")};
    for (const std::string& folder : {FixtureDirectory(), DamagedFixturePath("")})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().string());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const VersionInfoRead read = ReadVersionInfo(file);
        const VersionValuesRead values = ReadVersionValues(file, kVersionKeys);
        // The size must be the one the buffer would have, although this call makes none.
        EXPECT_EQ(values.size, read.buffer.size());
        EXPECT_EQ(values.problem, read.problem);
        EXPECT_EQ(values.values, QueryVersionTexts(read.buffer, kVersionKeys));
    }
}

// What ReadVersionValueViews gives as the texts ReadVersionValues makes.
std::vector<std::optional<std::string>> ViewedTexts(const VersionValueViews& views)
{
    // A view holds an offset and a count of UTF-16 units in views.block, so it has to be converted
    // before that block is read into again. A missing view stays nullopt.
    std::vector<std::optional<std::string>> texts;
    for (const auto& view : views.values)
        texts.push_back(view ? std::optional<std::string>(Utf16ToUtf8(views.block, view->offset, view->units))
                             : std::nullopt);
    return texts;
}

// Keys of every kind, one walk for all of them: a key twice, in other case,
// a prefix and an extension of a stored key, a key that is not ASCII and one
// longer than any stored key. Read without the buffer, as texts and as views
// into the block read into again file after file (with these keys and the
// standard ones in turn), they are the buffer's.
TEST(VersionApi, KeysOfEveryKindReadWithoutTheBufferAreTheBuffersValues)
{
    // Must outlive the key lists, which hold only a view of it.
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
    // Kept across all files and both key lists on purpose: a value or size left from the previous
    // read would show as a mismatch below.
    VersionValueViews views;
    for (const std::string& file : files) {
        for (const auto& keys : {oddKeys, standardKeys}) {
            // The lists are told apart by their size alone, so the label is right only while the
            // standard keys do not number ten as well.
            SCOPED_TRACE(file + (keys.size() == oddKeys.size() ? " odd keys" : " standard keys"));
            const VersionInfoRead read = ReadVersionInfo(file);
            const VersionValuesRead values = ReadVersionValues(file, keys);
            EXPECT_EQ(values.size, read.buffer.size());
            EXPECT_EQ(values.values, QueryVersionTexts(read.buffer, keys));
            ReadVersionValueViews(file, keys, views);
            EXPECT_EQ(views.size, values.size);
            // The texts above were already compared with the buffer's, so this ties the views to
            // the buffer as well.
            EXPECT_EQ(ViewedTexts(views), values.values);
        }
    }
}

} // namespace
} // namespace tintara::test
