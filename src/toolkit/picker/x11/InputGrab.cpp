#include "toolkit/picker/x11/InputGrab.h"

#include "toolkit/picker/x11/X11Connection.h"

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace tintara {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

bool GrabKeyboard(xcb_connection_t* connection, xcb_window_t window)
{
    const auto cookie =
        xcb_grab_keyboard(connection, 1, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const std::unique_ptr<xcb_grab_keyboard_reply_t, FreeReply> reply(
        xcb_grab_keyboard_reply(connection, cookie, nullptr));
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

// Owner events on: over the program's own windows (one per screen) the
// pointer reports as usual, so each window sees the pointer on its screen.
bool GrabPointer(xcb_connection_t* connection, xcb_window_t window)
{
    constexpr uint16_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
    const auto cookie = xcb_grab_pointer(connection, 1, window, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                         XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    const std::unique_ptr<xcb_grab_pointer_reply_t, FreeReply> reply(
        xcb_grab_pointer_reply(connection, cookie, nullptr));
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

} // namespace

bool TInputGrab::Take()
{
    if (!window_)
        return false;
    if (xcb_connection_t* connection = X11Connection()) {
        const auto id = xcb_window_t(window_->winId());
        keyboard_ = keyboard_ || GrabKeyboard(connection, id);
        pointer_ = pointer_ || GrabPointer(connection, id);
    } else {
        keyboard_ = keyboard_ || window_->setKeyboardGrabEnabled(true);
        pointer_ = pointer_ || window_->setMouseGrabEnabled(true);
    }
    if (Held())
        return true;
    Release();
    return false;
}

void TInputGrab::Release()
{
    if (xcb_connection_t* connection = X11Connection()) {
        // Given back even when the window is gone: a grab outlives nothing
        // but its window, and an ungrab of nothing is harmless.
        if (pointer_)
            xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        if (keyboard_)
            xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    } else if (window_) {
        if (pointer_)
            window_->setMouseGrabEnabled(false);
        if (keyboard_)
            window_->setKeyboardGrabEnabled(false);
    }
    keyboard_ = false;
    pointer_ = false;
}

} // namespace tintara
