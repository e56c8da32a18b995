#pragma once

#include <functional>

class QObject;

namespace tintara {

// Takes every popup of the program off the screen (menus, tool tips) and
// calls `then` once, from the event loop, when the screen has been repainted
// without them: the program's own windows repainted and, on X11, the server
// done with it all. Other programs' windows that a popup covered, and the
// compositor, get a moment to repaint too (a menu whose item started the pick
// has already been hidden by Qt, so that moment is always given). Not called
// when context is destroyed first (a null context never is).
void WhenPopupsGone(QObject* context, std::function<void()> then);

} // namespace tintara
