#pragma once

// The colour functions of today's CSS: oklch(), oklab(), lab(), lch() and
// hwb(), written and read back.
//
// Written with the fewest decimals per component such that every one of the
// 16,777,216 colours reads back to itself (trailing zeros dropped; a hue
// written as 0 where the chroma is written as 0):
//   oklch(L% C H)   lab(L a b)   lch(L C H)   oklab(L% a b)   hwb(H W% B%)
//
// Read as CSS Color 4 reads them: each component a number, a percentage
// (where the function allows one) or "none" (0); hues also as angles in
// deg, grad, rad or turn; lightness clamped to its range and chroma to 0 or
// more; an optional alpha of 1 or 100% after "/". A colour outside sRGB is
// brought into it by CSS's gamut mapping, and the reading says so.

#include "base/color/GamutMapping.h"
#include "base/types/TColor.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintara {

// Decimals of the three components, in the order they are written.
struct Decimals {
    int first = 0;
    int second = 0;
    int third = 0;
};

constexpr Decimals kOklchDecimals{2, 5, 2};
constexpr Decimals kOklabDecimals{2, 5, 5};
constexpr Decimals kLabDecimals{2, 2, 2};
constexpr Decimals kLchDecimals{2, 2, 2};
constexpr Decimals kHwbDecimals{1, 1, 1};

std::string OklchCode(TColor color, Decimals decimals = kOklchDecimals);
std::string OklabCode(TColor color, Decimals decimals = kOklabDecimals);
std::string LabCode(TColor color, Decimals decimals = kLabDecimals);
std::string LchCode(TColor color, Decimals decimals = kLchDecimals);
std::string HwbCode(TColor color, Decimals decimals = kHwbDecimals);

// A number with at most the given decimals, trailing zeros and a lone
// minus sign of zero dropped: 0.10 is "0.1", -0.0001 with 2 decimals "0".
std::string DecimalText(double value, int decimals);

namespace codes {

std::optional<MappedColor> ReadOklch(std::string_view code);
std::optional<MappedColor> ReadOklab(std::string_view code);
std::optional<MappedColor> ReadLab(std::string_view code);
std::optional<MappedColor> ReadLch(std::string_view code);
std::optional<MappedColor> ReadHwb(std::string_view code);

} // namespace codes
} // namespace tintara
