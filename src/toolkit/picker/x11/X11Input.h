#pragma once

#include "toolkit/picker/cover/PickerInput.h"

#include <memory>

namespace tintara {

// The devices as the X server has them: the pointer asked of and moved on
// the server to the device pixel. With `hold`, the keyboard and pointer are
// grabbed for the picker's windows (the program's own picker on X11);
// without, the windows are managed full-screen windows (a desktop's
// screenshot shown through XWayland, where a grab reaches no other program).
std::unique_ptr<TPickerInput> X11PickerInput(bool hold);

} // namespace tintara
