/*
 * Builds the tab-led fields of an output line in a LineBuffer, writing values directly from the
 * version block. PutTableValues passes each value found to a FieldsSink, which fills the gaps
 * between keys with the missing mark. Constructing a sink clears the buffer, so PutTableAndVersion
 * has to come after the values.
 */
#include "TsvLine.h"

#include "OutputEscape.h"
#include "TableNames.h"
#include "base/version/VersionKeys.h"

namespace tintara {
namespace {

void PutEscapedText(LineBuffer& fields, ByteView block, Utf16Text text)
{
    char* at = fields.room(static_cast<std::size_t>(EscapedUtf16Room(text.units)));
    fields.written(PutEscapedUtf16(at, block, text.offset, text.units).end);
}

} // namespace

// Keys must arrive in ascending order: a first call with key 2 writes two missing fields, then the
// value, and leaves next_ at 3. A key below next_ would be appended out of its column.
std::uint64_t FieldsSink::take(std::size_t key, ByteView block, Utf16Text text)
{
    missingUpTo(key);
    char* at = fields_.room(1 + static_cast<std::size_t>(EscapedUtf16Room(text.units)));
    *at++ = '\t';
    const EscapedUtf16 value = PutEscapedUtf16(at, block, text.offset, text.units);
    fields_.written(value.end);
    next_ = key + 1;
    return value.utf8Size;
}

void FieldsSink::finish()
{
    missingUpTo(kVersionKeys.size());
}

void FieldsSink::missingUpTo(std::size_t key)
{
    for (; next_ < key; ++next_) {
        fields_.put("\t");
        fields_.put(kNoValue);
    }
}

void PutTableValues(LineBuffer& fields, const VersionValueViews& read, std::size_t table)
{
    FieldsSink sink(fields);
    for (std::size_t key = 0; key < kVersionKeys.size(); ++key)
        if (const auto text = read.value(table, key))
            sink.take(key, read.block, *text);
    sink.finish();
}

void PutTableAndVersion(LineBuffer& fields, const VersionValueViews& read, std::optional<std::size_t> table)
{
    fields.put("\t");
    // Without a table only the tab is written, which keeps the version in its own column.
    if (table) {
        const VersionTableNode& node = read.texts.tables[*table];
        if (const auto name = UpperTableName(read.block, node))
            fields.put(NameView(*name));
        else
            PutEscapedText(fields, read.block, node.name);
    }
    fields.put("\t");
    if (const auto fixed = read.fixedInfo())
        fields.written(PutVersion(fields.room(kVersionRoom), fixed->fileVersionMs, fixed->fileVersionLs));
}

void PutMissingFields(LineBuffer& fields, bool withTable)
{
    FieldsSink(fields).finish();
    if (withTable)
        fields.put("\t\t");
}

} // namespace tintara
