#pragma once

#include "Colors.h"

#include <QRect>

class QPainter;

namespace tintara {

enum TBevelCut { bvNone, bvLowered, bvRaised };

// Draws a 3-D frame of the given width inside rect and returns the rect left
// inside it. Each ring draws its top and left edges in the top colour and its
// bottom and right edges (with the top-right and bottom-left corner pixels)
// in the bottom colour.
QRect DrawBevel(QPainter& painter, QRect rect, TBevelCut cut, int width);

} // namespace tintara
