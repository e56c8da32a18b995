#pragma once

namespace tintara {

// Whether the desktop portal answers Screenshot requests on this desktop
// through xdg-desktop-portal-wlr (wlroots desktops: sway and others), as the
// portal itself chooses its back end: the first of its .portal files, by
// name, that offers the Screenshot interface and names one of
// XDG_CURRENT_DESKTOP's desktops in UseIn (the files are in
// XDG_DESKTOP_PORTAL_DIR, else /usr/share/xdg-desktop-portal/portals).
// That back end's colour picker asks grim for one logical pixel and refuses
// the 2 x 2 device pixels it gets on an output scaled by 2 or more.
bool PortalBackEndIsWlr();

} // namespace tintara
