#pragma once

#include <QPalette>

namespace tintara {

// The Fusion style's dark colours: the colours Qt's GTK 3 theme gives the
// window on a dark desktop.
QPalette DarkFusionPalette();

} // namespace tintara
