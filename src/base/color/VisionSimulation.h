#pragma once

// How a colour looks to people with a colour-vision deficiency: the
// dichromacies as Machado, Oliveira and Fernandes (2009) model them at
// severity 1.0, applied to linear-light sRGB, and achromatopsia as the
// colour's luminance alone.

#include "base/types/TColor.h"

#include <array>

namespace tintara {

enum class Vision { Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

constexpr std::array<Vision, 4> kVisions = {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia,
                                            Vision::Achromatopsia};

TColor SimulatedColor(TColor color, Vision vision);

} // namespace tintara
