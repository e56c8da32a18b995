/*
 * Turns numbers from a version resource into text. The name functions share one linear lookup over
 * constant tables and give an empty view for a value without a row, so a caller can tell an
 * unknown number from a named one. PutFileTime splits a tick count into days and seconds, has
 * CivilFromDays work out the date, and writes the parts with PutNumber into the caller's buffer,
 * with no terminating NUL.
 */
#include "VersionNames.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tintara {
namespace {

template <typename Number>
struct Named {
    Number value;
    std::string_view name;
};

// Compares whole values and takes the first match, so the rows need no order. The view refers to a
// string literal and stays valid for the whole run.
template <typename Number, std::size_t Size>
std::string_view NameIn(const std::array<Named<Number>, Size>& table, Number value)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [value](const Named<Number>& row) { return row.value == value; });
    return found != table.end() ? found->name : std::string_view();
}

// clang-format off
constexpr std::array<Named<std::uint16_t>, 46> kLanguages = {{
    {0x0000, "Language Neutral"},
    {0x0401, "Arabic"},              {0x0402, "Bulgarian"},           {0x0403, "Catalan"},
    {0x0404, "Traditional Chinese"}, {0x0405, "Czech"},               {0x0406, "Danish"},
    {0x0407, "German"},              {0x0408, "Greek"},               {0x0409, "U.S. English"},
    {0x040A, "Castilian Spanish"},   {0x040B, "Finnish"},             {0x040C, "French"},
    {0x040D, "Hebrew"},              {0x040E, "Hungarian"},           {0x040F, "Icelandic"},
    {0x0410, "Italian"},             {0x0411, "Japanese"},            {0x0412, "Korean"},
    {0x0413, "Dutch"},               {0x0414, "Norwegian – Bokmal"},  {0x0415, "Polish"},
    {0x0416, "Portuguese (Brazil)"}, {0x0417, "Rhaeto-Romanic"},      {0x0418, "Romanian"},
    {0x0419, "Russian"},             {0x041A, "Croato-Serbian (Latin)"}, {0x041B, "Slovak"},
    {0x041C, "Albanian"},            {0x041D, "Swedish"},             {0x041E, "Thai"},
    {0x041F, "Turkish"},             {0x0420, "Urdu"},                {0x0421, "Bahasa"},
    {0x0804, "Simplified Chinese"},  {0x0807, "Swiss German"},        {0x0809, "U.K. English"},
    {0x080A, "Spanish (Mexico)"},    {0x080C, "Belgian French"},      {0x0810, "Swiss Italian"},
    {0x0813, "Belgian Dutch"},       {0x0814, "Norwegian – Nynorsk"}, {0x0816, "Portuguese (Portugal)"},
    {0x081A, "Serbo-Croatian (Cyrillic)"}, {0x0C0C, "Canadian French"}, {0x100C, "Swiss French"},
}};

constexpr std::array<Named<std::uint16_t>, 12> kCodePages = {{
    {0,    "7-bit ASCII"},                {932,  "Japan (Shift – JIS X-0208)"},
    {949,  "Korea (Shift – KSC 5601)"},   {950,  "Taiwan (Big5)"},
    {1200, "Unicode"},                    {1250, "Latin-2 (Eastern European)"},
    {1251, "Cyrillic"},                   {1252, "Multilingual"},
    {1253, "Greek"},                      {1254, "Turkish"},
    {1255, "Hebrew"},                     {1256, "Arabic"},
}};

// Each row is a single bit, so a mask has to be split before the lookup: 0x03 as a whole finds
// nothing.
constexpr std::array<Named<std::uint32_t>, 6> kFileFlags = {{
    {0x01, "VS_FF_DEBUG"},        {0x02, "VS_FF_PRERELEASE"},   {0x04, "VS_FF_PATCHED"},
    {0x08, "VS_FF_PRIVATEBUILD"}, {0x10, "VS_FF_INFOINFERRED"}, {0x20, "VS_FF_SPECIALBUILD"},
}};

// Combinations have rows of their own and are not put together from their halves: 0x00040004 is
// found, while 0x00040001 gives an empty name although both halves are listed.
constexpr std::array<Named<std::uint32_t>, 15> kFileOs = {{
    {0x00000000, "VOS_UNKNOWN"},       {0x00010000, "VOS_DOS"},          {0x00020000, "VOS_OS216"},
    {0x00030000, "VOS_OS232"},         {0x00040000, "VOS_NT"},           {0x00050000, "VOS_WINCE"},
    {0x00000001, "VOS__WINDOWS16"},    {0x00000002, "VOS__PM16"},        {0x00000003, "VOS__PM32"},
    {0x00000004, "VOS__WINDOWS32"},    {0x00010001, "VOS_DOS_WINDOWS16"}, {0x00010004, "VOS_DOS_WINDOWS32"},
    {0x00020002, "VOS_OS216_PM16"},    {0x00030003, "VOS_OS232_PM32"},   {0x00040004, "VOS_NT_WINDOWS32"},
}};

constexpr std::uint32_t kTypeDriver = 3;
constexpr std::uint32_t kTypeFont = 4;

