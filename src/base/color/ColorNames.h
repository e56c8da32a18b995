#pragma once

#include "base/color/ColorPackage.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tintara {

struct NamedColor {
    std::string_view name; // lower case
    TColor color;          // 0x00BBGGRR
};

// The 148 colour names of CSS (gray and grey both spelt), in alphabetical order.
std::span<const NamedColor> CssColorNames();

// The 16 standard colour constants of Delphi, clBlack to clWhite.
std::span<const NamedColor> DelphiColorNames();

// The VCL's four extended colours: clMoneyGreen, clSkyBlue, clCream and
// clMedGray.
std::span<const NamedColor> DelphiExtendedColorNames();

// The colour of a CSS name or Delphi constant (standard or extended), letter
// case ignored.
std::optional<TColor> ColorOfName(std::string_view name);

// The colour of a CSS name alone, letter case ignored.
std::optional<TColor> CssColorOfName(std::string_view name);

// The CSS names of exactly this colour, in table order (aqua and cyan share one).
std::vector<std::string_view> CssNamesOf(TColor color);

struct NearestName {
    std::string_view name;
    double distance = 0; // CIEDE2000
};

// The CSS name nearest to the colour by CIEDE2000 in CIELAB; of equally near
// names the first in the table.
NearestName NearestCssName(TColor color);

} // namespace tintara
