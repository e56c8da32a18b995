// verinfo FILE...
//
// Prints one line per file, 14 fields separated by tabs: the file as given,
// the size of its version buffer (0 when it has none or cannot be read), then
// for each standard key the value from the Japanese string table, or <none>
// when the table lacks it. Paths and values are escaped (see OutputEscape.h),
// so every file gives exactly one line.
//
// A file that cannot be opened or read, or is not a regular file, still gets
// its line, and one message on stderr ("verinfo: PATH: No such file or
// directory"); the exit status is then 1. A file without a version resource
// is not an error. A failed write to the output ends the run with status 2.

#include "OutputEscape.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kStatusUnreadableFile = 1;
constexpr int kStatusFailure = 2;

// Standard output with a large buffer; remembers the first failed write.
class Output {
public:
    Output() { std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16); }

    void put(std::string_view text)
    {
        if (error_ == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            error_ = errno != 0 ? errno : EIO;
    }

    // Flushes; the errno of the first failure, 0 when everything was written.
    int finish()
    {
        if (error_ == 0 && std::fflush(stdout) != 0)
            error_ = errno != 0 ? errno : EIO;
        return error_;
    }

    bool failed() const { return error_ != 0; }

private:
    int error_ = 0;
};

void Describe(Output& out, const std::string& path, const tintara::VersionInfoRead& read)
{
    std::string line = tintara::EscapeField(path);
    line += '\t';
    line += std::to_string(read.buffer.size());
    for (std::string_view key : tintara::kVersionKeys) {
        const auto value = tintara::QueryVersionText(read.buffer, key);
        line += '\t';
        line += value ? tintara::EscapeField(*value) : std::string(tintara::kNoValue);
    }
    line += '\n';
    out.put(line);
}

void Complain(const std::string& what, const std::string& problem)
{
    const std::string message = "verinfo: " + what + ": " + problem + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        Complain("usage", "verinfo FILE...");
        return kStatusFailure;
    }
    Output out;
    int status = 0;
    for (int i = 1; i < argc && !out.failed(); ++i) {
        const std::string path = argv[i];
        const tintara::VersionInfoRead read = tintara::ReadVersionInfo(path);
        if (!read.problem.empty()) {
            Complain(tintara::EscapeField(path), read.problem);
            status = kStatusUnreadableFile;
        }
        Describe(out, path, read);
    }
    if (const int error = out.finish(); error != 0) {
        Complain("write error", std::strerror(error));
        return kStatusFailure;
    }
    return status;
}
