#pragma once

#include "base/version/VersionBlock.h"
#include "base/version/io/ByteSource.h"
#include "base/version/io/ByteView.h"
#include "base/version/io/FileSource.h"
#include "base/version/io/RangeReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintara {

// Reading a file's version resource in three steps, as on Windows: ask for
// the buffer size, read the resource into a buffer of that size, then query
// the buffer with paths such as "\StringFileInfo\041103A4\ProductName".
//
// The version resource is type 16, name 1, in the language Windows takes on
// a Japanese system: neutral (0x0000), else Japanese (0x0411 and 0x0011),
// else US English (0x0409), else the first language stored; an entry of the
// wrong kind (a subdirectory where data belongs) counts as none, so the next
// language is tried. Ids are compared on their 16 bits.
//
// The buffer holds a copy of the resource followed by a UTF-8 copy of each of
// its text values, so a query can hand out a pointer into the buffer.
//
// Files are read, never mapped: only regular files are opened for reading
// (a device, FIFO, socket or directory is refused without being opened, also
// when it is swapped in under the file's name meanwhile: see
// OpenRegularFile), a file of up to 32 KiB is read whole in one read and a
// larger one only in the byte ranges its headers name, and a file that
// changes during the read gives a failed read ("File changed while it was
// read"), never a mix of its versions.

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
//
// A value is text when its node's type is not 0 (binary); every value of a
// string table is text, whatever its type field says, and runs to its NUL,
// whatever its stored length says. A node that claims to run past its parent
// ends with its parent.
bool VerQueryValue(std::span<const std::uint8_t> block, std::string_view subBlock, const void*& value,
                   std::uint32_t& length) noexcept;

// The value of `key` in the Japanese string table of a filled buffer, up to
// its NUL: valid UTF-8 without NUL. Nothing when the table lacks the key.
// TFileVersionInfo and the verinfo tool both take their values from here.
std::optional<std::string> QueryVersionText(std::span<const std::uint8_t> block, std::string_view key) noexcept;

// The values of several keys, each as QueryVersionText gives it, found in one
// walk over the string table. Throws std::bad_alloc when memory runs out.
std::vector<std::optional<std::string>> QueryVersionTexts(std::span<const std::uint8_t> block,
                                                          std::span<const std::string_view> keys);

// The first two steps on any source of a file's bytes (the reading layer the
// path functions use, also for bytes already in memory).
std::uint32_t GetFileVersionInfoSize(const ByteSource& file) noexcept;
bool GetFileVersionInfo(const ByteSource& file, std::span<std::uint8_t> buffer) noexcept;
std::uint32_t GetFileVersionInfoSizeFromBytes(std::span<const std::uint8_t> file) noexcept;
bool GetFileVersionInfoFromBytes(std::span<const std::uint8_t> file, std::span<std::uint8_t> buffer) noexcept;

// One read of a file for callers that want to know what went wrong: the
// filled buffer (empty when the file has no version resource) and, when the
// file could not be opened or read or memory ran out, why ("No such file or
// directory", "Cannot allocate memory").
struct VersionInfoRead {
    std::vector<std::uint8_t> buffer;
    std::string problem;
};
VersionInfoRead ReadVersionInfo(const std::string& path) noexcept;

// What ReadVersionInfo and QueryVersionTexts give together, without making
// the buffer: the size the buffer would have (0 when there is none), for
// each of `keys` (single names such as "ProductName") the value
// QueryVersionText would give, and why the file could not be read. One walk
// over the version block collects the texts and finds the keys' values. On
// any problem the size is 0 and every value empty; `values` holds one value
// per key, or none when memory ran out before it could be made.
struct VersionValuesRead {
    std::uint32_t size = 0;
    std::vector<std::optional<std::string>> values;
    std::string problem;
};
VersionValuesRead ReadVersionValues(const std::string& path, std::span<const std::string_view> keys) noexcept;

// A text value where it lies in a version block: UTF-16LE from `offset`, at
// most `units` units, up to its NUL. Utf16ToUtf8(block, offset, units) is the
// value QueryVersionText gives.
struct Utf16Text {
    std::uint64_t offset = 0;
    std::uint64_t units = 0;
};

// What ReadVersionValues gives, for callers that write the values out at once
// and need no strings made of them: each value found is left in UTF-16 where
// it lies in `block`, which `resource` keeps alive. The object can be read
// into again and again, file after file: its storage is reused (a file's
// head is read into the same buffer as the last file's once `resource` no
// longer holds that), and so is the last file's directory, kept open while
// the files come from it, so that each is looked up by its name there and
// not by its whole path (see KeptDirectory: the answers and the messages are
// the ones ReadVersionValues gives, the one difference being a directory
// renamed or replaced while its files are read). On any problem the size is
// 0, every value empty and `block` empty.
struct VersionValueViews {
    std::uint32_t size = 0;
    ByteView block;
    std::vector<std::optional<Utf16Text>> values; // one per key
    std::string problem;
    std::optional<FileBytes> resource;
    ReadStorage storage;
    VersionTexts texts;                 // the walk's storage, kept for the next file
    std::vector<std::uint8_t> measured; // 1: the text (by index in `texts`) is counted in the size
    KeptDirectory directory;

    void clearValues();
};
void ReadVersionValueViews(const std::string& path, std::span<const std::string_view> keys,
                           VersionValueViews& read) noexcept;

// Takes the values ReadVersionValueViews finds as it finds them, for a caller
// that writes each one out at once: measuring a text's UTF-8 form as it is
// written costs less than measuring it again for the buffer's size.
class VersionValueSink {
public:
    virtual ~VersionValueSink() = default;
    // The value of key `key` (an index into the keys): writes it out as the
    // caller wants and gives the byte count of its UTF-8 form, which must be
    // Utf8Length(block, text.offset, text.units). Called for each key that
    // has a value, in the keys' order, once the file was read without a
    // problem; may throw std::bad_alloc.
    virtual std::uint64_t take(std::size_t key, ByteView block, Utf16Text text) = 0;
};

// The same, each value found also handed to `sink`. The size counts every
// text once, also a text several keys share. When memory runs out (in the
// sink too), the result is as ReadVersionValueViews gives it then, and what
// the sink was given is not to be used.
void ReadVersionValueViews(const std::string& path, std::span<const std::string_view> keys, VersionValueViews& read,
                           VersionValueSink& sink) noexcept;
// The same for keys whose lists were made once beforehand
// (WantedKeyLists(keys)), for a caller that reads file after file for the
// same keys: the keys are then neither compared nor worked out per file.
void ReadVersionValueViews(const std::string& path, const WantedKeyLists& keys, VersionValueViews& read,
                           VersionValueSink& sink) noexcept;

} // namespace tintara
