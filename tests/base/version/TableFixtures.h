#pragma once

// Files whose version resources hold string tables in every arrangement the
// choice of a table meets, each with what a file's Properties page shows of
// it: the table its values come from, the file version and the product name.
// The reader's tests and verinfo's read the same rows.

#include "VersionFixtures.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tintara::test {

struct TableCase {
    std::string name;
    VersionRecipe recipe;
    std::uint16_t resourceName = 1;
    // What is shown: the table read ("LLLLCCCC", upper case; empty for
    // none), the fixed information's file version ("a.b.c.d"; empty when it
    // is missing or damaged), and that table's ProductName as UTF-8 (nothing
    // when it has none).
    std::string table;
    std::string fileVersion;
    std::optional<std::string> productName;
};

const std::vector<TableCase>& TableCases();

// Writes the row's .res file into `folder`; its path.
std::string WriteTableFixture(const TableCase& row, const std::string& folder);

inline void PrintTo(const TableCase& row, std::ostream* out)
{
    *out << row.name;
}

// The row's name for a parameterised test.
inline std::string TableCaseName(const TableCase& row)
{
    return row.name;
}

} // namespace tintara::test
