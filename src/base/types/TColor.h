#pragma once

#include <cstdint>

namespace tintara {

// A colour as the toolkit stores it: bits 0-7 red, 8-15 green, 16-23 blue;
// bits 24-31 are zero for every colour the program keeps.
using TColor = std::uint32_t;

} // namespace tintara
