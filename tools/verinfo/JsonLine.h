#pragma once

#include "Output.h"
#include "base/version/VersionApi.h"

#include <string_view>

namespace tintara {

// One JSON object on one line for a file read with every string listed:
//   {"path":..., "size":N, "error":null or its text, "table":the table its
//    values are shown from or null, "fixed":null or {"fileVersion",
//    "productVersion", "flags":[names], "os", "type", "subtype", "date"},
//    "tables":[{"name", "language", "languageName", "codePage",
//    "codePageName", "strings":[{"key", "value"}, ...]}, ...],
//    "translations":[{"language", "codePage"}, ...]}
// Every key is always there, null where the file has nothing. Languages and
// code pages are four upper-case hex digits; names are null where not
// standard, and so is a number with no name (written "0x" and eight hex
// digits instead). `jsonPath` is the path already escaped (PutJsonBytes).
void PutJsonLine(LineBuffer& line, std::string_view jsonPath, const VersionValueViews& read);

// The fields after the path of the line of a file for which memory ran out
// (its size 0, the problem, nothing else), up to the line's end: written
// piece by piece, so that they need no memory.
void PutExhaustedJsonFields(Output& out, std::string_view problem);

} // namespace tintara
