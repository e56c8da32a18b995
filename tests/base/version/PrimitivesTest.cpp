// The reader's primitives at their edges: byte views and range reads that end
// exactly at the end or one byte past it, lengths that would wrap around, and
// UTF-16 text with surrogate pairs and lone surrogates.

#include "TestFiles.h"
#include "base/version/Utf16.h"
#include "base/version/io/ByteSource.h"
#include "base/version/io/ByteView.h"
#include "base/version/io/RangeReader.h"

#include <gtest/gtest.h>

#include <limits>

namespace tintara::test {
namespace {

// Exercises the lowest layer of the version reader: bounds checks on views, the range reader's
// caching and failure rules, and conversion from UTF-16 to UTF-8. One table of ranges goes to both
// the view and the reader, so the two must agree on what lies inside. The reader tests put a
// counting source between reader and memory and judge the caching by how many reads get through.
// The text table checks the converter and the length function together.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
const std::vector<std::uint8_t> kEightBytes = {1, 2, 3, 4, 5, 6, 7, 8};

struct RangeCase {
    const char* name;
    std::uint64_t offset;
    std::uint64_t length;
    bool inside;
};

// A check that simply added offset and length would be fooled by two rows: 1 + kMax wraps to 0 and
// kMax + 2 wraps to 1, both of which look inside eight bytes.
const RangeCase kRangeCases[] = {
    {"whole", 0, 8, true},
    {"ends_exactly_at_the_end", 4, 4, true},
    {"one_byte_past_the_end", 5, 4, false},
    {"empty_at_the_end", 8, 0, true},
    {"empty_one_past_the_end", 9, 0, false},
    {"length_that_would_wrap", 1, kMax, false},
    {"offset_that_would_wrap", kMax, 2, false},
    {"both_huge", kMax, kMax, false},
};

class Ranges : public testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, ByteViewChecksAgainstItsEnd)
{
    const RangeCase& row = GetParam();
    const ByteView view(kEightBytes.data(), kEightBytes.size());
    EXPECT_EQ(view.contains(row.offset, row.length), row.inside);
    EXPECT_EQ(view.slice(row.offset, row.length).has_value(), row.inside);
    // Reading a u32 takes four bytes, so only rows of that length can be compared: offset 4 still
    // works, offset 5 does not.
    if (row.length == 4) {
        EXPECT_EQ(view.u32(row.offset).has_value(), row.inside);
    }
}

TEST_P(Ranges, RangeReaderChecksBeforeReading)
{
    const RangeCase& row = GetParam();
    const MemorySource memory(kEightBytes);
    const CountingSource counted(memory);
    RangeReader reader(counted);
    const auto bytes = reader.read(row.offset, row.length);
    // Must stop the test on a mismatch, because the result is dereferenced next.
    ASSERT_EQ(bytes.has_value(), row.inside);
    if (row.inside) {
        EXPECT_EQ(bytes->view().size(), row.length);
    } else {
        EXPECT_EQ(counted.reads(), 0); // refused without asking the file
        // A range outside the file is an ordinary refusal and leaves the reader usable, unlike a
        // read that goes wrong.
        EXPECT_FALSE(reader.failed());
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, Ranges, testing::ValuesIn(kRangeCases),
                         [](const testing::TestParamInfo<RangeCase>& row) { return std::string(row.param.name); });

TEST(RangeReader, ServesNearbyRangesFromOneRead)
{
    const std::vector<std::uint8_t> page(3 * kReadAhead, 7);
    const MemorySource memory(page);
    const CountingSource counted(memory);
    RangeReader reader(counted);
    ASSERT_TRUE(reader.read(0, 2).has_value());
    ASSERT_TRUE(reader.read(100, 40).has_value());
    // The last four bytes of the first block, still served without another read.
    ASSERT_TRUE(reader.read(kReadAhead - 4, 4).has_value());
    EXPECT_EQ(counted.reads(), 1);
    ASSERT_TRUE(reader.read(kReadAhead - 4, 8).has_value()); // crosses the block's end
    EXPECT_EQ(counted.reads(), 2);
}

// Bytes that differ from one offset to the next, so a range read from the
// wrong place shows.
std::vector<std::uint8_t> NumberedBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    // 251 does not divide 256, so bytes a power of two apart differ: offset 0 holds 0 while offset
    // 256 holds 5.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

// Compares as many bytes as were read with the file from offset on, so the file must reach that
// far. A refused read counts as different.
bool SameBytes(const std::optional<FileBytes>& read, const std::vector<std::uint8_t>& file, std::uint64_t offset)
{
    return read &&
        std::equal(read->view().span().begin(), read->view().span().end(),
                   file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Given to the counting source, this makes the reader's first read fetch the first 256 bytes in
// one go.
constexpr std::uint64_t kTestHead = 256;

TEST(RangeReader, ServesTheHeadFromItsFirstReadUpToItsExactEdge)
{
    const std::vector<std::uint8_t> file = NumberedBytes(3 * kTestHead);
    const MemorySource memory(file);
    const CountingSource counted(memory, kTestHead);
    RangeReader reader(counted);
    EXPECT_TRUE(SameBytes(reader.read(10, 4), file, 10));
    EXPECT_EQ(counted.reads(), 1);
    EXPECT_EQ(counted.bytes(), kTestHead); // the whole head, whatever the first range
    EXPECT_TRUE(SameBytes(reader.read(kTestHead - 4, 4), file, kTestHead - 4));
    EXPECT_TRUE(SameBytes(reader.read(0, kTestHead), file, 0));
    EXPECT_EQ(counted.reads(), 1);
    // Bytes 252 to 259: the head holds only the first four, so the source has to be asked again.
    EXPECT_TRUE(SameBytes(reader.read(kTestHead - 4, 8), file, kTestHead - 4)); // crosses the head's end
    EXPECT_EQ(counted.reads(), 2);
    EXPECT_TRUE(SameBytes(reader.read(kTestHead - 2, 2), file, kTestHead - 2)); // the head is kept
    EXPECT_EQ(counted.reads(), 2);
}

// A peek is found and read as a read is, only not held.
TEST(RangeReader, PeeksAtWhatItWouldRead)
{
    // Long enough that a full read-ahead block fits behind offset 512, where the second peek
    // begins.
    const std::vector<std::uint8_t> file = NumberedBytes(3 * kTestHead + kReadAhead);
    const MemorySource memory(file);
    const CountingSource counted(memory, kTestHead);
    RangeReader reader(counted);
    const auto inHead = reader.peek(10, 4);
    ASSERT_TRUE(inHead.has_value());
    // Compared before the next call on the reader, since a peeked view does not keep its bytes
    // from being replaced.
    EXPECT_TRUE(std::equal(inHead->span().begin(), inHead->span().end(), file.begin() + 10));
    EXPECT_EQ(counted.reads(), 1); // the head
    const auto pastHead = reader.peek(2 * kTestHead, 8);
    ASSERT_TRUE(pastHead.has_value());
    EXPECT_TRUE(std::equal(pastHead->span().begin(), pastHead->span().end(), file.begin() + 2 * kTestHead));
    EXPECT_EQ(counted.reads(), 2); // a block from there on
    // Bytes 612 to 615 lie in the block that the peek at 512 brought in.
    EXPECT_TRUE(SameBytes(reader.read(2 * kTestHead + 100, 4), file, 2 * kTestHead + 100));
    EXPECT_EQ(counted.reads(), 2); // the same block
    // Starts two bytes before the end and asks for four.
    EXPECT_FALSE(reader.peek(file.size() - 2, 4).has_value());
    EXPECT_EQ(counted.reads(), 2); // refused without asking the file
    EXPECT_FALSE(reader.failed());
}

TEST(RangeReader, HeadOfAFileShorterThanItIsTheWholeFile)
{
    const std::vector<std::uint8_t> file = NumberedBytes(100);
    const MemorySource memory(file);
    const CountingSource counted(memory, kTestHead);
    RangeReader reader(counted);
    EXPECT_TRUE(SameBytes(reader.read(96, 4), file, 96));
    // 97 + 4 is 101, one past the file's end, and must be refused even though the head could be
    // 256 bytes long.
    EXPECT_FALSE(reader.read(97, 4).has_value());
    EXPECT_TRUE(SameBytes(reader.read(0, 100), file, 0));
    EXPECT_EQ(counted.reads(), 1);
    // The first read is cut to the file's length and does not ask for bytes that are not there.
    EXPECT_EQ(counted.bytes(), 100u);
    EXPECT_FALSE(reader.failed());
}

// Storage kept from file to file is read into again only when no bytes read
// into it before are still held.
TEST(RangeReader, ReusesStorageNothingHolds)
{
    const std::vector<std::uint8_t> first = NumberedBytes(100);
    const std::vector<std::uint8_t> second(100, 7);
    const MemorySource firstFile(first);
    const MemorySource secondFile(second);
    const CountingSource firstCounted(firstFile, kTestHead);
    const CountingSource secondCounted(secondFile, kTestHead);
    // Declared before the readers that are handed its address, so it outlives them.
    ReadStorage storage;
    const std::uint8_t* storageBytes = nullptr;
    {
        // This reader lives in a scope of its own: once it ends nothing holds the storage, and the
        // next reader may take it over.
        RangeReader reader(firstCounted, &storage);
        ASSERT_TRUE(reader.read(0, 4).has_value());
        storageBytes = storage.head.get();
    }
    RangeReader again(secondCounted, &storage);
    const auto held = again.read(0, 100);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->view().data(), storageBytes); // reused
    // The earlier result is still held here, so this reader needs other memory. Reusing the same
    // bytes would replace the second file's sevens with the first file's numbers.
    RangeReader third(firstCounted, &storage);
    EXPECT_TRUE(SameBytes(third.read(0, 100), first, 0));
    EXPECT_TRUE(SameBytes(held, second, 0)); // not overwritten while held
}

TEST(RangeReader, FailsForGoodAfterAShortRead)
{
    const ShrinkingSource shrinking(std::vector<std::uint8_t>(3 * kReadAhead, 7), 1, kReadAhead);
    RangeReader reader(shrinking);
    ASSERT_TRUE(reader.read(0, 4).has_value());
    // The range lies within the three blocks the source began with, so it passes the bounds check
    // and fails only in the reading. That sets the failed state, which a refused range does not.
    EXPECT_FALSE(reader.read(2 * kReadAhead, 4).has_value());
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.read(0, 4).has_value()); // not even from what it read before
}

TEST(RangeReader, RefusesReadsLargerThanItsLimit)
{
    // One byte more than the limit, so the range below lies inside the file and only the limit can
    // refuse it.
    std::vector<std::uint8_t> large(static_cast<std::size_t>(kMaxReadSize) + 1);
    const MemorySource memory(large);
    RangeReader reader(memory);
    EXPECT_FALSE(reader.read(0, kMaxReadSize + 1).has_value());
    // The limit itself is allowed, and the refusal before it has not stopped the reader.
    EXPECT_TRUE(reader.read(0, kMaxReadSize).has_value());
}

struct Utf16Case {
    const char* name;
    std::vector<std::uint16_t> units; // stored little-endian
    // Counts 16-bit units and not characters, so a limit of 1 can cut a surrogate pair in half.
    std::uint64_t maxUnits;
    std::string utf8;
};

// A surrogate without its partner becomes U+FFFD, the bytes EF BF BD, and reading goes on with the
// next unit. D83D DE00 is a true pair: 0x10000 + 0xF400 + 0x200 gives U+1F600, four bytes in
// UTF-8. Some literals are split because a hex escape swallows every hex digit after it: \xBD
// followed directly by A would be read as one number.
const Utf16Case kUtf16Cases[] = {
    {"ascii", {'T', 'i', 'n'}, 16, "Tin"},
    {"stops_at_nul", {'A', 0, 'B'}, 16, "A"},
    {"stops_at_max_units", {'A', 'B', 'C'}, 2, "AB"},
    {"japanese", {0x6642, 0x9593}, 16, "時間"},
    {"surrogate_pair", {0xD83D, 0xDE00}, 16, "\xF0\x9F\x98\x80"},
    {"highest_pair", {0xDBFF, 0xDFFF}, 16, "\xF4\x8F\xBF\xBF"},
    {"lone_high_at_end", {'A', 0xD83D}, 16, "A\xEF\xBF\xBD"},
    {"lone_high_before_nul", {0xD83D, 0, 'B'}, 16, "\xEF\xBF\xBD"},
    {"lone_high_before_letter",
     {0xD83D, 'A'},
     16,
     "\xEF\xBF\xBD"
     "A"},
    {"lone_low",
     {0xDE00, 'A'},
     16,
     "\xEF\xBF\xBD"
     "A"},
    {"pair_reversed", {0xDE00, 0xD83D}, 16, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"pair_cut_by_max_units", {0xD83D, 0xDE00}, 1, "\xEF\xBF\xBD"},
    {"two_highs_then_low", {0xD83D, 0xD83D, 0xDE00}, 16, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    // Runs of ASCII are measured four units at a time: NULs, limits and other
    // units at each place of such a run.
    {"ascii_run", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'}, 16, "abcdefghi"},
    {"nul_in_a_run", {'a', 'b', 0, 'c', 'd', 'e', 'f'}, 16, "ab"},
    {"nul_after_a_run", {'a', 'b', 'c', 'd', 'e', 0, 'f', 'g', 'h'}, 16, "abcde"},
    {"run_cut_by_max_units", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, 6, "abcdef"},
    {"run_ends_before_c1",
     {'a', 'b', 'c', 'd', 0x80, 'e'},
     16,
     "abcd\xC2\x80"
     "e"},
    {"run_ends_before_wide_unit",
     {'a', 'b', 'c', 'd', 'e', 0x0141, 'f'},
     16,
     "abcde\xC5\x81"
     "f"},
    {"del_in_a_run",
     {'a', 0x7F, 'b', 'c', 'd', 'e'},
     16,
     "a\x7F"
     "bcde"},
};

class Utf16 : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16, ConvertsToValidUtf8WithoutNul)
{
    const Utf16Case& row = GetParam();
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t unit : row.units) {
        // Low byte first, whatever the order of the machine that runs the test.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const ByteView view(bytes.data(), bytes.size());
    EXPECT_EQ(Utf16ToUtf8(view, 0, row.maxUnits), row.utf8);
    // The length function must count exactly the bytes the conversion writes, replacement
    // characters included: 3 for a lone surrogate, 4 for a pair.
    EXPECT_EQ(Utf8Length(view, 0, row.maxUnits), row.utf8.size());
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16, testing::ValuesIn(kUtf16Cases),
                         [](const testing::TestParamInfo<Utf16Case>& row) { return std::string(row.param.name); });

TEST(Utf16Edge, OddByteAtTheEndOfTheViewIsNotReadAsAUnit)
{
    // Three bytes hold one whole unit and half of another; reading the half as a unit would go
    // past the view's end.
    const std::vector<std::uint8_t> bytes = {'A', 0, 'B'};
    EXPECT_EQ(Utf16ToUtf8(ByteView(bytes.data(), bytes.size()), 0, 16), "A");
}

} // namespace
} // namespace tintara::test
