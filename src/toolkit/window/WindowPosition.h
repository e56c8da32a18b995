#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

namespace tintara {

// Where a frame of the given size goes so that its centre is the area's
// centre, in whole pixels (an odd pixel is left below and to the right).
QPoint CentredFrameTopLeft(const QRect& area, const QSize& frame);

// Centres the window's frame, title bar included, over `area` when the window
// is first shown. The window manager frames a window only once it is mapped:
// until then the frame is reckoned with `margins` (none when not given), and
// the window is placed again with its true frame when it is first exposed.
void CentreFrameOnFirstShow(QWidget* window, std::function<QRect()> area, std::function<QMargins()> margins = {});

// The frame's margins around the window's client area, as far as known.
QMargins FrameMargins(const QWidget* window);

// A modal window cannot strand the window it blocks: when the user activates
// `owner` while a modal window is open (minimised, or hidden behind), the
// modal window is restored, raised and activated. On X11 a click on `owner`
// does the same, as some window managers do not activate a blocked window.
void KeepModalWindowsReachable(QWidget* owner);

} // namespace tintara
