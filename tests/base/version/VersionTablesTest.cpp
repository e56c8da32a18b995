// The queries of a version buffer's tables, translations and fixed
// information, and a read of a file for the table its values are shown
// from, on files made by the tests' own fixture code (TableFixtures).

#include "TableFixtures.h"
#include "TestFiles.h"
#include "VersionReads.h"
#include "base/version/Utf16.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unistd.h>

namespace tintara::test {
namespace {

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // above 0x7F would be in a signed char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Lays the units out low byte first, as a version resource stores them, so 0x30A2 becomes A2 30,
// and converts them with the reader's own Utf16ToUtf8. Expected and actual texts thus treat a lone
// surrogate alike, and these tests do not check that conversion itself. The length passed on
// counts units, not bytes.
std::string Utf8(const std::u16string& units)
{
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return Utf16ToUtf8(ByteView(bytes.data(), bytes.size()), 0, units.size());
}

std::string VersionText(std::uint32_t high, std::uint32_t low)
{
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." + std::to_string(low >> 16) + "." +
        std::to_string(low & 0xFFFF);
}

class TablesOfFixtures : public testing::TestWithParam<TableCase> {
protected:
    void SetUp() override
    {
        // The process id and the row's name keep test processes running side by side out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
            ("tintara-tables-" + std::to_string(::getpid()) + "-" + GetParam().name);
        std::filesystem::create_directories(folder_);
        path_ = WriteTableFixture(GetParam(), folder_.string());
        // The size comes first because the buffer must have its full length before it is filled. A
        // failed fill leaves it empty, which the tests read as a file without a version resource.
        buffer_.resize(GetFileVersionInfoSize(path_));
        if (!GetFileVersionInfo(path_, buffer_))
            buffer_.clear();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::string path_;
    std::vector<std::uint8_t> buffer_;
};

// What the buffer's queries give is what the row says the Properties page
// shows, and what VerQueryValue gives for the table chosen.
TEST_P(TablesOfFixtures, BufferQueriesShowTheTableWindowsShows)
{
    const TableCase& row = GetParam();
    // Only a resource named 1 is expected to be found; a row with another name must give an empty
    // buffer, although its recipe still lists tables.
    EXPECT_EQ(buffer_.empty(), row.resourceName != 1);
    const std::vector<VersionTable> tables = QueryVersionTables(buffer_);
    // ASSERT, because the loop below indexes the recipe's tables by the same positions.
    ASSERT_EQ(tables.size(), buffer_.empty() ? 0 : row.recipe.tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].name, Utf8(row.recipe.tables[i].name));
        EXPECT_TRUE(tables[i].translation.has_value());
    }
    // The choice is an index into `tables`, and at() throws if it lies outside. The name is
    // upper-cased before comparing, so rows give `table` in upper case, or empty when no table is
    // shown.
    const auto choice = QueryVersionTableChoice(buffer_);
    EXPECT_EQ(choice ? Upper(tables.at(*choice).name) : std::string(), row.table);

    const std::vector<VersionString> strings = QueryVersionStrings(buffer_, row.table);
    // The chosen index also picks the recipe's table, which works because the buffer lists tables
    // in the recipe's order.
    ASSERT_EQ(strings.size(), choice ? row.recipe.tables[*choice].strings.size() : 0);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(strings[i].key, Utf8(row.recipe.tables[*choice].strings[i].first));
        EXPECT_EQ(strings[i].value, Utf8(row.recipe.tables[*choice].strings[i].second));
        // The units where they lie are the ones stored.
        EXPECT_EQ(Utf16ToUtf8(ByteView(buffer_.data(), buffer_.size()), strings[i].valueText.offset,
                              strings[i].valueText.units),
                  strings[i].value);
    }
    const void* value = nullptr;
    std::uint32_t length = 0;
    // With no table shown the path has an empty part in the middle; the second condition makes
    // that count as not found, whatever the query answers.
    const bool found =
        VerQueryValue(buffer_, "\\StringFileInfo\\" + row.table + "\\ProductName", value, length) && !row.table.empty();
    // The value is read as UTF-8 up to its NUL, not by `length`.
    EXPECT_EQ(found ? std::optional<std::string>(static_cast<const char*>(value)) : std::nullopt, row.productName);

    const auto fixed = QueryVersionFixedInfo(buffer_);
    EXPECT_EQ(fixed ? VersionText(fixed->fileVersionMs, fixed->fileVersionLs) : std::string(), row.fileVersion);
    const auto translations = QueryVersionTranslations(buffer_);
    // Only the number of pairs is compared; an empty buffer and a recipe without translations both
    // expect 0.
    EXPECT_EQ(translations.size(), buffer_.empty() || !row.recipe.translations ? 0 : row.recipe.translations->size());
}

