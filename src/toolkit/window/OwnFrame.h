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

// The same for a dialog: a title bar with its title and a close button, and
// room made for it (a dialog whose controls are placed by position, at a
// fixed size, grows by the bar and its controls move down with it).
void UseOwnDialogFrameOnWayland(QWidget* dialog);

// With every window framed by the program, Qt's own frames are switched off
// natively on Wayland, before the first window is shown: merely asking
// whether it could draw them makes Qt's Wayland plugin start OpenGL (EGL, the
// graphics driver and its shader compiler), which more than doubles the
// program's memory and start-up time. A QT_WAYLAND_DISABLE_WINDOWDECORATION
// of the user's is left as it is. Qt reads the variable once, at the first
// window; it is taken back then, so that programs started from this one do
// not inherit it.
class QtWaylandFramesOff {
public:
    QtWaylandFramesOff(); // once the application object exists
    ~QtWaylandFramesOff() { FirstWindowShown(); }
    QtWaylandFramesOff(const QtWaylandFramesOff&) = delete;
    QtWaylandFramesOff& operator=(const QtWaylandFramesOff&) = delete;

    void FirstWindowShown();

private:
    bool set_ = false;
};

// The title bar's object name, for tests.
inline constexpr const char* kOwnTitleBarName = "OwnTitleBar";

} // namespace tintara
