// verinfo [OPTION]... [--] FILE...
// verinfo --help
//
// Prints one line per file: by default 16 fields separated by tabs, the file
// as given, the size of its version buffer (0 when it has none or cannot be
// read), the twelve standard values of the string table the file's values
// are shown from (the one its translation list names first, else 040904B0,
// 040904E4, 04090000, else the first stored), or <none> where the table
// lacks one, the table read and the file version of the fixed information.
// --table LLLLCCCC reads that table alone and prints the first 14 fields, as
// verinfo did before it had options; --all-tables prints a line per table;
// --json one JSON object per line with everything the resource holds; -r
// walks the directories named (see TreeWalk.h). Describer.h reads each file
// and writes its lines. Paths and values are escaped (see OutputEscape.h and
// JsonEscape.h), so every file gives exactly one line (one per table with
// --all-tables).
//
// A file that cannot be opened or read, or is not a regular file, or for which
// memory runs out, still gets its line, and one message on stderr ("verinfo:
// PATH: No such file or directory"); the exit status is then 1, and so it is
// when a directory of a walk cannot be read (a message, no line). Only regular
// files are ever opened for reading: a device, FIFO or socket is refused
// before it is opened. A file without a version resource is not an error. A
// failed write to the output ends the run with status 2.
//
// Options come before the files; "--" ends them, so that a file named
// "--help" can be read too.

#include "Describer.h"
#include "Output.h"
#include "OutputEscape.h"
#include "base/version/VersionTables.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

using tintara::Complain;
using tintara::Describer;
using tintara::LineLayout;
using tintara::Output;
using tintara::VerinfoOptions;

constexpr int kStatusUnreadableFile = 1;
constexpr int kStatusFailure = 2;

constexpr std::string_view kUsage = "Usage: verinfo [OPTION]... [--] FILE...\n"
                                    "Prints one line per FILE, 16 tab-separated fields: the path, the size of its\n"
                                    "version buffer (0 when it has none), the twelve standard values of the string\n"
                                    "table the file's values are shown from (<none> where it lacks one: Comments,\n"
                                    "CompanyName, FileVersion, FileDescription, InternalName, LegalTrademarks,\n"
                                    "LegalCopyright, OriginalFilename, PrivateBuild, ProductName, ProductVersion,\n"
                                    "SpecialBuild), the table read (LLLLCCCC, empty for none) and the file version\n"
                                    "of the fixed information (a.b.c.d, empty without it). The table is the one the\n"
                                    "file's translation list names first, else 040904B0, 040904E4, 04090000, else\n"
                                    "the first stored.\n"
                                    "  --table LLLLCCCC  read that table alone (language and code page in hex, any\n"
                                    "                    case) and print the first 14 fields only\n"
                                    "  --all-tables      print one line per table stored, in stored order\n"
                                    "  --json            print one JSON object per file and line (JSON Lines): the\n"
                                    "                    path, size, error, the table shown, the fixed information,\n"
                                    "                    every table with every string, and the translation list\n"
                                    "  -r, --recursive   read every regular file under each directory FILE, depth\n"
                                    "                    first in name order; links inside are not followed\n"
                                    "  --help            print this help and exit\n"
                                    "  --                end of options: every argument after it is a file\n"
                                    "Exit status: 0 every file was read, 1 a file or directory could not be read,\n"
                                    "2 a usage or write error.\n";

// The run's output, for the one way out that skips the end of main: a
// terminate, when memory is so short that not even the exception saying so
// can be made. The lines made so far are written before the usual handler
// says so and aborts.
Output* gOutput = nullptr;
std::terminate_handler gUsualTerminate = nullptr;

[[noreturn]] void WriteOutAndTerminate()
{
    if (gOutput != nullptr)
        gOutput->finish();
    if (gUsualTerminate != nullptr)
        gUsualTerminate();
    std::abort();
}

// Makes `out` the output a terminate writes out, while it lives.
class OutputOnTerminate {
public:
    explicit OutputOnTerminate(Output& out)
    {
        gOutput = &out;
        if (const std::terminate_handler usual = std::set_terminate(WriteOutAndTerminate);
            usual != WriteOutAndTerminate)
            gUsualTerminate = usual;
    }
    ~OutputOnTerminate() { gOutput = nullptr; }
    OutputOnTerminate(const OutputOnTerminate&) = delete;
    OutputOnTerminate& operator=(const OutputOnTerminate&) = delete;
};

// The options before the files; nothing (after a message) on a usage error.
// `help` is set when --help was asked for.
std::optional<VerinfoOptions> ParseOptions(int argc, char** argv, bool& help)
{
    VerinfoOptions options;
    bool allTables = false;
    bool json = false;
    int& i = options.firstFile;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.size() < 2 || arg[0] != '-')
            break;
        if (arg == "--help") {
            help = true;
        } else if (arg == "-r" || arg == "--recursive") {
            options.recursive = true;
        } else if (arg == "--all-tables") {
            allTables = true;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--table" || arg.starts_with("--table=")) {
            const bool joined = arg.starts_with("--table=");
            if (!joined && i + 1 == argc) {
                Complain("usage", "--table needs a table name such as 040904B0");
                return std::nullopt;
            }
            options.table = joined ? arg.substr(8) : std::string_view(argv[++i]);
            if (!tintara::ParseVersionTableName(options.table)) {
                Complain("usage", "--table needs eight hex digits, the language and the code page, such as 040904B0");
                return std::nullopt;
            }
        } else {
            Complain("usage", "unknown option " + tintara::EscapeField(arg) + " (verinfo --help for more)");
            return std::nullopt;
        }
    }
    if (allTables && !options.table.empty()) {
        Complain("usage", "--table and --all-tables exclude each other");
        return std::nullopt;
    }
    options.layout = json        ? LineLayout::Json
        : allTables              ? LineLayout::EveryTable
        : !options.table.empty() ? LineLayout::NamedTable
                                 : LineLayout::OwnTable;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    bool help = false;
    const std::optional<VerinfoOptions> options = ParseOptions(argc, argv, help);
    if (!options)
        return kStatusFailure;
    if (help) {
        Output out;
        out.put(kUsage);
        return out.finish() == 0 ? 0 : kStatusFailure;
    }
    if (argc <= options->firstFile) {
        Complain("usage", "verinfo [OPTION]... [--] FILE... (verinfo --help for more)");
        return kStatusFailure;
    }
    Output out;
    const OutputOnTerminate onTerminate(out);
    int status = 0;
    try {
        Describer describer(out, *options);
        for (int i = options->firstFile; i < argc && !out.failed(); ++i)
            if (!tintara::DescribeArgument(describer, out, *options, argv[i]))
                status = kStatusUnreadableFile;
    } catch (const std::bad_alloc&) {
        // Memory ran out outside a file's read (the describer's storage, a
        // walk): the lines made so far are still written.
        Complain("error", std::strerror(ENOMEM));
        status = kStatusFailure;
    }
    if (const int error = out.finish(); error != 0) {
        Complain("write error", std::strerror(error));
        return kStatusFailure;
    }
    return status;
}
