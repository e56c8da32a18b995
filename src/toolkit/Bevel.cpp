/*
 * Draws a 3-D frame as nested one-pixel rings and returns what is left inside them.
 */
#include "Bevel.h"

#include <QPainter>

namespace tintara {

QRect DrawBevel(QPainter& painter, QRect rect, TBevelCut cut, int width)
{
    if (cut == bvNone)
        return rect;
    const QColor shadow = ToQColor(clBtnShadow);
    const QColor highlight = ToQColor(clBtnHighlight);
    const QColor top = cut == bvLowered ? shadow : highlight;
    const QColor bottom = cut == bvLowered ? highlight : shadow;
    // Stops early once the rect is used up: a 3 by 3 rect with width 5 gets two rings, since the
    // second leaves a negative size. A width of 0 returns rect unchanged.
    for (int ring = 0; ring < width && rect.width() > 0 && rect.height() > 0; ++ring) {
        const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
        painter.fillRect(QRect(QPoint(l, t), QPoint(l, b - 1)), top);
        painter.fillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), top);
        painter.fillRect(QRect(QPoint(r, t), QPoint(r, b)), bottom);
        painter.fillRect(QRect(QPoint(l, b), QPoint(r, b)), bottom);
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

} // namespace tintara
