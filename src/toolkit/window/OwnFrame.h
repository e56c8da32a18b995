#pragma once

class QWidget;

namespace tintara {

// Natively on Wayland most desktops (GNOME, weston) leave the window frame to
// the program, and Qt's own frame always has a maximise button and declares a
// size that leaves out its title bar and borders, so a fixed-size window could
// be maximised and said it was smaller than it is. There the window gets a
// frame of the program's own instead: a title bar with the window's icon and
// title, a minimise and a close button, no maximise button and no borders to
// drag, and a window menu (OwnWindowMenu.h). For Qt the window is then
// frameless, so the size it declares is the size it draws. Where the
// compositor draws frames itself (KDE's KWin: see WaylandDecorations.h), it
// keeps them, with its own window menu, and draws them for the fixed size
// without a maximise button; there, as off Wayland, this does nothing. Call
// before the window's size is fixed.
void UseOwnFrameOnWayland(QWidget* window);

// The same for a dialog: a title bar with its title, a close button and the
// window menu (移動 and 閉じる), and room made for it (a dialog whose controls
// are placed by position, at a fixed size, grows by the bar and its controls
// move down with it). Dialogs keep this bar on every Wayland desktop, also
// where the compositor draws frames: KWin's frame gives a dialog a minimise
// button, and a minimised modal dialog cannot be brought back on Wayland,
// where a program can neither restore nor activate a window, so the window it
// blocks would be stranded.
void UseOwnDialogFrameOnWayland(QWidget* dialog);

// With every window framed by the program or the compositor, Qt's own frames
// are switched off natively on Wayland, before the first window is shown:
// merely asking whether it could draw them makes Qt's Wayland plugin start
// OpenGL (EGL, the graphics driver and its shader compiler), which more than
// doubles the program's memory and start-up time. A QT_WAYLAND_DISABLE_WINDOWDECORATION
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

// The title bar's object name and that of its icon, which opens the window
// menu (OwnWindowMenu.h), for tests.
inline constexpr const char* kOwnTitleBarName = "OwnTitleBar";
inline constexpr const char* kOwnWindowMenuButtonName = "OwnWindowMenuButton";

} // namespace tintara