// Reading the file for the table its values are shown from gives, without
// the buffer, the buffer's size, the same table and the same values.
TEST_P(TablesOfFixtures, ReadOfTheFileShowsTheSameTable)
{
    const TableCase& row = GetParam();
    VersionValueViews views;
    // The empty table name asks for the table the file's values are shown from; leaving it out
    // would ask for kJapaneseTable.
    ReadVersionValueViews(path_, kVersionKeys, views, "");
    // A file without a version resource is no problem either: its size is 0 and its problem stays
    // empty.
    EXPECT_EQ(views.problem, "");
    EXPECT_EQ(views.size, buffer_.size());
    const auto table = views.table;
    EXPECT_EQ(table ? Upper(Utf16ToUtf8(views.block, views.texts.tables[*table].name.offset,
                                        views.texts.tables[*table].name.units))
                    : std::string(),
              row.table);
    // Values stand in the order of the keys passed in, so the enumerator works as an index only
    // while VersionKey and kVersionKeys keep the same order.
    const auto& product = views.values[static_cast<std::size_t>(VersionKey::ProductName)];
    EXPECT_EQ(product ? std::optional<std::string>(Utf16ToUtf8(views.block, product->offset, product->units))
                      : std::nullopt,
              row.productName);
    const auto fixed = views.fixedInfo();
    EXPECT_EQ(fixed ? VersionText(fixed->fileVersionMs, fixed->fileVersionLs) : std::string(), row.fileVersion);
    // Asked for by name, in either case, the table gives the same values.
    if (!row.table.empty()) {
        std::string lower = row.table;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // Both spellings must lead to the same table index as the unnamed read, as with "040904B0"
        // and "040904b0".
        for (const std::string& name : {row.table, lower}) {
            VersionValueViews named;
            ReadVersionValueViews(path_, kVersionKeys, named, name);
            EXPECT_EQ(named.table, table) << name;
            EXPECT_EQ(named.size, views.size);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TablesOfFixtures, testing::ValuesIn(TableCases()),
                         [](const testing::TestParamInfo<TableCase>& row) { return TableCaseName(row.param); });

struct TableNameCase {
    const char* name;
    std::string text;
    std::optional<VersionTranslation> translation;
};

// A name is exactly eight hex digits in either case, the language before the code page: "041103A4"
// is 0x0411 and 0x03A4. The rows with a space, a sign or a G are eight characters long, so it is
// the character that must be refused, not the length. All zeros is still a translation, not
// nothing.
const TableNameCase kTableNameCases[] = {
    {"upper_case", "041103A4", VersionTranslation{0x0411, 0x03A4}},
    {"lower_case", "040904b0", VersionTranslation{0x0409, 0x04B0}},
    {"zeros", "00000000", VersionTranslation{0, 0}},
    {"seven_digits", "041103A", std::nullopt},
    {"nine_digits", "041103A40", std::nullopt},
    {"not_hex", "0411G3A4", std::nullopt},
    {"space", "0411 3A4", std::nullopt},
    {"sign", "+41103A4", std::nullopt},
    {"empty", "", std::nullopt},
};

class TableNames : public testing::TestWithParam<TableNameCase> {};

TEST_P(TableNames, ReadBackAsTheirTranslation)
{
    const TableNameCase& row = GetParam();
    EXPECT_EQ(ParseVersionTableName(row.text), row.translation);
    if (row.translation) {
        // Names are made with upper-case digits, so the lower-case row comes back as "040904B0".
        EXPECT_EQ(NameView(TableNameOf(*row.translation)), Upper(row.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, TableNames, testing::ValuesIn(kTableNameCases),
                         [](const testing::TestParamInfo<TableNameCase>& row) { return std::string(row.param.name); });

// Four bytes an entry; a part shorter than four is no entry.
TEST(Translations, AreFourBytesEach)
{
    // Two entries, 0x0409 with 0x04B0 and 0x0411 with 0x03A4, low bytes first, then one stray
    // byte. The loop tries each length from 0 to 9: 4 to 7 bytes give one entry, 8 and 9 give two.
    const std::vector<std::uint8_t> bytes = {0x09, 0x04, 0xB0, 0x04, 0x11, 0x04, 0xA4, 0x03, 0x07};
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        SCOPED_TRACE(size);
        const auto translations = ParseVersionTranslations(ByteView(bytes.data(), size));
        // ASSERT, so that the second entry is not read from a list that is too short.
        ASSERT_EQ(translations.size(), size / 4);
        EXPECT_EQ(FirstVersionTranslation(ByteView(bytes.data(), size)).has_value(), size >= 4);
        if (size >= 8) {
            EXPECT_EQ(translations[1], (VersionTranslation{0x0411, 0x03A4}));
        }
    }
}

// The fixed information is 52 bytes from its signature; a value cut short or
// without the signature is none.
TEST(FixedInfo, NeedsItsSignatureAndAllItsBytes)
{
    std::vector<std::uint8_t> bytes(kFixedInfoSize, 0);
    const std::uint32_t signature = kFixedInfoSignature;
    // Stores the signature low byte first, the order the parser expects.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(signature >> (8 * i));
    // Byte 48 starts the last of the thirteen 32-bit fields in the 52 bytes; the high half stays
    // zero, so the whole date is 0x2A.
    bytes[48] = 0x2A; // the date's low half
    const auto fixed = ParseVersionFixedInfo(ByteView(bytes.data(), bytes.size()));
    ASSERT_TRUE(fixed.has_value());
    EXPECT_EQ(fixed->date(), 0x2Au);
    EXPECT_FALSE(ParseVersionFixedInfo(ByteView(bytes.data(), bytes.size() - 1)).has_value());
    // One flipped bit in the signature must be enough to refuse a value of full length.
    bytes[0] ^= 1;
    EXPECT_FALSE(ParseVersionFixedInfo(ByteView(bytes.data(), bytes.size())).has_value());
}

} // namespace
} // namespace tintara::test
