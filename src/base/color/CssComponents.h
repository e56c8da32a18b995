#pragma once

// The inside of the colour functions CSS Color 4 added (oklch(), oklab(),
// lab(), lch(), hwb()): three components separated by blanks, each a
// number, a percentage, an angle or "none", then an optional "/ alpha" and
// ")". Internal to the colour model.

#include <array>
#include <optional>
#include <string_view>

namespace tintara::codes {

struct CssComponent {
    enum class Kind { Number, Percentage, Angle, None };
    Kind kind = Kind::None;
    double value = 0; // an angle in degrees; a percentage as written (50% is 50)
};

// The three components of name(...), letter case ignored in the name, the
// units and "none". Commas are refused (these functions have no comma
// form), and so is any alpha but a fully opaque one (1 or 100%, however
// written): the program keeps no transparency.
std::optional<std::array<CssComponent, 3>> ReadCssComponents(std::string_view code, std::string_view lowerName);

} // namespace tintara::codes
