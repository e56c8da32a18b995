#include "AppIcon.h"

#include "IconResource.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace tintara {

namespace {
constexpr std::uint16_t kJapanese = 0x0411;
} // namespace

QIcon LoadMainIcon(const QString& programFile)
{
    const std::optional<IconImage> icon =
        LoadIconGroupImage(QFile::encodeName(programFile).toStdString(), u"MAINICON", kJapanese);
    if (!icon || icon->width <= 0 || icon->height <= 0)
        return {};
    // The pixels are 0xAARRGGBB, not premultiplied: exactly QImage's ARGB32.
    const QImage image(reinterpret_cast<const uchar*>(icon->argb.data()), icon->width, icon->height,
                       icon->width * 4, QImage::Format_ARGB32);
    QIcon result(QPixmap::fromImage(image.copy()));
    // Larger screens get the same drawing rendered at their size, not the
    // 32-pixel picture blown up.
    for (int size : {64, 128, 256})
        result.addFile(QStringLiteral(":/pictures/tintara-%1.png").arg(size), QSize(size, size));
    return result;
}

} // namespace tintara
