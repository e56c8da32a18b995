// The display form of a file version and the four pieces it is built from:
// zero-filling, the splitting rules and the cases with odd shapes, one table.

#include "base/version/VersionSplit.h"

#include <gtest/gtest.h>

namespace tintara::test {
namespace {

struct FormatCase {
    const char* name;
    std::string fileVersion;
    std::string text;
    std::string major, minor, release, build;
};

// The rows expect zeros to fill the second and third pieces to two characters and the fourth to
// four; the first piece and longer ones stay as they are, so "1.10.100.1000" comes back unchanged.
// A piece that is no number is not filled: "x" stays one character wide. Missing pieces add
// neither zeros nor dots, so "3.2" gives "3.02".
const FormatCase kFormatCases[] = {
    // Zero-filling.
    {"program_version", "3.2.4.23", "3.02.04.0023", "3", "2", "4", "23"},
    {"wide_pieces_kept", "1.10.100.1000", "1.10.100.1000", "1", "10", "100", "1000"},
    {"first_piece_never_padded", "10.0.0.0", "10.00.00.0000", "10", "0", "0", "0"},
    {"all_padded", "7.3.5.1", "7.03.05.0001", "7", "3", "5", "1"},
    {"long_fourth_piece_kept", "1.2.3.45678", "1.02.03.45678", "1", "2", "3", "45678"},
    {"three_character_second_piece_kept", "1.002.3.4", "1.002.03.0004", "1", "002", "3", "4"},
    {"already_zero_filled", "1.07.3.0042", "1.07.03.0042", "1", "07", "3", "0042"},
    {"fifth_piece_ignored", "1.2.3.4.5", "1.02.03.0004", "1", "2", "3", "4"},
    // Splitting: separators, line breaks, empty pieces.
    {"empty_piece_dropped", "1..2.3.4", "1.02.03.0004", "1", "2", "3", "4"},
    {"leading_and_trailing_dots_dropped", ".1.2.3.4.", "1.02.03.0004", "1", "2", "3", "4"},
    {"line_breaks_end_pieces", "1\r\n2\n3\r4", "1.02.03.0004", "1", "2", "3", "4"},
    {"line_breaks_skipped_where_a_piece_begins", "\r\n3.\r\n2.4.\n23", "3.02.04.0023", "3", "2", "4", "23"},
    {"blanks_are_not_white_space", " 3. 2", " 3. 2", " 3", " 2", "", ""},
    // Quoted stretches keep separators and their quotes.
    {"quoted_stretch_keeps_dots", "\"1.2\".3.4", "\"1.2\".03.04", "\"1.2\"", "3", "4", ""},
    {"quoted_stretch_keeps_line_breaks", "1.'2\r\n3'.4", "1.'2\r\n3'.04", "1", "'2\r\n3'", "4", ""},
    {"other_quote_takes_over_closing", "\"1'.2'.3", "\"1'.2'.03", "\"1'.2'", "3", "", ""},
    {"unclosed_stretch_runs_to_the_end", "1.\"2.3.4", "1.\"2.3.4", "1", "\"2.3.4", "", ""},
    // Shapes left open elsewhere, decided here.
    {"empty", "", "", "", "", "", ""},
    {"two_pieces", "3.2", "3.02", "3", "2", "", ""},
    {"one_piece", "3", "3", "3", "", "", ""},
    {"only_separators", "..\r\n.", "", "", "", "", ""},
    {"non_number_used_unchanged", "1.x.3.4", "1.x.03.0004", "1", "x", "3", "4"},
    {"negative_used_unchanged", "1.-5.3.4", "1.-5.03.0004", "1", "-5", "3", "4"},
};

class VersionFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(VersionFormat, BuildsTheDisplayFormAndPieces)
{
    const FormatCase& row = GetParam();
    const FormattedVersion formatted = FormatVersion(row.fileVersion);
    // EXPECT rather than ASSERT, so one run of a row reports the text and every piece that
    // differs.
    EXPECT_EQ(formatted.text, row.text);
    EXPECT_EQ(formatted.major, row.major);
    EXPECT_EQ(formatted.minor, row.minor);
    EXPECT_EQ(formatted.release, row.release);
    EXPECT_EQ(formatted.build, row.build);
}

// The row's name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(FileVersions, VersionFormat, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace tintara::test
