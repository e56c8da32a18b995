/*
 * Paints an icon into a box of the given size at the widget's top-left corner, or nothing for a
 * null icon. Setting a picture schedules a repaint but does not resize the widget.
 */
#include "toolkit/controls/Image.h"

#include <QPainter>

namespace tintara {

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::SetPicture(const QIcon& picture, QSize size)
{
    picture_ = picture;
    size_ = size;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    picture_.paint(&painter, QRect(QPoint(0, 0), size_), Qt::AlignLeft | Qt::AlignTop);
}

} // namespace tintara
