#pragma once

#include <QImage>

class QScreen;

namespace tintara {

// What `screen` shows now, one image pixel per device pixel, in
// Format_RGB32 with a device pixel ratio of 1; a null image when the screen
// cannot be read. On X11 the server writes the pixels straight into shared
// memory, which the image then owns (a 3840x2160 screen is 32 MB, read in
// one copy instead of three); elsewhere, or when the server cannot share
// memory (a remote display), Qt reads it.
QImage ReadScreen(QScreen* screen);

} // namespace tintara
