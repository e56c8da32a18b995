#pragma once

#include "base/color/GamutMapping.h"
#include "base/types/TColor.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tintara {

// One way of writing a colour in a program's source: its menu caption (with
// "&" before the access key), the code it writes, and the reader that takes
// such a code back. Readers take a code without blanks around it; letter
// case does not matter.
struct ColorFormat {
    std::string_view id;      // its name on a command line: lower case, digits and '-'
    std::string_view caption; // UTF-8
    std::string (*write)(TColor color);
    std::optional<TColor> (*read)(std::string_view code);
    bool css; // a value CSS accepts, also after "property:"
    // For the formats that can name a colour outside sRGB: the reader that
    // also says whether the code names one, which it brings into sRGB by
    // gamut mapping (`read` gives the same colour alone).
    std::optional<MappedColor> (*readMapped)(std::string_view code) = nullptr;
};

// Every format the program writes, each named once. The first three are the
// HTML, Visual Basic and Delphi codes of TColorPackage, whose copy buttons
// carry the tags 1, 2 and 3; the format at index i has the tag i + 1.
std::span<const ColorFormat> ColorFormats();

// The number of formats that the window's copy buttons also offer.
constexpr std::size_t kButtonFormatCount = 3;

// The format with the given copy tag, or nullptr.
const ColorFormat* FormatOfTag(int tag);

// The format with the given id, or nullptr.
const ColorFormat* FormatOfId(std::string_view id);

} // namespace tintara
