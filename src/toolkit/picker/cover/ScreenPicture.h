#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <vector>

class QScreen;

namespace tintara {

// What one screen showed when the pick started, in device pixels. Screens
// side by side on one X screen share one picture of the whole root window,
// so that the loupe at a seam shows the neighbour's pixels; `Shown` is the
// part of the picture that lies on some screen (the rest is off-screen).
struct TScreenPicture {
    QScreen* Screen = nullptr;
    QImage Picture; // Format_RGB32, one pixel per device pixel
    QRect Area;     // this screen within Picture
    QRegion Shown;  // every screen's area within Picture
};

// A screen's size in device pixels, as its picture has it.
QSize DeviceSize(const QScreen* screen);

// The screens of the program's display in a picture of the whole desktop
// (the desktop portal's screenshot): each screen's part, found by the ratio
// of the picture's size to the desktop's logical size. Where that ratio is
// the screen's own device pixel ratio, the screens share the picture as it
// is; elsewhere a screen gets its part resampled to its device pixels. Empty
// when the picture is null or there is no screen.
std::vector<TScreenPicture> PicturesFromDesktop(const QImage& desktop);

} // namespace tintara
