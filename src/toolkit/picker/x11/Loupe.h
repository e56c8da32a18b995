#pragma once

#include <QImage>
#include <QRect>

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

// Draws the loupe for the pixel `centre` of `image` (which is drawn 1:1 at
// the painter's origin), the painter working in device pixels.
void PaintLoupe(QPainter& painter, const TLoupeLayout& layout, const QImage& image, QPoint centre);

// The HTML code of a pixel, "#RRGGBB".
QString HtmlCode(QRgb pixel);

} // namespace tintara
