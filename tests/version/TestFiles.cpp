/*
 * Gives the version tests the paths of their fixtures and reads bytes and version values from
 * them. The folders and files come from macros set at compile time. QueryStringTable runs the
 * version operations in their required order, size, read, query, and turns a failure of any of
 * them into nullopt.
 */
#include "TestFiles.h"

#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace tintara::test {

std::string FixtureDirectory()
{
    return TINTARA_FIXTURE_DIR;
}

std::string FixturePath(std::string_view name)
{
    return FixtureDirectory() + "/" + std::string(name);
}

std::string DamagedFixturePath(std::string_view name)
{
    return FixtureDirectory() + "/damaged/" + std::string(name);
}

std::vector<std::string> OwnFiles()
{
    std::vector<std::string> files = {FixturePath("program.elf")};
    const std::string program = TINTARA_PROGRAM_FILE;
    // An empty macro means that there is no program file to add.
    if (!program.empty())
        files.push_back(program);
    return files;
}

std::string ProgramIconFile()
{
    return TINTARA_PROGRAM_ICON;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> QueryStringTable(const std::string& file, std::string_view key)
{
    const std::uint32_t size = GetFileVersionInfoSize(file);
    std::vector<std::uint8_t> block(size);
    if (size == 0 || !GetFileVersionInfo(file, block))
        return std::nullopt;
    const void* value = nullptr;
    std::uint32_t length = 0;
    if (!VerQueryValue(block, std::string(kStringTablePath) + std::string(key), value, length))
        return std::nullopt;
    // The text is copied because value points into block, which ends with this function.
    return std::string(static_cast<const char*>(value), length);
}

std::string RowName(std::string_view text)
{
    std::string name;
    // std::isalnum is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes.
    for (char c : text)
        name += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
    return name;
}

} // namespace tintara::test