constexpr std::array<Named<std::uint32_t>, 7> kFileTypes = {{
    {0, "VFT_UNKNOWN"}, {1, "VFT_APP"}, {2, "VFT_DLL"}, {kTypeDriver, "VFT_DRV"}, {kTypeFont, "VFT_FONT"},
    {5, "VFT_VXD"},     {7, "VFT_STATIC_LIB"},
}};

constexpr std::array<Named<std::uint32_t>, 12> kDriverSubtypes = {{
    {1, "VFT2_DRV_PRINTER"},     {2, "VFT2_DRV_KEYBOARD"},     {3, "VFT2_DRV_LANGUAGE"},
    {4, "VFT2_DRV_DISPLAY"},     {5, "VFT2_DRV_MOUSE"},        {6, "VFT2_DRV_NETWORK"},
    {7, "VFT2_DRV_SYSTEM"},      {8, "VFT2_DRV_INSTALLABLE"},  {9, "VFT2_DRV_SOUND"},
    {10, "VFT2_DRV_COMM"},       {11, "VFT2_DRV_INPUTMETHOD"}, {12, "VFT2_DRV_VERSIONED_PRINTER"},
}};

constexpr std::array<Named<std::uint32_t>, 3> kFontSubtypes = {{
    {1, "VFT2_FONT_RASTER"}, {2, "VFT2_FONT_VECTOR"}, {3, "VFT2_FONT_TRUETYPE"},
}};
// clang-format on

// Days from 1970-01-01 to the civil date (y, m, d), and back (proleptic
// Gregorian calendar, any year).
struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};
// Counts years from 1 March, so that a leap day falls at the end of a year and does not shift the
// months before it. For day 19844 the shifted count is 739312: era 5, day 8827 of the era, year
// 24, day 61 of that year, shifted month 2, which gives 2024-05-01.
CivilDate CivilFromDays(std::int64_t days)
{
    days += 719468; // from 0000-03-01
    // Division truncates toward zero, so negative counts are moved down first: -1 belongs to era
    // -1, as its day 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters only on day 146096,
    // the end of the era, which would otherwise come out as year 400 instead of 399.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, each run of five months has 153 days (31, 30, 31, 30, 31), which this
    // division and the one for the day both rely on.
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153; // March is 0
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Fills exactly `digits` places from the right, padding with zeros: 5 in two places is "05".
// Higher digits that do not fit are dropped, so the caller must keep the value in range.
char* PutNumber(char* at, std::uint64_t value, int digits)
{
    char* const end = at + digits;
    for (char* p = end; p != at; value /= 10)
        *--p = static_cast<char>('0' + value % 10);
    return end;
}

} // namespace

std::string_view LanguageName(std::uint16_t language)
{
    return NameIn(kLanguages, language);
}

std::string_view CodePageName(std::uint16_t codePage)
{
    return NameIn(kCodePages, codePage);
}

std::string_view FileFlagName(std::uint32_t flag)
{
    return NameIn(kFileFlags, flag);
}

std::string_view FileOsName(std::uint32_t os)
{
    return NameIn(kFileOs, os);
}

std::string_view FileTypeName(std::uint32_t type)
{
    return NameIn(kFileTypes, type);
}

std::string_view FileSubtypeName(std::uint32_t type, std::uint32_t subtype)
{
    // Comes before the type is looked at, since neither subtype table has a row for 0.
    if (subtype == 0)
        return "VFT2_UNKNOWN";
    // The same number means different things by type: 1 is a printer under drivers and a raster
    // font under fonts.
    if (type == kTypeDriver)
        return NameIn(kDriverSubtypes, subtype);
    if (type == kTypeFont)
        return NameIn(kFontSubtypes, subtype);
    return {};
}

char* PutFileTime(char* at, std::uint64_t filetime)
{
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kDaysFrom1601To1970 = 134774;
    const std::uint64_t seconds = filetime / kTicksPerSecond;
    const std::uint64_t fraction = filetime % kTicksPerSecond;
    // The cast comes before the subtraction because dates before 1970 give negative days: a
    // filetime of 0 becomes -134774, which is 1601-01-01. The largest filetime is about 21 million
    // days, so the cast loses nothing.
    const auto days = static_cast<std::int64_t>(seconds / 86400) - kDaysFrom1601To1970;
    const std::uint64_t secondOfDay = seconds % 86400;
    const CivilDate date = CivilFromDays(days);
    at = std::to_chars(at, at + 12, date.year).ptr; // 1601 to 60056: four or five digits
    *at++ = '-';
    at = PutNumber(at, date.month, 2);
    *at++ = '-';
    at = PutNumber(at, date.day, 2);
    *at++ = 'T';
    at = PutNumber(at, secondOfDay / 3600, 2);
    *at++ = ':';
    at = PutNumber(at, secondOfDay / 60 % 60, 2);
    *at++ = ':';
    at = PutNumber(at, secondOfDay % 60, 2);
    // A tick is a ten-millionth of a second, hence seven places with leading zeros kept: 5 ticks
    // give ".0000005". With a five-digit year and a fraction the text takes 29 bytes, within
    // kFileTimeRoom.
    if (fraction != 0) {
        *at++ = '.';
        at = PutNumber(at, fraction, 7);
    }
    *at++ = 'Z';
    return at;
}

} // namespace tintara
