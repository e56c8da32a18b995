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

} // namespace tintara
