#include "toolkit/InputGrab.h"

namespace tintara {

bool TInputGrab::Take()
{
    if (!window_)
        return false;
    keyboard_ = keyboard_ || window_->setKeyboardGrabEnabled(true);
    pointer_ = pointer_ || window_->setMouseGrabEnabled(true);
    if (Held())
        return true;
    Release();
    return false;
}

void TInputGrab::Release()
{
    // A window that is gone took its grabs with it.
    if (window_) {
        if (pointer_)
            window_->setMouseGrabEnabled(false);
        if (keyboard_)
            window_->setKeyboardGrabEnabled(false);
    }
    keyboard_ = false;
    pointer_ = false;
}

} // namespace tintara
