/*
 * Paints a small square icon filled with one colour.
 */
#include "gui/SwatchIcon.h"

#include "toolkit/core/Colors.h"

#include <QPainter>
#include <QPixmap>

namespace tintara {
namespace {

constexpr int kSwatchIconSize = 16;

} // namespace

QIcon SwatchIcon(TColor color)
{
    QPixmap pixmap(kSwatchIconSize, kSwatchIconSize);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(QColor(Qt::darkGray));
    // A one-pixel pen covers one pixel more than the given size, so 15 reaches the last column and
    // row of 16.
    painter.drawRect(0, 0, kSwatchIconSize - 1, kSwatchIconSize - 1);
    return QIcon(pixmap);
}

} // namespace tintara
