#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tintara {

// Reading a file's version resource in three steps, as on Windows: ask for
// the buffer size, read the resource into a buffer of that size, then query
// the buffer with paths such as "\StringFileInfo\041103A4\ProductName".
//
// The version resource is type 16, name 1, language 0x0411 when the file has
// that; otherwise the first language stored under type 16, name 1. (Windows
// does not ask for a language either; a resource in another language simply
// lacks the Japanese string table, so its queries fail.)
//
// The buffer holds a copy of the resource followed by a UTF-8 copy of each of
// its text values, so a query can hand out a pointer into the buffer.

// Size in bytes of the buffer the resource needs; 0 when the file has no
// version resource or it cannot be read. Never throws.
std::uint32_t GetFileVersionInfoSize(const std::string& path) noexcept;

// Fills `buffer` with the file's version resource. False when there is none,
// it cannot be read, or `buffer` is smaller than the size asked for. Never
// throws.
bool GetFileVersionInfo(const std::string& path, std::span<std::uint8_t> buffer) noexcept;

// Looks `subBlock` up in a buffer that GetFileVersionInfo filled. On success
// `value` points into `block`: for a text value at its NUL-terminated UTF-8
// form, with `length` its byte count without the NUL; for any other value
// (the fixed information under "\", the translation list) at its raw bytes,
// with `length` their count. False, with the outputs untouched, when the
// path names nothing or the buffer is not one GetFileVersionInfo made.
bool VerQueryValue(std::span<const std::uint8_t> block, std::string_view subBlock, const void*& value,
                   std::uint32_t& length) noexcept;

// The same first two steps on a file's bytes already in memory.
std::uint32_t GetFileVersionInfoSizeFromBytes(std::span<const std::uint8_t> file) noexcept;
bool GetFileVersionInfoFromBytes(std::span<const std::uint8_t> file, std::span<std::uint8_t> buffer) noexcept;

} // namespace tintara
