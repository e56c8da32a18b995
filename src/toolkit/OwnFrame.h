#pragma once

class QWidget;

namespace tintara {

// Natively on Wayland most desktops leave the window frame to the program,
// and Qt's own frame always has a maximise button and declares a size that
// leaves out its title bar and borders, so a fixed-size window could be
// maximised and said it was smaller than it is. There the window gets a frame
// of the program's own instead: a title bar with the window's icon and title,
// a minimise and a close button, no maximise button and no borders to drag.
// For Qt the window is then frameless, so the size it declares is the size it
// draws. Elsewhere this does nothing. Call before the window's size is fixed.
void UseOwnFrameOnWayland(QWidget* window);

// The title bar's object name, for tests.
inline constexpr const char* kOwnTitleBarName = "OwnTitleBar";

} // namespace tintara
