#pragma once

#include "Output.h"
#include "base/version/VersionApi.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tintara {

// What verinfo prints for each file.
enum class LineLayout : std::uint8_t {
    OwnTable,   // 16 fields, the file's own table
    NamedTable, // 14 fields, the table asked for
    EveryTable, // 16 fields, one line per table
    Json,
};

// What verinfo's options ask for.
struct VerinfoOptions {
    LineLayout layout = LineLayout::OwnTable;
    std::string table; // with NamedTable
    bool recursive = false;
    int firstFile = 1;
};

// "verinfo: WHAT: PROBLEM" on standard error.
void Complain(std::string_view what, std::string_view problem);

// Reads files and writes their lines. Its buffers are kept from one file to
// the next: once they have grown to a line's size, a file's line costs no
// allocation.
class Describer {
public:
    Describer(Output& out, const VerinfoOptions& options);

    // Reads the file at `path`; false when it could not be read.
    bool describe(const char* path);

    // Reads the file `name` of the open directory `directory`, found at
    // `path` by a walk.
    bool describeAt(const std::string& path, int directory, const char* name);

private:
    const WantedKeyLists& keys() const { return json() ? noKeys_ : standardKeys_; }
    bool json() const { return options_.layout == LineLayout::Json; }

    template <typename Read>
    bool describeWith(const char* path, Read read);
    void escapePath(const char* path);
    void writeLines();
    void writeTableLines();
    void writeLine();
    void describeExhausted(const char* path);

    Output& out_;
    const VerinfoOptions& options_;
    VersionReadRequest request_;
    std::string file_;     // the path or name as read
    std::string path_;     // the path escaped for the line and messages
    std::string jsonPath_; // the path escaped for JSON
    LineBuffer fields_;    // the fields after the size, each after its tab
    LineBuffer line_;      // a JSON line
    VersionValueViews read_;
    const WantedKeyLists standardKeys_; // made once for every file
    const WantedKeyLists noKeys_;
};

// Reads one argument: a file, or with -r a directory's tree, each file it
// holds (see TreeWalk.h). False when a file or directory could not be read.
bool DescribeArgument(Describer& describer, const Output& out, const VerinfoOptions& options, const char* path);

} // namespace tintara
