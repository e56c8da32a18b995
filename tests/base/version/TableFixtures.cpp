/*
 * Builds version resources from short recipes and pairs each with the values a reader should show
 * for it. Small helpers assemble a recipe from string tables, a translation list and fixed
 * information, so that a row spells out just what sets it apart. The writer at the end turns a
 * row's recipe into bytes and puts them on disk as a .res file, for a test to read back and
 * compare with the row.
 */
#include "TableFixtures.h"

namespace tintara::test {
namespace {

using Strings = std::vector<std::pair<std::u16string, std::u16string>>;
using Translations = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

TableRecipe Table(std::u16string name, std::u16string productName, Strings more = {})
{
    // The same FileVersion string goes into each table built here, also where a row expects an
    // empty version. A reader that fell back on this string when the fixed information is bad
    // would therefore fail those rows.
    Strings strings = {{u"FileVersion", u"1.2.3.4"}, {u"ProductName", std::move(productName)}};
    strings.insert(strings.end(), more.begin(), more.end());
    return {std::move(name), strings};
}

VersionRecipe Recipe(std::vector<TableRecipe> tables, std::optional<Translations> translations)
{
    VersionRecipe recipe;
    recipe.tables = std::move(tables);
    recipe.translations = std::move(translations);
    return recipe;
}

// Works on its own copy of the recipe; nullopt leaves the fixed information out altogether.
VersionRecipe WithFixed(VersionRecipe recipe, std::optional<FixedRecipe> fixed)
{
    recipe.fixed = fixed;
    return recipe;
}

FixedRecipe Signed(std::uint32_t signature)
{
    FixedRecipe fixed;
    fixed.signature = signature;
    return fixed;
}

// The two halves differ and neither is zero, so dropping or swapping them would change the date.
FixedRecipe Dated()
{
    FixedRecipe fixed;
    fixed.dateMs = 0x01DA0000;
    fixed.dateLs = 0x12345678;
    return fixed;
}

// A pair names a table by language and code page, four hex digits each: {0x0409, 0x04B0} is
// "040904B0", and {0x0411, 932} is "041103A4", as 932 is 0x03A4.
const Translations kUsUnicode = {{0x0409, 0x04B0}};

} // namespace

// Built on the first call and kept, so references to rows stay valid. Row names also serve as test
// and file names: keep them unique, with letters, digits and underscores only.
const std::vector<TableCase>& TableCases()
{
    // clang-format off
    static const std::vector<TableCase> cases = {
        {"english_only", Recipe({Table(u"040904B0", u"English")}, kUsUnicode), 1, "040904B0", "1.2.3.4", "English"},
        {"japanese_only", Recipe({Table(u"041103A4", u"日本語")}, Translations{{0x0411, 932}}), 1,
         "041103A4", "1.2.3.4", "日本語"},
        // The translation list names the second table; the first is a fallback.
        {"translation_names_second",
         Recipe({Table(u"040904B0", u"English"), Table(u"041104B0", u"Japanese")}, Translations{{0x0411, 0x04B0}, {0x0409, 0x04B0}}),
         1, "041104B0", "1.2.3.4", "Japanese"},
        // It names a table that is not stored: the fallbacks in their order.
        {"translation_names_absent_table",
         Recipe({Table(u"040C04B0", u"French"), Table(u"040904E4", u"Western")}, Translations{{0x0407, 0x04B0}}),
         1, "040904E4", "1.2.3.4", "Western"},
        {"fallbacks_in_their_order",
         Recipe({Table(u"04090000", u"No code page"), Table(u"040904E4", u"Western"), Table(u"040904B0", u"Unicode")},
              Translations{{0x0411, 0x04B0}}),
         1, "040904B0", "1.2.3.4", "Unicode"},
        {"no_translation_list",
         Recipe({Table(u"040704B0", u"German"), Table(u"04090000", u"No code page")}, std::nullopt),
         1, "04090000", "1.2.3.4", "No code page"},
        {"empty_translation_list", Recipe({Table(u"040704B0", u"German"), Table(u"040904B0", u"English")}, Translations{}),
         1, "040904B0", "1.2.3.4", "English"},
        // Neither named nor a fallback: the first stored.
        {"first_stored", Recipe({Table(u"040704B0", u"German"), Table(u"040C04B0", u"French")}, std::nullopt),
         1, "040704B0", "1.2.3.4", "German"},
        // Names and keys are compared without regard to case.
        {"table_name_in_lower_case", Recipe({Table(u"040904b0", u"Lower")}, kUsUnicode), 1, "040904B0", "1.2.3.4", "Lower"},
        {"key_in_other_case", Recipe({{u"040904B0", {{u"PRODUCTNAME", u"Folded"}}}}, kUsUnicode), 1,
         "040904B0", "1.2.3.4", "Folded"},
        {"custom_key", Recipe({Table(u"040904B0", u"Custom", {{u"BuildHost", u"ci-7"}})}, kUsUnicode), 1,
         "040904B0", "1.2.3.4", "Custom"},
        // Read as the reader reads text: the unit becomes U+FFFD.
        {"unpaired_surrogate", Recipe({Table(u"040904B0", std::u16string(u"a") + char16_t{0xD800} + u"b")}, kUsUnicode),
         1, "040904B0", "1.2.3.4", "a\xEF\xBF\xBD" "b"},
        {"two_tables_of_one_name", Recipe({Table(u"040904B0", u"First"), Table(u"040904B0", u"Second")}, kUsUnicode),
         1, "040904B0", "1.2.3.4", "First"},
        {"fixed_info_bad_signature", WithFixed(Recipe({Table(u"040904B0", u"Bad")}, kUsUnicode), Signed(0xFEEF04BE)),
         1, "040904B0", "", "Bad"},
        {"no_fixed_info", WithFixed(Recipe({Table(u"040904B0", u"Unfixed")}, kUsUnicode), std::nullopt),
         1, "040904B0", "", "Unfixed"},
        {"file_date", WithFixed(Recipe({Table(u"040904B0", u"Dated")}, kUsUnicode), Dated()), 1, "040904B0", "1.2.3.4", "Dated"},
        {"no_tables", Recipe({}, kUsUnicode), 1, "", "1.2.3.4", std::nullopt},
        // Windows looks for version resource 1 only (Python's launchers carry 102).
        {"resource_named_102", Recipe({Table(u"040904B0", u"Elsewhere")}, kUsUnicode), 102, "", "", std::nullopt},
    };
    // clang-format on
    return cases;
}

std::string WriteTableFixture(const TableCase& row, const std::string& folder)
{
    std::string path = folder + "/" + row.name + ".res";
    // The resource number is passed apart from the recipe, so the row with 102 holds an ordinary
    // version block that is merely stored under another number.
    WriteFile(path, ResFile(VersionResource(row.recipe), row.resourceName));
    return path;
}

} // namespace tintara::test
