#pragma once

#include "base/version/io/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintara::test {

// A fixture made by this build (see fixtures/ and CMakeLists.txt).
std::string FixturePath(std::string_view name);
std::string DamagedFixturePath(std::string_view name);
std::string FixtureDirectory();

// Files that carry the program's own resources and read them from their own
// file: the ELF probe always, the program itself when this build has it.
std::vector<std::string> OwnFiles();

// The picture the program's icon is made from.
std::string ProgramIconFile();

std::vector<std::uint8_t> ReadBytes(const std::string& path);

// The value the version operations give for a key of the Japanese string
// table, or nothing when the read or the query fails.
std::optional<std::string> QueryStringTable(const std::string& file, std::string_view key);

// A readable row name for parameterised tests ("program.res" -> "program_res").
std::string RowName(std::string_view text);

// A reading layer whose file shrinks under the reader: the first
// `intactReads` reads see the whole file, every later one a file cut to
// `cutTo` bytes. The size it reports stays the size at the start.
class ShrinkingSource final : public ByteSource {
public:
    ShrinkingSource(std::vector<std::uint8_t> bytes, int intactReads, std::uint64_t cutTo);
    std::uint64_t size() const override { return bytes_.size(); }
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

private:
    std::vector<std::uint8_t> bytes_;
    int intactReads_;
    std::uint64_t cutTo_;
    mutable int reads_ = 0;
};

// A real file's reading layer that cuts the file on disk to `cutTo` bytes
// after the first `intactReads` reads, as another program could.
class TruncatingSource final : public ByteSource {
public:
    TruncatingSource(const ByteSource& inner, std::string path, int intactReads, std::uint64_t cutTo);
    std::uint64_t size() const override { return inner_.size(); }
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

private:
    const ByteSource& inner_;
    std::string path_;
    int intactReads_;
    std::uint64_t cutTo_;
    mutable int reads_ = 0;
};

// While one exists, every allocation of at least `bytes` bytes made through
// operator new fails with std::bad_alloc.
class FailingAllocations {
public:
    explicit FailingAllocations(std::size_t bytes);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

// Counts the reads made through another reading layer and the bytes asked
// for; asks the reader for a head of `headSize` bytes (none by default).
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(const ByteSource& inner, std::uint64_t headSize = 0) : inner_(inner), headSize_(headSize) {}
    std::uint64_t size() const override { return inner_.size(); }
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;
    std::uint64_t headSize() const override { return headSize_; }

    int reads() const { return reads_; }
    std::uint64_t bytes() const { return bytes_; }

private:
    const ByteSource& inner_;
    std::uint64_t headSize_;
    mutable int reads_ = 0;
    mutable std::uint64_t bytes_ = 0;
};

} // namespace tintara::test
