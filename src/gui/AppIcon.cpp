/*
 * Reads the program's icon from its own resources and wraps it in a QIcon that chooses a source
 * picture by the size asked for. A request goes from pixmap to SourceFor, which gives the main
 * icon or, through Drawing, a larger cached picture; the result is scaled where the sizes differ.
 * Painting takes the same path after turning its size into device pixels.
 */
#include "gui/AppIcon.h"

#include "base/version/resources/IconResource.h"
#include "toolkit/core/Pictures.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <map>

namespace tintara {
namespace {

constexpr std::uint16_t kJapanese = 0x0411;
// Must stay in ascending order, because SourceFor takes the first one that is large enough.
constexpr int kLargerDrawings[] = {64, 128, 256};

// MAINICON itself for its own size and below; for larger sizes the same
// drawing rendered at that size, loaded only when a larger size is asked for
// (start-up never asks: the program's windows show the icon at 32 pixels).
class MainIconEngine : public QIconEngine {
public:
    explicit MainIconEngine(QPixmap mainIcon) : mainIcon_(std::move(mainIcon)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QPixmap& source = SourceFor(qMax(size.width(), size.height()));
        if (source.size() == size)
            return source;
        return source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // On a device with ratio 1.5, a 32 by 32 rectangle asks for 48 by 48 pixels; setting the
        // ratio on the image makes those cover 32 logical units again.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), image);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes{mainIcon_.size()};
        for (int size : kLargerDrawings)
            sizes << QSize(size, size);
        return sizes;
    }

    QIconEngine* clone() const override { return new MainIconEngine(*this); }

private:
    const QPixmap& SourceFor(int extent)
    {
        // With a 32-pixel main icon, 48 takes the 64 drawing scaled down and 300 takes the 256 one
        // scaled up.
        if (extent <= mainIcon_.width())
            return mainIcon_;
        for (int size : kLargerDrawings)
            if (extent <= size)
                return Drawing(size);
        return Drawing(kLargerDrawings[std::size(kLargerDrawings) - 1]);
    }

    const QPixmap& Drawing(int size)
    {
        // References into a std::map survive later insertions, so the result can be returned by
        // reference. A picture that fails to load stays null: the main icon stands in and the next
        // request tries again.
        QPixmap& drawing = drawings_[size];
        if (drawing.isNull())
            drawing = ReadPixmap(QStringLiteral(":/pictures/tintara-%1.png").arg(size));
        return drawing.isNull() ? mainIcon_ : drawing;
    }

    QPixmap mainIcon_;
    std::map<int, QPixmap> drawings_;
};

} // namespace

QIcon LoadMainIcon(const QString& programFile)
{
    const std::optional<IconImage> icon =
        LoadIconGroupImage(QFile::encodeName(programFile).toStdString(), u"MAINICON", kJapanese);
    if (!icon || icon->width <= 0 || icon->height <= 0)
        return {};
    // The pixels are 0xAARRGGBB, not premultiplied: exactly QImage's ARGB32.
    const QImage image(reinterpret_cast<const uchar*>(icon->argb.data()), icon->width, icon->height,
                       qsizetype{icon->width} * 4, QImage::Format_ARGB32);
    // The QImage above only borrows the pixels held by icon, so copy gives it memory of its own.
    // QIcon takes ownership of the engine.
    return QIcon(new MainIconEngine(QPixmap::fromImage(image.copy())));
}

} // namespace tintara
