#pragma once

struct xcb_connection_t;

namespace tintara {

// Qt's connection to the X server, or null where Qt runs on another platform.
xcb_connection_t* X11Connection();

} // namespace tintara
