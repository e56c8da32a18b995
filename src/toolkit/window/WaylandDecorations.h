#pragma once

namespace tintara {

// Whether the Wayland compositor draws the windows' frames itself, with
// minimise and close buttons and a window menu: it offers the xdg-decoration
// protocol and is KDE's KWin. GNOME and weston leave the frame to the
// program; sway draws frames when asked, but with neither buttons nor a
// menu, so it is left to draw none, as before. Asked once, on a connection of
// its own; false off Wayland or where the compositor cannot be asked without
// taking Qt's connection (a socket handed over in WAYLAND_SOCKET).
bool CompositorDecoratesWindows();

} // namespace tintara
