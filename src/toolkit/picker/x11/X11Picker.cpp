#include "toolkit/picker/x11/X11Picker.h"

#include "toolkit/picker/x11/ScreenPickerSession.h"

namespace tintara {

void StartX11ScreenPicker(TPickDone done)
{
    TScreenPickerSession::Start(std::move(done));
}

} // namespace tintara
