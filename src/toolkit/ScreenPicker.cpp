#include "toolkit/ScreenPicker.h"

#include <QTimer>

namespace tintara {

// No picker yet: every pick fails, later, from the event loop.
void StartScreenPicker(TPickDone done)
{
    QTimer::singleShot(0, [done = std::move(done)] { done(TPickResult{TPickOutcome::Failed, 0}); });
}

} // namespace tintara
