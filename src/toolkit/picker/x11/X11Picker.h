#pragma once

#include "toolkit/picker/PickResult.h"

namespace tintara {

// The program's own picker for X11 sessions: shows the screens as they were
// when it started and lets the user take one device pixel. Calls done exactly
// once and never before it returns: Taken, Cancelled, or Failed when the
// screens cannot be read or the keyboard and pointer cannot be grabbed.
void StartX11ScreenPicker(TPickDone done);

// Waits until the X server has done everything asked of it so far (a round
// trip), where Qt runs on X11: so that a window just hidden is gone from the
// screen before the screen is read.
void SyncWithX11Server();

} // namespace tintara
