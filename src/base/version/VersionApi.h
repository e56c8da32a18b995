#pragma once

#include "base/version/VersionBlock.h"
#include "base/version/VersionFixedInfo.h"
#include "base/version/VersionTables.h"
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

// What a file's version resource holds besides single values, asked of a
// buffer GetFileVersionInfo filled: its translation list, its string tables,
// every string of one table, its fixed information, and the table its values
// are shown from. Each reads the copy of the resource at the buffer's start
// in one walk, within the buffer, and finds what FindVersionNode would (the
// first StringFileInfo and VarFileInfo, the first table of a name, compared
// ignoring ASCII case as Windows compares them). They never throw, but for
// std::bad_alloc when memory runs out.

// The entries of \VarFileInfo\Translation, in stored order; none without it.
std::vector<VersionTranslation> QueryVersionTranslations(std::span<const std::uint8_t> block);

// The string tables of \StringFileInfo, in stored order: each one's name as
// stored (valid UTF-8), and what it stands for when it is eight hex digits.
struct VersionTable {
    std::string name;
    std::optional<VersionTranslation> translation;
};
std::vector<VersionTable> QueryVersionTables(std::span<const std::uint8_t> block);

// The index in QueryVersionTables of the table a file's values are shown
// from when none is asked for (see ChooseVersionTable); nothing without one.
std::optional<std::size_t> QueryVersionTableChoice(std::span<const std::uint8_t> block);

// Every string of the first table stored under `table` ("040904B0", any
// case), in stored order, standard keys and others alike: its key and value
// as valid UTF-8 (the value as QueryVersionText gives it, up to its NUL), and
// both where they lie in the block, for a caller that wants the units as
// stored (an unpaired surrogate is U+FFFD in the UTF-8 form).
struct VersionString {
    std::string key;
    std::string value;
    Utf16Text keyText;
    Utf16Text valueText;
};
std::vector<VersionString> QueryVersionStrings(std::span<const std::uint8_t> block, std::string_view table);

// The fixed information (the root's value, VS_FIXEDFILEINFO); nothing when
// it is missing, short, or its signature is not 0xFEEF04BD.
std::optional<VersionFixedInfo> QueryVersionFixedInfo(std::span<const std::uint8_t> block) noexcept;

// What a read of a file for its values hands out: the values of the table
// `table` names ("041103A4", any case; the first stored under that name) or,
// when it is empty, of the table the file's values are shown from
// (ChooseVersionTable); and, when `listStrings`, every string of every table
// (VersionValueViews::texts.strings, table by table).
struct VersionReadRequest {
    std::string_view table;
    bool listStrings = false;
};

// The size a buffer would have, the values of `keys` and why the file could
// not be read, in one read of the file and one walk over its version block,
// without making the buffer: for callers that write the values out at once
// and need no strings made of them, each value found is left in UTF-16 where
// it lies in `block`, which `resource` keeps alive. The size is 0 when the
// file has none; each value is the one a path query of its table gives (as
// QueryVersionText gives the Japanese table's); the problem is why the file
// could not be opened or read, or that memory ran out ("No such file or
// directory", "Cannot allocate memory"). The values are those of one table
// (`table`, by index in texts.tables); the tables, the other tables' values,
// the strings, the fixed information and the translation list are there too.
// The object can be read into again and again, file after file: its storage
// is reused (a file's head is read into the same buffer as the last file's
// once `resource` no longer holds that), and so is the last file's
// directory, kept open while the files come from it, so that each is looked
// up by its name there and not by its whole path (see KeptDirectory: the
// answers and the messages are the ones a read of the whole path gives, the
// one difference being a directory renamed or replaced while its files are
// read). On any problem the size is 0, every value empty and `block` empty.
struct VersionValueViews {
    std::uint32_t size = 0;
    ByteView block;
    std::vector<std::optional<Utf16Text>> values; // one per key, of `table`
    std::optional<std::size_t> table;
    std::string problem;
    std::optional<FileBytes> resource;
    ReadStorage storage;
    VersionTexts texts;                 // the walk's storage, kept for the next file
    std::vector<std::uint8_t> measured; // 1: the text (by index in `texts`) is counted in the size
    KeptDirectory directory;

    void clearValues();
    // The value of key `key` in the table at `table` of texts.tables.
    std::optional<Utf16Text> value(std::size_t table, std::size_t key) const;
    std::optional<VersionFixedInfo> fixedInfo() const;
    ByteView translations() const; // the Translation value's bytes; empty without one
};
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

// Reads `path` into `read` for the keys `keys` lists, as `request` asks,
// each value of the table read handed to `sink`. The size counts every text
// once, also a text several keys share. When memory runs out (in the sink
// too), the result is as ReadVersionValueViews gives it then, and what the
// sink was given is not to be used. The lists are made once for a caller that
// reads file after file for the same keys: the keys are then neither
// compared nor worked out per file.
void ReadVersionValueViews(const std::string& path, const WantedKeyLists& keys, VersionValueViews& read,
                           VersionValueSink& sink, const VersionReadRequest& request = {}) noexcept;
// The same for the file `name` of the open directory `directory`, for a
// caller that walks a tree: a symbolic link is not followed, and nothing but
// a regular file is opened (see FileSource).
void ReadVersionValueViewsAt(int directory, const std::string& name, const WantedKeyLists& keys,
                             VersionValueViews& read, VersionValueSink& sink,
                             const VersionReadRequest& request = {}) noexcept;

} // namespace tintara
