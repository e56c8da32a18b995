#pragma once

#include <QPoint>

#include <optional>

class QWindow;

namespace tintara {

// The pointer in device pixels, as the display server has it. On X11 it is
// asked of and set on the server directly: Qt's own cursor position is in
// logical pixels, rounded, so at a scale of 2 it cannot name or reach an odd
// device pixel. Elsewhere these fall back to Qt's cursor, to the nearest
// logical pixel.

// Where the pointer is, relative to `window`'s top-left corner.
std::optional<QPoint> PointerIn(QWindow* window);

// Puts the pointer on the device pixel `at` of `window`.
void MovePointerTo(QWindow* window, QPoint at);

} // namespace tintara
