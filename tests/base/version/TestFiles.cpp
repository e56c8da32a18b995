/*
 * Gives the tests their input files, byte sources that misbehave on purpose, and control over
 * memory allocation. The sources stand between a reader and its data, count the reads that pass
 * through, and change what happens once a set number is reached. The allocation functions at the
 * end replace the global ones for the whole test program and consult one shared threshold, which a
 * guard object lowers while it lives.
 */
#include "TestFiles.h"

#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>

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
    // A file that cannot be opened gives an empty vector, just as an empty file does.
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
    // Copied out, so the result does not depend on the block, which ends with this function.
    return std::string(static_cast<const char*>(value), length);
}

// Different texts can give one name ("a.b" and "a-b" both become "a_b"), while GoogleTest wants
// the names in a suite to be unique.
std::string RowName(std::string_view text)
{
    std::string name;
    for (char c : text)
        name += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
    return name;
}

ShrinkingSource::ShrinkingSource(std::vector<std::uint8_t> bytes, int intactReads, std::uint64_t cutTo)
    : bytes_(std::move(bytes)), intactReads_(intactReads), cutTo_(cutTo)
{}

bool ShrinkingSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    // Failed reads count too. With intactReads 2, reads 0 and 1 see everything and the third sees
    // the cut. The minimum keeps a large cutTo within the buffer.
    const std::uint64_t end = reads_++ < intactReads_ ? bytes_.size() : std::min<std::uint64_t>(cutTo_, bytes_.size());
    // Comparing with what is left avoids the overflow that offset + size could have; the first
    // test keeps the subtraction from wrapping.
    if (offset > end || out.size() > end - offset)
        return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
}

TruncatingSource::TruncatingSource(const ByteSource& inner, std::string path, int intactReads, std::uint64_t cutTo)
    : inner_(inner), path_(std::move(path)), intactReads_(intactReads), cutTo_(cutTo)
{}

bool TruncatingSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    // Equality makes the cut happen once, just before the read that follows the intact ones; with
    // 0 that is the very first.
    if (reads_++ == intactReads_)
        std::filesystem::resize_file(path_, cutTo_);
    return inner_.readAt(offset, out);
}

namespace {
// Set at compile time, so allocations made while other globals are still being constructed already
// find the "nothing fails" value.
std::atomic<std::size_t> gFailingFrom{std::numeric_limits<std::size_t>::max()};
} // namespace

FailingAllocations::FailingAllocations(std::size_t bytes)
{
    gFailingFrom = bytes;
}

// Goes back to "nothing fails", not to an earlier threshold, so guards must not be nested.
FailingAllocations::~FailingAllocations()
{
    gFailingFrom = std::numeric_limits<std::size_t>::max();
}

bool CountingSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    ++reads_;
    bytes_ += out.size();
    return inner_.readAt(offset, out);
}

} // namespace tintara::test

// The test program's own allocation functions, so a test can make them fail.
// The array forms and the no-throw forms of the library call these.
void* operator new(std::size_t size)
{
    if (size >= tintara::test::gFailingFrom.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    // malloc may return null for size 0, but operator new has to return a real pointer, hence at
    // least one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// The pair is malloc and free underneath, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
