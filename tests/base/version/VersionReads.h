#pragma once

// Reads the tests compare the reader's answers with, built on its public
// functions: a buffer from bytes in memory, a read of a path that says what
// went wrong, and the values of keys as texts.

#include "base/version/VersionApi.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintara::test {

// The table the program reads, and the reads below unless told otherwise.
inline constexpr std::string_view kJapaneseTable = "041103A4";

// The first two version operations on bytes already in memory.
std::uint32_t GetFileVersionInfoSizeFromBytes(std::span<const std::uint8_t> file) noexcept;
bool GetFileVersionInfoFromBytes(std::span<const std::uint8_t> file, std::span<std::uint8_t> buffer) noexcept;

// The buffer GetFileVersionInfo fills for a path (empty when the file has no
// version resource) and, when the file could not be opened or read or memory
// ran out, why, as ReadVersionValueViews says it ("No such file or
// directory", "Cannot allocate memory"; the buffer is then empty).
struct VersionInfoRead {
    std::vector<std::uint8_t> buffer;
    std::string problem;
};
VersionInfoRead ReadVersionInfo(const std::string& path) noexcept;

// What ReadVersionValueViews gives for `table`, its values made texts: the buffer's
// size, each key's value as QueryVersionText gives it, and the problem. On
// any problem the size is 0 and every value empty.
struct VersionValuesRead {
    std::uint32_t size = 0;
    std::vector<std::optional<std::string>> values;
    std::string problem;
};
VersionValuesRead ReadVersionValues(const std::string& path, std::span<const std::string_view> keys,
                                    std::string_view table = kJapaneseTable) noexcept;

// The values a read of ReadVersionValueViews found, as the texts
// ReadVersionValues makes of them: nothing where a key has no value.
std::vector<std::optional<std::string>> ViewedTexts(const VersionValueViews& views);

// ReadVersionValueViews for the keys' values in `table`, with a sink that
// only measures the values.
void ReadVersionValueViews(const std::string& path, std::span<const std::string_view> keys, VersionValueViews& read,
                           std::string_view table = kJapaneseTable) noexcept;
// The same for the file `name` of the open directory `directory`, as a walk
// reads it (ReadVersionValueViewsAt).
void ReadVersionValueViewsAt(int directory, const std::string& name, std::span<const std::string_view> keys,
                             VersionValueViews& read, std::string_view table = kJapaneseTable) noexcept;

} // namespace tintara::test
