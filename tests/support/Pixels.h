#pragma once

// Pixel probes shared by the rendering tests. Areas are in device pixels.

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>

struct Rows {
    int first = -1;
    int last = -1;
};

// The first and last rows of area that hold a pixel other than background.
inline Rows InkRows(const QImage& image, QRect area, QRgb background)
{
    Rows rows;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.last = y;
                break;
            }
    return rows;
}

// The rows the text takes when drawn with nothing to clip it.
inline int InkHeight(const QFont& font, const QString& text, qreal devicePixelRatio)
{
    QImage image((QSizeF(200, 100) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, 60), text);
    painter.end();
    const Rows rows = InkRows(image, image.rect(), qRgb(255, 255, 255));
    return rows.last - rows.first + 1;
}

// The largest channel difference between a's pixels and the inverse of the
// pixels at the same place in b: 0 where a shows b in inverted colours.
inline int InversionError(const QImage& a, const QImage& b, QRect area)
{
    int error = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            error = std::max({error, std::abs(qRed(p) - (255 - qRed(q))), std::abs(qGreen(p) - (255 - qGreen(q))),
                              std::abs(qBlue(p) - (255 - qBlue(q)))});
        }
    return error;
}

// The mean channel difference between a and b over area: how much a change shows.
inline double MeanDifference(const QImage& a, const QImage& b, QRect area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * area.width() * area.height());
}

// A logical rectangle as the device pixels wholly inside it.
inline QRect DeviceInside(QRectF logical, qreal devicePixelRatio)
{
    const QRectF device(logical.topLeft() * devicePixelRatio, logical.size() * devicePixelRatio);
    const QPoint topLeft(int(std::ceil(device.left())), int(std::ceil(device.top())));
    const QPoint bottomRight(int(std::floor(device.right())) - 1, int(std::floor(device.bottom())) - 1);
    return QRect(topLeft, bottomRight);
}
