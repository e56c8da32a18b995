// verinfo [--] FILE...
// verinfo --help
//
// Prints one line per file, 14 fields separated by tabs: the file as given,
// the size of its version buffer (0 when it has none or cannot be read), then
// for each standard key the value from the Japanese string table, or <none>
// when the table lacks it. Paths and values are escaped (see OutputEscape.h),
// so every file gives exactly one line.
//
// A file that cannot be opened or read, or is not a regular file, or for which
// memory runs out, still gets its line, and one message on stderr ("verinfo:
// PATH: No such file or directory"); the exit status is then 1. Only regular
// files are ever opened for reading: a device, FIFO or socket is refused
// before it is opened. A file without a version resource is not an error. A
// failed write to the output ends the run with status 2.
//
// "--help" as the first argument prints a short usage and exits with status
// 0; "--" as the first argument ends the options, so that a file named
// "--help" can be read too.

#include "OutputEscape.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int kStatusUnreadableFile = 1;
constexpr int kStatusFailure = 2;

constexpr std::string_view kUsage = "Usage: verinfo [--] FILE...\n"
                                    "Prints one line per FILE, 14 tab-separated fields: the path, the size of its\n"
                                    "version buffer (0 when it has none), and the twelve standard values of its\n"
                                    "Japanese string table (041103A4), <none> where the table lacks one.\n"
                                    "  --help  print this help and exit\n"
                                    "  --      end of options: every argument after it is a file\n"
                                    "Exit status: 0 every file was read, 1 a file could not be read, 2 a usage or\n"
                                    "write error.\n";

// Standard output through a buffer of its own, written out with write(2)
// when full: the lines are copied into it without stdio's locking and
// bookkeeping per call. Remembers the first failed write.
class Output {
public:
    void put(std::string_view text)
    {
        while (error_ == 0 && !text.empty()) {
            if (used_ == kSize)
                flush();
            const std::size_t part = std::min(text.size(), kSize - used_);
            std::copy_n(text.data(), part, buffer_.data() + used_);
            used_ += part;
            text.remove_prefix(part);
        }
    }

    // Writes out what is buffered; the errno of the first failure, 0 when
    // everything was written.
    int finish()
    {
        flush();
        return error_;
    }

    bool failed() const { return error_ != 0; }

private:
    static constexpr std::size_t kSize = std::size_t{1} << 16;

