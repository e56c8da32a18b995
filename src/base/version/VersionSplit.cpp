#include "base/version/VersionSplit.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tintara {
namespace {

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

bool IsPlainDecimal(std::string_view piece)
{
    return !piece.empty() && std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pieces shorter than `width` are zero-filled to it, others kept as they are.
std::string ZeroFilled(const std::string& piece, std::size_t width)
{
    if (piece.size() >= width || !IsPlainDecimal(piece))
        return piece;
    // At most three digits get here, since the widest field is four, so the value cannot overflow.
    unsigned long value = 0;
    for (char c : piece)
        value = value * 10 + static_cast<unsigned long>(c - '0');
    std::string digits = std::to_string(value);
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

} // namespace

std::vector<std::string> SplitVersionText(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsLineBreak(text[at]))
            ++at;
        std::string piece;
        char openQuote = 0;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (openQuote == 0 && (c == '.' || IsLineBreak(c)))
                break;
            // In "1'.2'.3 the apostrophe takes over from the double quote, so the second
            // apostrophe closes the stretch and the last dot splits.
            if (IsQuote(c))
                openQuote = (openQuote == c) ? '\0' : c;
            piece.push_back(c);
        }
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        // A line break is left for the next round to skip; a dot must be passed here, or the loop
        // would stay on it.
        if (at < text.size() && text[at] == '.')
            ++at;
    }
    return pieces;
}

FormattedVersion FormatVersion(std::string_view fileVersion)
{
    FormattedVersion result;
    const std::vector<std::string> pieces = SplitVersionText(fileVersion);
    const std::array<std::string*, 4> fields = {&result.major, &result.minor, &result.release, &result.build};
    constexpr std::array<std::size_t, 4> kWidths = {0, 2, 2, 4};
    for (std::size_t i = 0; i < fields.size() && i < pieces.size(); ++i) {
        *fields[i] = pieces[i];
        if (i > 0)
            result.text += '.';
        result.text += ZeroFilled(pieces[i], kWidths[i]);
    }
    return result;
}

} // namespace tintara
