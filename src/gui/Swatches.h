#pragma once

#include "base/color/ColorPackage.h"

#include <QRect>

namespace tintara {

// The 48 preset swatches, numbered 1 to 48 column by column, top to bottom,
// in a grid of 8 columns and 6 rows.
inline constexpr int kSwatchColumns = 8;
inline constexpr int kSwatchRows = 6;

TColor SwatchColor(int number);
QRect SwatchBounds(int number);

} // namespace tintara
