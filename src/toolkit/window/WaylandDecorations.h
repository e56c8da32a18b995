#pragma once

namespace tintara {

// Whether the Wayland compositor draws the windows' frames itself when asked
// (it offers the xdg-decoration protocol, as KDE's KWin and wlroots desktops
// do; GNOME and weston leave the frame to the program). Asked once, on a
// connection of its own; false off Wayland or where the compositor cannot be
// asked without taking Qt's connection (a socket handed over in
// WAYLAND_SOCKET).
bool CompositorDecoratesWindows();

} // namespace tintara
