/*
 * Cuts one picture of the whole desktop into a view for each screen. The scale comes from the
 * picture's size over the bounding box of the screens' logical geometries. Screens whose scaled
 * area matches their device size share the picture, while the others get a resampled copy of their
 * own.
 */
#include "toolkit/picker/cover/ScreenPicture.h"

#include <QGuiApplication>
#include <QScreen>

namespace tintara {
namespace {

QRect Scaled(QRect logical, QPoint origin, qreal kx, qreal ky)
{
    const QPointF from((logical.x() - origin.x()) * kx, (logical.y() - origin.y()) * ky);
    // Edges are rounded, not sizes, so neighbours meet without gap or overlap: at 1.5, an edge at
    // 1367 becomes 2051 for both.
    const QPointF to((logical.right() + 1 - origin.x()) * kx, (logical.bottom() + 1 - origin.y()) * ky);
    return QRect(QPoint(qRound(from.x()), qRound(from.y())), QPoint(qRound(to.x()) - 1, qRound(to.y()) - 1));
}

} // namespace

QSize DeviceSize(const QScreen* screen)
{
    const qreal ratio = screen->devicePixelRatio();
    return QSize(qRound(screen->geometry().width() * ratio), qRound(screen->geometry().height() * ratio));
}

std::vector<TScreenPicture> PicturesFromDesktop(const QImage& desktop)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (desktop.isNull() || screens.isEmpty())
        return {};
    const QImage picture = desktop.convertToFormat(QImage::Format_RGB32);
    QRect all;
    for (const QScreen* screen : screens)
        all |= screen->geometry();
    const qreal kx = qreal(picture.width()) / all.width();
    const qreal ky = qreal(picture.height()) / all.height();
    std::vector<TScreenPicture> pictures;
    QRegion shown;
    for (QScreen* screen : screens) {
        const QRect area = Scaled(screen->geometry(), all.topLeft(), kx, ky) & picture.rect();
        if (area.size() == DeviceSize(screen)) {
            // Shown stays empty until the loop has gathered the areas of all sharing screens.
            pictures.push_back({screen, picture, area, {}});
            shown |= area;
            continue;
        }
        // Another density than the screen's own: its part, one pixel per
        // device pixel, the nearest of the picture's pixels in each.
        QImage own = picture.copy(area).scaled(DeviceSize(screen), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Its own picture ends at the screen's edges, so the loupe hatches beyond them.
        pictures.push_back({screen, own, own.rect(), QRegion(own.rect())});
    }
    for (TScreenPicture& each : pictures) {
        if (each.Shown.isEmpty())
            each.Shown = shown;
        // With another ratio, Qt would scale the picture when drawing it.
        each.Picture.setDevicePixelRatio(1);
    }
    return pictures;
}

} // namespace tintara
