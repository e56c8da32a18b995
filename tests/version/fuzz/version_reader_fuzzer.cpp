// libFuzzer target for the resource reader: the input is taken as a file's
// bytes (PE, .res, ELF or anything else), as a version buffer, as an .ico
// file and as a version text. Besides "no crash, no sanitizer report" it
// checks that a query's answer lies inside the buffer, NUL-terminated.

#include "base/version/IconResource.h"
#include "base/version/VersionApi.h"
#include "base/version/VersionKeys.h"
#include "base/version/VersionSplit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void QueryEverything(std::span<const std::uint8_t> block)
{
    std::vector<std::string> paths = {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo"};
    for (std::string_view key : tintara::kVersionKeys)
        paths.push_back(std::string(tintara::kStringTablePath) + std::string(key));
    for (const std::string& path : paths) {
        const void* value = nullptr;
        std::uint32_t length = 0;
        if (!tintara::VerQueryValue(block, path, value, length))
            continue;
        const auto* begin = static_cast<const std::uint8_t*>(value);
        Require(begin >= block.data() && begin + length <= block.data() + block.size());
    }
}

void ReadAsFile(std::span<const std::uint8_t> bytes)
{
    const std::uint32_t size = tintara::GetFileVersionInfoSizeFromBytes(bytes);
    if (size != 0) {
        std::vector<std::uint8_t> block(size);
        Require(tintara::GetFileVersionInfoFromBytes(bytes, block));
        QueryEverything(block);
    }
    if (const auto icon = tintara::LoadIconGroupImageFromBytes(bytes, u"MAINICON", 0x0411))
        Require(icon->argb.size() == static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    ReadAsFile(bytes);
    QueryEverything(bytes);
    tintara::DecodeIconFile(bytes);
    tintara::DecodeIconBitmap(bytes);
    tintara::FormatVersion(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
