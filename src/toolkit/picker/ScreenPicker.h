#pragma once

#include "toolkit/picker/PickResult.h"

class QWidget;

namespace tintara {

// Whether the program runs in a Wayland session (WAYLAND_DISPLAY is set),
// whichever platform plugin Qt uses there: natively or through XWayland,
// only the desktop portal can read the screen.
bool InWaylandSession();

// Takes one colour off the screen for the window: through the desktop portal
// in a Wayland session, with the program's own picker elsewhere. done is
// called once, from the event loop and never before this returns, and runs
// under RunReportingErrors; when the window is destroyed first, it is never
// called.
void StartScreenColorPick(QWidget* window, TPickDone done);

} // namespace tintara
