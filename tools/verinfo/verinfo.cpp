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
// walks the directories named (see TreeWalk.h). Paths and values are escaped
// (see OutputEscape.h and JsonEscape.h), so every file gives exactly one line
// (one per table with --all-tables).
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

#include "JsonEscape.h"
#include "JsonLine.h"
#include "Output.h"
#include "OutputEscape.h"
#include "TreeWalk.h"
#include "TsvLine.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"
#include "base/version/VersionTables.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

using tintara::LineBuffer;
using tintara::Output;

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

// What is printed for each file.
enum class Layout : std::uint8_t {
    OwnTable,   // 16 fields, the file's own table
    NamedTable, // 14 fields, the table asked for
    EveryTable, // 16 fields, one line per table
    Json,
};

struct Options {
    Layout layout = Layout::OwnTable;
    std::string table; // with NamedTable
    bool recursive = false;
    int firstFile = 1;
};

void Complain(std::string_view what, std::string_view problem)
{
    for (std::string_view part :
         {std::string_view("verinfo: "), what, std::string_view(": "), problem, std::string_view("\n")})
        std::fwrite(part.data(), 1, part.size(), stderr);
}

// Hands each piece to an Output.
void PutPiece(void* out, std::string_view piece)
{
    static_cast<Output*>(out)->put(piece);
}

// Hands each piece to standard error.
void WritePiece(void*, std::string_view piece)
{
    std::fwrite(piece.data(), 1, piece.size(), stderr);
}

// Reads files and writes their lines. Its buffers are kept from one file to
// the next: once they have grown to a line's size, a file's line costs no
// allocation.
class Describer {
public:
    Describer(Output& out, const Options& options) : out_(out), options_(options)
    {
        request_.table = options.table;
        request_.listStrings = options.layout == Layout::Json;
    }

    // Reads the file at `path`; false when it could not be read.
    bool describe(const char* path)
    {
        return describeWith(path, [&](tintara::VersionValueSink& sink) {
            file_.assign(path);
            tintara::ReadVersionValueViews(file_, keys(), read_, sink, request_);
        });
    }

    // Reads the file `name` of the open directory `directory`, found at
    // `path` by a walk.
    bool describeAt(const std::string& path, int directory, const char* name)
    {
        return describeWith(path.c_str(), [&](tintara::VersionValueSink& sink) {
            file_.assign(name);
            tintara::ReadVersionValueViewsAt(directory, file_, keys(), read_, sink, request_);
        });
    }

private:
    const tintara::WantedKeyLists& keys() const { return options_.layout == Layout::Json ? noKeys_ : standardKeys_; }
    bool json() const { return options_.layout == Layout::Json; }

    template <typename Read>
    bool describeWith(const char* path, Read read)
    {
        try {
            escapePath(path);
            // One walk over the version block answers all twelve keys; the
            // values of the table read are escaped straight from the block
            // into the line (and measured on the way). The layouts that
            // write other values write the line again.
            tintara::FieldsSink sink(fields_);
            read(sink);
            sink.finish();
            if (!read_.problem.empty())
                Complain(path_, read_.problem);
            writeLines();
            return read_.problem.empty();
        } catch (const std::bad_alloc&) {
            describeExhausted(path);
            return false;
        }
    }

    void escapePath(const char* path)
    {
        path_.clear();
        tintara::AppendEscapedField(path_, path);
        if (json()) {
            const std::string_view text(path);
            jsonPath_.resize(static_cast<std::size_t>(tintara::JsonBytesRoom(text.size())));
            jsonPath_.resize(
                static_cast<std::size_t>(tintara::PutJsonBytes(jsonPath_.data(), text) - jsonPath_.data()));
        }
    }

    void writeLines()
    {
        if (json()) {
            tintara::PutJsonLine(line_, jsonPath_, read_);
            out_.put(line_.view());
            return;
        }
        // On a problem, what the sink was given is not to be used: every
        // value is missing.
        const bool failed = !read_.problem.empty();
        switch (options_.layout) {
        case Layout::NamedTable:
            if (failed)
                tintara::PutMissingFields(fields_, false);
            break;
        case Layout::OwnTable:
            if (failed)
                tintara::PutMissingFields(fields_, true);
            else
                tintara::PutTableAndVersion(fields_, read_, read_.table);
            break;
        case Layout::EveryTable:
            if (!failed && !read_.texts.tables.empty())
                return writeTableLines();
            tintara::PutMissingFields(fields_, failed);
            if (!failed) // a resource without tables: its version still counts
                tintara::PutTableAndVersion(fields_, read_, std::nullopt);
            break;
        case Layout::Json: break;
        }
        writeLine();
    }

