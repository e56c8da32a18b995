#include "Describer.h"

#include "JsonEscape.h"
#include "JsonLine.h"
#include "OutputEscape.h"
#include "TreeWalk.h"
#include "TsvLine.h"
#include "base/version/VersionKeys.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <sys/stat.h>

namespace tintara {
namespace {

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

// Hands the files a walk finds to the describer; reports what it cannot read.
class WalkedFiles final : public TreeVisitor {
public:
    WalkedFiles(Describer& describer, const Output& out) : describer_(describer), out_(out) {}

    void file(const std::string& path, int directory, const char* name) override
    {
        if (!describer_.describeAt(path, directory, name))
            failed_ = true;
    }
    void problem(const std::string& path, std::string_view why) override
    {
        Complain(EscapeField(path), why);
        failed_ = true;
    }
    bool stopped() const override { return out_.failed(); }
    bool failed() const { return failed_; }

private:
    Describer& describer_;
    const Output& out_;
    bool failed_ = false;
};

bool IsDirectory(const char* path)
{
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

void Complain(std::string_view what, std::string_view problem)
{
    for (std::string_view part :
         {std::string_view("verinfo: "), what, std::string_view(": "), problem, std::string_view("\n")})
        std::fwrite(part.data(), 1, part.size(), stderr);
}

Describer::Describer(Output& out, const VerinfoOptions& options)
    : out_(out), options_(options), standardKeys_(kVersionKeys)
{
    request_.table = options.table;
    request_.listStrings = options.layout == LineLayout::Json;
}

bool Describer::describe(const char* path)
{
    return describeWith(path, [&](VersionValueSink& sink) {
        file_.assign(path);
        ReadVersionValueViews(file_, keys(), read_, sink, request_);
    });
}

bool Describer::describeAt(const std::string& path, int directory, const char* name)
{
    return describeWith(path.c_str(), [&](VersionValueSink& sink) {
        file_.assign(name);
        ReadVersionValueViewsAt(directory, file_, keys(), read_, sink, request_);
    });
}

template <typename Read>
bool Describer::describeWith(const char* path, Read read)
{
    try {
        escapePath(path);
        // One walk over the version block answers all twelve keys; the
        // values of the table read are escaped straight from the block
        // into the line (and measured on the way). The layouts that
        // write other values write the line again.
        FieldsSink sink(fields_);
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

void Describer::escapePath(const char* path)
{
    path_.clear();
    AppendEscapedField(path_, path);
    if (json()) {
        const std::string_view text(path);
        jsonPath_.resize(static_cast<std::size_t>(JsonBytesRoom(text.size())));
        jsonPath_.resize(static_cast<std::size_t>(PutJsonBytes(jsonPath_.data(), text) - jsonPath_.data()));
    }
}

void Describer::writeLines()
{
    if (json()) {
        PutJsonLine(line_, jsonPath_, read_);
        out_.put(line_.view());
        return;
    }
    // On a problem, what the sink was given is not to be used: every
    // value is missing.
    const bool failed = !read_.problem.empty();
    switch (options_.layout) {
    case LineLayout::NamedTable:
        if (failed)
            PutMissingFields(fields_, false);
        break;
    case LineLayout::OwnTable:
        if (failed)
            PutMissingFields(fields_, true);
        else
            PutTableAndVersion(fields_, read_, read_.table);
        break;
    case LineLayout::EveryTable:
        if (!failed && !read_.texts.tables.empty())
            return writeTableLines();
        PutMissingFields(fields_, failed);
        if (!failed) // a resource without tables: its version still counts
            PutTableAndVersion(fields_, read_, std::nullopt);
        break;
    case LineLayout::Json: break;
    }
    writeLine();
}

void Describer::writeTableLines()
{
    for (std::size_t table = 0; table < read_.texts.tables.size(); ++table) {
        PutTableValues(fields_, read_, table);
        PutTableAndVersion(fields_, read_, table);
        writeLine();
    }
}

void Describer::writeLine()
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
void Describer::describeExhausted(const char* path)
{
    const char* problem = std::strerror(ENOMEM);
    std::fputs("verinfo: ", stderr);
    WriteEscapedField(path, WritePiece, nullptr);
    std::fputs(": ", stderr);
    std::fputs(problem, stderr);
    std::fputs("\n", stderr);
    if (json()) {
        out_.put("{\"path\":\"");
        WriteJsonBytes(path, PutPiece, &out_);
        out_.put("\",");
        PutExhaustedJsonFields(out_, problem);
        return;
    }
    WriteEscapedField(path, PutPiece, &out_);
    out_.put("\t0");
    for (std::size_t i = 0; i < kVersionKeys.size(); ++i) {
        out_.put("\t");
        out_.put(kNoValue);
    }
    out_.put(options_.layout == LineLayout::NamedTable ? "\n" : "\t\t\n");
}

bool DescribeArgument(Describer& describer, const Output& out, const VerinfoOptions& options, const char* path)
{
    if (!options.recursive || !IsDirectory(path))
        return describer.describe(path);
    WalkedFiles walked(describer, out);
    WalkTree(path, walked);
    return !walked.failed();
}

} // namespace tintara
