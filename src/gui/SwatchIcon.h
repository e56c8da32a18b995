#pragma once

#include "base/types/TColor.h"

#include <QIcon>

namespace tintara {

// A menu item's picture of a colour (最近の色 in the main window and in
// 色の情報): a square of it in a grey frame.
QIcon SwatchIcon(TColor color);

} // namespace tintara