    void writeTableLines()
    {
        for (std::size_t table = 0; table < read_.texts.tables.size(); ++table) {
            tintara::PutTableValues(fields_, read_, table);
            tintara::PutTableAndVersion(fields_, read_, table);
            writeLine();
        }
    }

    void writeLine()
    {
        std::array<char, 16> sizeField{};
        sizeField[0] = '\t';
        const auto size = std::to_chars(sizeField.data() + 1, sizeField.data() + sizeField.size(), read_.size);
        out_.put(path_);
        out_.put(std::string_view(sizeField.data(), static_cast<std::size_t>(size.ptr - sizeField.data())));
        fields_.put("\n");
        out_.put(fields_.view());
    }

    // The line and the message of a file for which memory ran out outside the
    // reader; the path escaped and written piece by piece, so that they need
    // no memory.
    void describeExhausted(const char* path)
    {
        const char* problem = std::strerror(ENOMEM);
        std::fputs("verinfo: ", stderr);
        tintara::WriteEscapedField(path, WritePiece, nullptr);
        std::fputs(": ", stderr);
        std::fputs(problem, stderr);
        std::fputs("\n", stderr);
        if (json()) {
            out_.put("{\"path\":\"");
            tintara::WriteJsonBytes(path, PutPiece, &out_);
            out_.put("\",");
            tintara::PutExhaustedJsonFields(out_, problem);
            return;
        }
        tintara::WriteEscapedField(path, PutPiece, &out_);
        out_.put("\t0");
        for (std::size_t i = 0; i < tintara::kVersionKeys.size(); ++i) {
            out_.put("\t");
            out_.put(tintara::kNoValue);
        }
        out_.put(options_.layout == Layout::NamedTable ? "\n" : "\t\t\n");
    }

    Output& out_;
    const Options& options_;
    tintara::VersionReadRequest request_;
    std::string file_;     // the path or name as read
    std::string path_;     // the path escaped for the line and messages
    std::string jsonPath_; // the path escaped for JSON
    LineBuffer fields_;    // the fields after the size, each after its tab
    LineBuffer line_;      // a JSON line
    tintara::VersionValueViews read_;
    const tintara::WantedKeyLists standardKeys_{tintara::kVersionKeys}; // made once for every file
    const tintara::WantedKeyLists noKeys_;
};

// Hands the files a walk finds to the describer; reports what it cannot read.
class WalkedFiles final : public tintara::TreeVisitor {
public:
    WalkedFiles(Describer& describer, const Output& out) : describer_(describer), out_(out) {}

    void file(const std::string& path, int directory, const char* name) override
    {
        if (!describer_.describeAt(path, directory, name))
            failed_ = true;
    }
    void problem(const std::string& path, std::string_view why) override
    {
        Complain(tintara::EscapeField(path), why);
        failed_ = true;
    }
    bool stopped() const override { return out_.failed(); }
    bool failed() const { return failed_; }

private:
    Describer& describer_;
    const Output& out_;
    bool failed_ = false;
};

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

bool IsDirectory(const char* path)
{
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// Reads one argument: a file, or with -r a directory's tree.
bool DescribeArgument(Describer& describer, const Output& out, const Options& options, const char* path)
{
    if (!options.recursive || !IsDirectory(path))
        return describer.describe(path);
    WalkedFiles walked(describer, out);
    tintara::WalkTree(path, walked);
    return !walked.failed();
}

// The options before the files; nothing (after a message) on a usage error.
// `help` is set when --help was asked for.
std::optional<Options> ParseOptions(int argc, char** argv, bool& help)
{
    Options options;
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
    options.layout = json        ? Layout::Json
        : allTables              ? Layout::EveryTable
        : !options.table.empty() ? Layout::NamedTable
                                 : Layout::OwnTable;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    bool help = false;
    const std::optional<Options> options = ParseOptions(argc, argv, help);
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
            if (!DescribeArgument(describer, out, *options, argv[i]))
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
