#include "base/version/VersionTables.h"

namespace tintara {
namespace {

constexpr std::uint64_t kTranslationSize = 4;

VersionTranslation TranslationAt(ByteView value, std::uint64_t offset)
{
    ByteReader entry(value, offset);
    const std::uint16_t language = entry.u16();
    return {language, entry.u16()};
}

std::optional<std::uint16_t> HexNumber(std::string_view digits)
{
    std::uint16_t number = 0;
    for (char c : digits) {
        const int digit = c >= '0' && c <= '9' ? c - '0'
            : c >= 'A' && c <= 'F'             ? c - 'A' + 10
            : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                                               : -1;
        if (digit < 0)
            return std::nullopt;
        number = static_cast<std::uint16_t>((number << 4) | digit);
    }
    return number;
}

} // namespace

std::vector<VersionTranslation> ParseVersionTranslations(ByteView value)
{
    std::vector<VersionTranslation> translations;
    translations.reserve(static_cast<std::size_t>(value.size() / kTranslationSize));
    for (std::uint64_t offset = 0; offset + kTranslationSize <= value.size(); offset += kTranslationSize)
        translations.push_back(TranslationAt(value, offset));
    return translations;
}

std::optional<VersionTranslation> FirstVersionTranslation(ByteView value)
{
    if (value.size() < kTranslationSize)
        return std::nullopt;
    return TranslationAt(value, 0);
}

VersionTableName TableNameOf(VersionTranslation translation)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const std::uint32_t both = (std::uint32_t{translation.language} << 16) | translation.codePage;
    VersionTableName name{};
    for (std::size_t i = 0; i < name.size(); ++i)
        name[i] = kDigits[(both >> (4 * (name.size() - 1 - i))) & 0x0F];
    return name;
}

std::optional<VersionTranslation> ParseVersionTableName(std::string_view name)
{
    if (name.size() != VersionTableName().size())
        return std::nullopt;
    const auto language = HexNumber(name.substr(0, 4));
    const auto codePage = HexNumber(name.substr(4));
    if (!language || !codePage)
        return std::nullopt;
    return VersionTranslation{*language, *codePage};
}

} // namespace tintara
