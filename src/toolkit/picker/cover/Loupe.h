#pragma once

#include "toolkit/picker/cover/ScreenPicture.h"

#include <QImage>
#include <QRect>

#include <optional>

class QPainter;

namespace tintara {

// Where the loupe and its parts lie, in device pixels of one screen.
struct TLoupeLayout {
    QRect Frame;  // the whole loupe, frame included
    QRect Grid;   // the magnified pixels
    QRect Label;  // the strip with the centre pixel's HTML code
    int Cell = 0; // device pixels per magnified pixel
    int Ring = 0; // width of each of the frame's two rings
};

// How many screen pixels the loupe shows across and down (odd, so one is the
// centre).
inline constexpr int kLoupePixels = 11;

// Places the loupe beside the pixel `centre` on a screen of `screen` device
// pixels at `ratio` device pixels per logical one: below and to the right of
// the pointer, turned to the other side where that edge of the screen would
// cut it, so that it is always whole.
TLoupeLayout PlaceLoupe(QPoint centre, QSize screen, qreal ratio);

// The magnified cell of the screen pixel `centre` + (dx, dy), dx and dy
// from -kLoupePixels / 2 to kLoupePixels / 2.
QRect LoupeCell(const TLoupeLayout& layout, int dx, int dy);

// The pixel a cell shows: the picture's pixel `centre` + (dx, dy) of the
// screen (centre counted from the screen's top-left corner), also where that
// lies on a neighbouring screen of the same picture; none off every screen,
// where the cell is hatched.
std::optional<QRgb> LoupePixel(const TScreenPicture& view, QPoint centre, int dx, int dy);

// Draws the loupe for the pixel `centre` of the screen, the painter working
// in device pixels of the screen.
void PaintLoupe(QPainter& painter, const TLoupeLayout& layout, const TScreenPicture& view, QPoint centre);

// The HTML code of a pixel, "#RRGGBB".
QString HtmlCode(QRgb pixel);

} // namespace tintara
