/*
 * Draws 3-D edges from a shadow and a highlight colour, either as nested rings inside any
 * painter's rect or as a widget showing an etched frame or line.
 */
#include "toolkit/controls/Bevel.h"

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
    // Each ring shrinks the rect by one pixel per side, so width 2 turns 10 by 10 into 6 by 6. The
    // loop stops early when no room is left.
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

namespace tintara {

TBevel::TBevel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Clicks pass through to whatever lies beneath the frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape shape)
{
    shape_ = shape;
    update();
}

// The shadow line stands one pixel above and left of the highlight line, so
// the frame looks cut into the face.
void TBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor shadow = ToQColor(clBtnShadow);
    const QColor highlight = ToQColor(clBtnHighlight);
    const int w = width(), h = height();
    if (shape_ == bsBottomLine) {
        painter.fillRect(0, h - 2, w, 1, shadow);
        painter.fillRect(0, h - 1, w, 1, highlight);
        return;
    }
    painter.setPen(highlight);
    // drawRect covers one pixel more than the size given: at a width of 20 the highlight spans
    // columns 1 to 19 and the shadow 0 to 18. The shadow comes second and wins where they cross.
    painter.drawRect(1, 1, w - 2, h - 2);
    painter.setPen(shadow);
    painter.drawRect(0, 0, w - 2, h - 2);
}

} // namespace tintara
