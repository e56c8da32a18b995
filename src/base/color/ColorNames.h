#pragma once

#include "base/color/ColorPackage.h"

#include <optional>
#include <span>
#include <string_view>

namespace tintara {

struct NamedColor {
    std::string_view name; // lower case
    TColor color;          // 0x00BBGGRR
};

// The 148 colour names of CSS (gray and grey both spelt), in alphabetical order.
std::span<const NamedColor> CssColorNames();

// The 16 standard colour constants of Delphi, clBlack to clWhite.
std::span<const NamedColor> DelphiColorNames();

// The colour of a CSS name or Delphi constant, letter case ignored.
std::optional<TColor> ColorOfName(std::string_view name);

} // namespace tintara
