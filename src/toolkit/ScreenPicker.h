#pragma once

#include "base/types/TColor.h"

#include <functional>

namespace tintara {

// How taking a colour off the screen ended.
enum class TPickOutcome { Taken, Cancelled, Failed };

struct TPickResult {
    TPickOutcome Outcome = TPickOutcome::Failed;
    TColor Color = 0; // the colour taken; meaningful only when Taken
};

// Told once, from the event loop, when a pick ends.
using TPickDone = std::function<void(const TPickResult& result)>;

// The program's own picker for X11 sessions: shows the screens as they were
// when it started and lets the user take one device pixel. Calls done exactly
// once and never before it returns: Taken, Cancelled, or Failed when the
// screens cannot be read or the keyboard and pointer cannot be grabbed.
void StartScreenPicker(TPickDone done);

} // namespace tintara
