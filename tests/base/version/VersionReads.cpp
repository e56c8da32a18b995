/*
 * Wraps the reader's public functions so that tests can compare their answers as plain buffers and
 * texts. Reads of a path go through ReadVersionValueViews first, which reports the problem;
 * ReadVersionInfo then fills a buffer, and ReadVersionValues copies the texts out. Views are only
 * offsets and unit counts into their block, so texts must be made while the views still exist. The
 * noexcept reads that allocate turn an exception into the ENOMEM text and drop partial results.
 */
#include "VersionReads.h"

#include "base/version/Utf16.h"
#include "base/version/io/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tintara::test {
namespace {

// Measures the values it is given, as a sink must.
class MeasuringSink final : public VersionValueSink {
public:
    // Keeps nothing and returns the length in UTF-8, which can exceed `units`: one kana is one
    // unit but three bytes.
    std::uint64_t take(std::size_t, ByteView block, Utf16Text text) override
    {
        return Utf8Length(block, text.offset, text.units);
    }
};

} // namespace

std::uint32_t GetFileVersionInfoSizeFromBytes(std::span<const std::uint8_t> file) noexcept
{
    return GetFileVersionInfoSize(MemorySource(file));
}

bool GetFileVersionInfoFromBytes(std::span<const std::uint8_t> file, std::span<std::uint8_t> buffer) noexcept
{
    // A span cannot grow, so the caller sizes `buffer` beforehand from
    // GetFileVersionInfoSizeFromBytes.
    return GetFileVersionInfo(MemorySource(file), buffer);
}

void ReadVersionValueViews(const std::string& path, std::span<const std::string_view> keys, VersionValueViews& read,
                           std::string_view table) noexcept
{
    MeasuringSink sink;
    try {
        // The sink argument selects the reader's function of the same name, not this one again.
        ReadVersionValueViews(path, WantedKeyLists(keys), read, sink, {table});
    } catch (...) {
        read.clearValues();
        read.problem = std::strerror(ENOMEM); // the lists could not be made
    }
}

void ReadVersionValueViewsAt(int directory, const std::string& name, std::span<const std::string_view> keys,
                             VersionValueViews& read, std::string_view table) noexcept
{
    MeasuringSink sink;
    try {
        ReadVersionValueViewsAt(directory, name, WantedKeyLists(keys), read, sink, {table});
    } catch (...) {
        read.clearValues();
        read.problem = std::strerror(ENOMEM); // the lists could not be made
    }
}

VersionInfoRead ReadVersionInfo(const std::string& path) noexcept
{
    VersionInfoRead read;
    VersionValueViews views;
    // Read without keys, just for the problem: the two buffer calls below return a size and a
    // bool, never a reason.
    ReadVersionValueViews(path, {}, views);
    read.problem.swap(views.problem);
    if (!read.problem.empty())
        return read;
    try {
        read.buffer.resize(GetFileVersionInfoSize(path));
        if (!GetFileVersionInfo(path, read.buffer))
            read.buffer.clear();
    } catch (...) {
        // Swapping with an empty vector frees the storage, which clear() would keep.
        std::vector<std::uint8_t>().swap(read.buffer);
        read.problem = std::strerror(ENOMEM); // short enough to need no allocation
    }
    return read;
}

std::vector<std::optional<std::string>> ViewedTexts(const VersionValueViews& views)
{
    std::vector<std::optional<std::string>> texts;
    // A key without a value still gets an entry, so positions match the keys.
    for (const auto& view : views.values)
        texts.push_back(view ? std::optional<std::string>(Utf16ToUtf8(views.block, view->offset, view->units))
                             : std::nullopt);
    return texts;
}

VersionValuesRead ReadVersionValues(const std::string& path, std::span<const std::string_view> keys,
                                    std::string_view table) noexcept
{
    VersionValuesRead read;
    VersionValueViews views;
    ReadVersionValueViews(path, keys, views, table);
    read.problem.swap(views.problem);
    try {
        // Sized by the keys, not the views, so each key has an entry even after a problem.
        read.values.resize(keys.size());
        read.size = views.size;
        for (std::size_t i = 0; i < views.values.size() && i < keys.size(); ++i)
            if (const auto& view = views.values[i])
                read.values[i] = Utf16ToUtf8(views.block, view->offset, view->units);
    } catch (...) {
        read.size = 0;
        // Texts already converted are dropped too; if the resize itself failed, there are no
        // entries to reset.
        std::fill(read.values.begin(), read.values.end(), std::nullopt);
        read.problem = std::strerror(ENOMEM);
    }
    return read;
}

} // namespace tintara::test
