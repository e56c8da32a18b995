/*
 * Starts a pick from pictures read beforehand, and offers a blocking round trip to the server.
 */
#include "toolkit/picker/x11/X11Picker.h"

#include "toolkit/picker/cover/ScreenPickerSession.h"
#include "toolkit/picker/x11/ScreenCapture.h"
#include "toolkit/picker/x11/X11Connection.h"
#include "toolkit/picker/x11/X11Input.h"

#include <cstdlib>

#include <xcb/xcb.h>

namespace tintara {

void StartX11ScreenPicker(TPickDone done)
{
    // Every screen is read before any window covers one.
    TScreenPickerSession::Start(ReadScreens(), X11PickerInput(true), std::move(done));
}

void SyncWithX11Server()
{
    // The server handles a connection's requests in order, so the reply shows that the earlier
    // ones are done. The caller owns the reply, hence the free.
    if (xcb_connection_t* connection = X11Connection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace tintara
