// verinfo FILE...
//
// Prints one line per file, fields separated by tabs: the file as given, the
// size of its version resource (0 when it has none), then for each standard
// key the value from the Japanese string table, or <none> when it cannot be
// read. Backslash, tab, CR and LF in values are written as \\, \t, \r, \n so
// that each file stays on one line.

#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::optional<std::string> Query(const std::vector<std::uint8_t>& block, std::string_view key)
{
    const void* value = nullptr;
    std::uint32_t length = 0;
    const std::string path = std::string(tintara::kStringTablePath) + std::string(key);
    if (!tintara::VerQueryValue(block, path, value, length))
        return std::nullopt;
    return std::string(static_cast<const char*>(value), length);
}

void Describe(const std::string& file)
{
    const std::uint32_t size = tintara::GetFileVersionInfoSize(file);
    std::vector<std::uint8_t> block(size);
    const bool read = size != 0 && tintara::GetFileVersionInfo(file, block);
    std::cout << file << '\t' << size;
    for (std::string_view key : tintara::kVersionKeys) {
        const auto value = read ? Query(block, key) : std::nullopt;
        std::cout << '\t' << (value ? Escaped(*value) : "<none>");
    }
    std::cout << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: verinfo FILE...\n";
        return 2;
    }
    for (int i = 1; i < argc; ++i)
        Describe(argv[i]);
    return 0;
}