    void flush()
    {
        for (std::size_t done = 0; error_ == 0 && done < used_;) {
            const ssize_t wrote = ::write(STDOUT_FILENO, buffer_.data() + done, used_ - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                error_ = wrote < 0 ? errno : EIO;
            else
                done += static_cast<std::size_t>(wrote);
        }
        used_ = 0;
    }

    std::array<char, kSize> buffer_; // not filled in first: only what was put is written
    std::size_t used_ = 0;
    int error_ = 0;
};

// Bytes written through a pointer, into room that only grows: a line's
// room is made once and never filled in first.
class LineBuffer {
public:
    void clear() { size_ = 0; }
    // Room for `bytes` more bytes; where they go.
    char* room(std::size_t bytes)
    {
        if (capacity_ - size_ < bytes) {
            const std::size_t capacity = std::max(size_ + bytes, 2 * capacity_);
            auto grown = std::make_unique_for_overwrite<char[]>(capacity);
            std::copy_n(data_.get(), size_, grown.get());
            data_ = std::move(grown);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    // Marks what was written up to `end` as written.
    void written(char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    void put(std::string_view text) { written(std::copy(text.begin(), text.end(), room(text.size()))); }
    std::string_view view() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Writes each value the reader finds into the line's fields, escaped straight
// from the version block, and measures it on the way.
class FieldsSink final : public tintara::VersionValueSink {
public:
    explicit FieldsSink(LineBuffer& fields) : fields_(fields) { fields_.clear(); }

    std::uint64_t take(std::size_t key, tintara::ByteView block, tintara::Utf16Text text) override
    {
        missingUpTo(key);
        char* at = fields_.room(1 + static_cast<std::size_t>(tintara::EscapedUtf16Room(text.units)));
        *at++ = '\t';
        const tintara::EscapedUtf16 value = tintara::PutEscapedUtf16(at, block, text.offset, text.units);
        fields_.written(value.end);
        next_ = key + 1;
        return value.utf8Size;
    }

    // The fields after the last value: missing.
    void finish() { missingUpTo(tintara::kVersionKeys.size()); }

private:
    void missingUpTo(std::size_t key)
    {
        for (; next_ < key; ++next_) {
            fields_.put("\t");
            fields_.put(tintara::kNoValue);
        }
    }

    LineBuffer& fields_;
    std::size_t next_ = 0;
};

// Buffers kept from one file to the next: once they have grown to a line's
// size, a file's line costs no allocation.
struct Scratch {
    std::string file;  // the path as given
    std::string path;  // the path escaped
    LineBuffer fields; // the twelve values, each after its tab
    tintara::VersionValueViews read;
    const tintara::WantedKeyLists keys{tintara::kVersionKeys}; // made once for every file
};

void Describe(Output& out, Scratch& scratch, const tintara::VersionValueViews& read)
{
    std::array<char, 16> sizeField{};
    sizeField[0] = '\t';
    const auto size = std::to_chars(sizeField.data() + 1, sizeField.data() + sizeField.size(), read.size);
    out.put(scratch.path);
    out.put(std::string_view(sizeField.data(), static_cast<std::size_t>(size.ptr - sizeField.data())));
    if (!read.problem.empty()) {
        // What the sink was given is not to be used: every value is missing.
        FieldsSink(scratch.fields).finish();
    }
    scratch.fields.put("\n");
    out.put(scratch.fields.view());
}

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

// The line and the message of a file for which memory ran out outside the
// reader; the path escaped and written piece by piece, so that they need no
// memory.
void DescribeExhausted(Output& out, const char* path)
{
    std::fputs("verinfo: ", stderr);
    tintara::WriteEscapedField(path, WritePiece, nullptr);
    std::fputs(": ", stderr);
    std::fputs(std::strerror(ENOMEM), stderr);
    std::fputs("\n", stderr);
    tintara::WriteEscapedField(path, PutPiece, &out);
    out.put("\t0");
    for (std::size_t i = 0; i < tintara::kVersionKeys.size(); ++i) {
        out.put("\t");
        out.put(tintara::kNoValue);
    }
    out.put("\n");
}

// Reads one file and writes its line; false when the file could not be read.
bool DescribeFile(Output& out, Scratch& scratch, const char* path)
{
    try {
        scratch.path.clear();
        tintara::AppendEscapedField(scratch.path, path);
        scratch.file.assign(path);
        // One walk over the version block answers all twelve keys; the
        // values are escaped straight from the block into the line.
        FieldsSink sink(scratch.fields);
        tintara::ReadVersionValueViews(scratch.file, scratch.keys, scratch.read, sink);
        sink.finish();
        const tintara::VersionValueViews& read = scratch.read;
        if (!read.problem.empty())
            Complain(scratch.path, read.problem);
        Describe(out, scratch, read);
        return read.problem.empty();
    } catch (const std::bad_alloc&) {
        DescribeExhausted(out, path);
        return false;
    }
}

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

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    if (argc > first && std::string_view(argv[first]) == "--help") {
        Output out;
        out.put(kUsage);
        return out.finish() == 0 ? 0 : kStatusFailure;
    }
    if (argc > first && std::string_view(argv[first]) == "--")
        ++first;
    if (argc <= first) {
        Complain("usage", "verinfo [--] FILE... (verinfo --help for more)");
        return kStatusFailure;
    }
    Output out;
    const OutputOnTerminate onTerminate(out);
    int status = 0;
    try {
        Scratch scratch;
        for (int i = first; i < argc && !out.failed(); ++i)
            if (!DescribeFile(out, scratch, argv[i]))
                status = kStatusUnreadableFile;
    } catch (const std::bad_alloc&) {
        // Memory ran out before the files were read: the lines made so far
        // are still written.
        Complain("error", std::strerror(ENOMEM));
        if (const int error = out.finish(); error != 0)
            Complain("write error", std::strerror(error));
        return kStatusFailure;
    }
    if (const int error = out.finish(); error != 0) {
        Complain("write error", std::strerror(error));
        return kStatusFailure;
    }
    return status;
}
