#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintara::test {

// A fixture made by this build (see fixtures/ and CMakeLists.txt).
std::string FixturePath(std::string_view name);
std::string DamagedFixturePath(std::string_view name);
std::string FixtureDirectory();

// Files that carry the program's own resources and read them from their own
// file: the ELF probe always, the program itself when this build has it.
std::vector<std::string> OwnFiles();

// The picture the program's icon is made from.
std::string ProgramIconFile();

std::vector<std::uint8_t> ReadBytes(const std::string& path);

// The value the version operations give for a key of the Japanese string
// table, or nothing when the read or the query fails.
std::optional<std::string> QueryStringTable(const std::string& file, std::string_view key);

// A readable row name for parameterised tests ("program.res" -> "program_res").
std::string RowName(std::string_view text);

} // namespace tintara::test
