// libFuzzer target for verinfo's own path: each input is written to a file
// and verinfo itself (its main, built in under another name) reads that file
// again and again in one run, so that from the sixteenth read on the file is
// looked up by its name in the kept directory. Every line it prints must be
// what the buffer functions give for the file with the path and the values
// escaped by EscapeField: with --table 041103A4 the Japanese table's values
// (ReadVersionInfo, then QueryVersionTexts); by default those of the table
// the file's values are shown from (QueryVersionTableChoice and
// QueryVersionStrings), that table and the file version
// (QueryVersionFixedInfo). The reading layer, the kept directory, the one
// walk with the keys' lists, the escaping straight from UTF-16 and the output
// buffer, against the slower functions that make each step on their own.

#include "OutputEscape.h"
#include "VersionReads.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"
#include "base/version/io/KeptDirectory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

int VerinfoMain(int argc, char** argv); // verinfo.cpp's main

namespace {

// Enough reads of the file for the kept directory to serve several.
constexpr int kReads = tintara::KeptDirectory::kFilesToOpen + 4;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "verinfo_path_fuzzer: %s\n", what);
        std::abort();
    }
}

// A folder of the process's own, removed when it ends.
const std::string& InputFile()
{
    static const std::string file = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "tintara-verinfo-fuzz-XXXXXX").string();
        Require(::mkdtemp(folder.data()) != nullptr, "no temporary folder");
        static const std::string removed = folder;
        std::atexit([] { std::filesystem::remove_all(removed); });
        return folder + "/input.exe";
    }();
    return file;
}

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    Require(out != nullptr, "cannot write the input");
    Require(size == 0 || std::fwrite(data, 1, size, out) == size, "cannot write the input");
    Require(std::fclose(out) == 0, "cannot write the input");
}

// Runs verinfo on `args` with its standard output caught; what it wrote.
std::string RunVerinfo(std::vector<std::string> args, int& status)
{
    static const int caught = ::memfd_create("verinfo-output", MFD_CLOEXEC);
    Require(caught >= 0 && ::ftruncate(caught, 0) == 0 && ::lseek(caught, 0, SEEK_SET) == 0, "no memory file");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int standardOutput = ::dup(STDOUT_FILENO);
    Require(standardOutput >= 0 && ::dup2(caught, STDOUT_FILENO) == STDOUT_FILENO, "cannot catch the output");
    status = VerinfoMain(static_cast<int>(args.size()), argv.data());
    Require(::dup2(standardOutput, STDOUT_FILENO) == STDOUT_FILENO, "cannot give the output back");
    ::close(standardOutput);
    const off_t size = ::lseek(caught, 0, SEEK_END);
    std::string output(static_cast<std::size_t>(size), '\0');
    Require(::pread(caught, output.data(), output.size(), 0) == size, "cannot read the output");
    return output;
}

// The line verinfo prints for `path` with --table 041103A4, made by the
// buffer functions.
std::string ExpectedJapaneseLine(const std::string& path, const tintara::test::VersionInfoRead& read)
{
    std::string line = tintara::EscapeField(path) + "\t" + std::to_string(read.buffer.size());
    for (const auto& value : tintara::QueryVersionTexts(read.buffer, tintara::kVersionKeys))
        line += "\t" + (value ? tintara::EscapeField(*value) : std::string(tintara::kNoValue));
    return line + "\n";
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return fold(x) == fold(y); });
}

// The table field: eight hex digits upper-cased, any other name escaped.
std::string TableField(const tintara::VersionTable& table)
{
    if (!table.translation)
        return tintara::EscapeField(table.name);
    std::string name = table.name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return name;
}

// The line verinfo prints for `path` by default, made by the buffer's queries.
std::string ExpectedOwnTableLine(const std::string& path, const tintara::test::VersionInfoRead& read)
{
    const auto tables = tintara::QueryVersionTables(read.buffer);
    const auto choice = tintara::QueryVersionTableChoice(read.buffer);
    const auto strings = choice ? tintara::QueryVersionStrings(read.buffer, tables[*choice].name)
                                : std::vector<tintara::VersionString>();
    std::string line = tintara::EscapeField(path) + "\t" + std::to_string(read.buffer.size());
    for (std::string_view key : tintara::kVersionKeys) {
        const auto found = std::find_if(strings.begin(), strings.end(), [key](const tintara::VersionString& string) {
            return EqualIgnoringAsciiCase(string.key, key);
        });
        line += "\t" + (found != strings.end() ? tintara::EscapeField(found->value) : std::string(tintara::kNoValue));
    }
    line += "\t" + (choice ? TableField(tables[*choice]) : std::string());
    line += "\t";
    if (const auto fixed = tintara::QueryVersionFixedInfo(read.buffer))
        line += std::to_string(fixed->fileVersionMs >> 16) + "." + std::to_string(fixed->fileVersionMs & 0xFFFF) + "." +
            std::to_string(fixed->fileVersionLs >> 16) + "." + std::to_string(fixed->fileVersionLs & 0xFFFF);
    return line + "\n";
}

// verinfo's lines for the file read kReads times with `options` against
// the expected line.
void CheckRun(const std::string& path, std::vector<std::string> args, const std::string& line)
{
    args.insert(args.end(), kReads, path);
    int status = -1;
    const std::string output = RunVerinfo(args, status);
    Require(status == 0, "verinfo failed on a regular file");
    std::string expected;
    for (int i = 0; i < kReads; ++i)
        expected += line;
    Require(output == expected, "verinfo's lines differ from the buffer's values escaped");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = InputFile();
    WriteInput(path, data, size);
    const tintara::test::VersionInfoRead read = tintara::test::ReadVersionInfo(path);
    Require(read.problem.empty(), "the input file cannot be read");
    CheckRun(path, {"verinfo", "--table", "041103A4", "--"}, ExpectedJapaneseLine(path, read));
    CheckRun(path, {"verinfo", "--"}, ExpectedOwnTableLine(path, read));
    return 0;
}
