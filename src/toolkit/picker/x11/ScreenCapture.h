#pragma once

#include "toolkit/picker/cover/ScreenPicture.h"

#include <vector>

namespace tintara {

// What every screen shows now, one picture pixel per device pixel. Each X
// screen is read once, from its own root window, and its monitors share
// that picture. On X11 the server writes the pixels straight into shared
// memory, which the picture then owns (a 3840x2160 screen is 32 MB, read in
// one copy instead of three); where the server cannot share memory (a remote
// display), or elsewhere, Qt reads each screen. Empty when a screen cannot be
// read.
std::vector<TScreenPicture> ReadScreens();

} // namespace tintara
