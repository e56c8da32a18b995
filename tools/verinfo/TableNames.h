#pragma once

#include "base/version/VersionBlock.h"
#include "base/version/VersionFixedInfo.h"
#include "base/version/VersionTables.h"
#include "base/version/io/ByteView.h"

#include <cstdint>
#include <optional>

namespace tintara {

// What a string table's name stands for, when it is eight hex digits of
// either case ("040904b0"); nothing for any other name.
std::optional<VersionTranslation> TranslationOfTable(ByteView block, const VersionTableNode& table);

// The same name in upper case, "LLLLCCCC".
std::optional<VersionTableName> UpperTableName(ByteView block, const VersionTableNode& table);

// A version as verinfo writes it, "a.b.c.d", from its two halves; at `at`,
// which has room for kVersionRoom bytes. The end of what was written.
inline constexpr std::size_t kVersionRoom = 24;
char* PutVersion(char* at, std::uint32_t high, std::uint32_t low);

} // namespace tintara
