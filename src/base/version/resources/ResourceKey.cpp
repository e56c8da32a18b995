/*
 * Compares names stored in resource files with wanted ones and ranks stored languages by
 * preference.
 */
#include "base/version/resources/ResourceKey.h"

#include <algorithm>

namespace tintara {
namespace {

char16_t FoldAscii(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

} // namespace

bool StoredNameEquals(ByteView bytes, std::uint64_t offset, std::uint64_t units, std::u16string_view wanted)
{
    // With the lengths equal and the bytes known to lie inside, the u16 reads below can be
    // dereferenced without a check.
    if (units != wanted.size() || !bytes.contains(offset, units * 2))
        return false;
    for (std::uint64_t i = 0; i < units; ++i) {
        const char16_t stored = static_cast<char16_t>(*bytes.u16(offset + 2 * i));
        if (FoldAscii(stored) != FoldAscii(wanted[i]))
            return false;
    }
    return true;
}

std::size_t LanguageRank(const ResourceKey& key, std::uint16_t language)
{
    const auto found = std::find(key.languages.begin(), key.languages.end(), language);
    // With languages {0x0411, 0x0409}, 0x0409 ranks 1 and a language not listed ranks 2.
    return static_cast<std::size_t>(found - key.languages.begin());
}

} // namespace tintara
