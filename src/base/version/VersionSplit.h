#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintara {

// Splits a version text into pieces. "." is the only separator; a carriage
// return or line feed also ends a piece and is skipped where a piece would
// begin. Empty pieces are dropped. A quote (" or ') opens a stretch in which
// ".", CR and LF belong to the piece; it closes at the next quote of the kind
// that is current, and a quote of the other kind met inside becomes the
// current kind. Quotes stay in the piece; an unclosed stretch runs to the end.
std::vector<std::string> SplitVersionText(std::string_view text);

// The display form of a file version and the four pieces it is built from.
struct FormattedVersion {
    std::string major;
    std::string minor;
    std::string release;
    std::string build;
    std::string text;
};

// Builds the display form: the first piece as it is, the second and third at
// least two digits wide and the fourth at least four, zero-filled. A piece at
// or above that width, or one that is not a plain non-negative decimal
// number, is used unchanged. Missing pieces are left out of the text ("3.2"
// gives "3.02"), pieces after the fourth are ignored.
FormattedVersion FormatVersion(std::string_view fileVersion);

} // namespace tintara
