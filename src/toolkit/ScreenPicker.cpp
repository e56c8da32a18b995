/*
 * Keeps no pointer because the session deletes itself after reporting.
 */
#include "toolkit/ScreenPicker.h"

#include "toolkit/ScreenPickerSession.h"

namespace tintara {

void StartScreenPicker(TPickDone done)
{
    TScreenPickerSession::Start(std::move(done));
}

} // namespace tintara
