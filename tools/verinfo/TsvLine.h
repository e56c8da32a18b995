#pragma once

#include "Output.h"
#include "base/version/VersionApi.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tintara {

// The fields of verinfo's tab-separated lines after the path and the size:
// the twelve standard values, each after its tab, then (but for a line of a
// named table) the table read and the file version of the fixed information.

// Writes each value the reader finds into the line's fields, escaped straight
// from the version block, and measures it on the way; a key without a value
// gets <none>.
class FieldsSink final : public VersionValueSink {
public:
    explicit FieldsSink(LineBuffer& fields) : fields_(fields) { fields_.clear(); }

    std::uint64_t take(std::size_t key, ByteView block, Utf16Text text) override;
    // The fields after the last value: missing.
    void finish();

private:
    void missingUpTo(std::size_t key);

    LineBuffer& fields_;
    std::size_t next_ = 0;
};

// The twelve values of the table at `table` of the read, as FieldsSink
// writes them.
void PutTableValues(LineBuffer& fields, const VersionValueViews& read, std::size_t table);

// The field of the table read (its name, "LLLLCCCC" in upper case when it is
// eight hex digits, else as stored, escaped; empty for none) and the file
// version ("a.b.c.d"; empty without fixed information), each after its tab.
void PutTableAndVersion(LineBuffer& fields, const VersionValueViews& read, std::optional<std::size_t> table);

// The values of a file that could not be read: twelve <none>, and when
// `withTable` the two empty fields after them.
void PutMissingFields(LineBuffer& fields, bool withTable);

} // namespace tintara
