#pragma once

#include "toolkit/picker/PickResult.h"

class QWidget;

namespace tintara {

// Whether the program runs in a Wayland session (WAYLAND_DISPLAY is set),
// whichever platform plugin Qt uses there: natively or through XWayland,
// only the desktop portal can read the screen.
bool InWaylandSession();

// Takes one colour off the screen for the window, once the program's popups
// have left the screen: in a Wayland session through the desktop portal's
// picker, or where that cannot pick, the program's own picker over the
// portal's screenshot; elsewhere the program's own picker over the X
// screens. done is called once, from the event loop and never before this
// returns, and runs under RunReportingErrors; when the window is destroyed
// first, it is never called. Without a window (tinra-pick) it always is.
void StartScreenColorPick(QWidget* window, TPickDone done);

} // namespace tintara
