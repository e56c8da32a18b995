/*
 * Lays out and paints the magnifier beside the picked pixel, and reads the pixels it shows.
 * PlaceLoupe turns the centre, screen size and ratio into a TLoupeLayout, and PaintLoupe later
 * draws from that layout without measuring again. LoupeCell and LoupePixel take the same (dx, dy)
 * offsets, which ties each magnified square to its source pixel. Nothing is kept between calls.
 */
#include "toolkit/picker/cover/Loupe.h"

#include <QPainter>

#include <algorithm>

namespace tintara {
namespace {

// Sizes in logical pixels; the loupe scales with the screen like any text.
constexpr int kCellSize = 9;
constexpr int kLabelHeight = 20;
constexpr int kFontSize = 12;
constexpr int kGap = 20; // from the pointer, so the cross-hair stays clear

int Device(int logical, qreal ratio)
{
    // At least 1, so a ratio below 1 cannot round a ring or cell away to nothing.
    return std::max(1, qRound(logical * ratio));
}

// Where a box of `length` goes along one axis: after the pointer with a gap,
// or before it when the screen ends first; pinned inside a screen too small
// for either.
int PlaceAlong(int pointer, int gap, int length, int screen)
{
    // With gap 20, length 103 and screen 1920, pointer 1000 gives start 1021. Pointer 1850 would
    // end at 1974, so the box goes before it, at 1727.
    int start = pointer + 1 + gap;
    if (start + length > screen)
        start = pointer - gap - length;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a box
    // longer than the screen starts at 0.
    return std::clamp(start, 0, std::max(0, screen - length));
}

constexpr int kHalf = kLoupePixels / 2;

// Off the screens: black stripes on white, which no flat colour resembles.
void PaintOffScreen(QPainter& painter, QRect cell)
{
    painter.fillRect(cell, Qt::white);
    painter.fillRect(cell, QBrush(Qt::black, Qt::BDiagPattern));
}

void PaintCells(QPainter& painter, const TLoupeLayout& layout, const TScreenPicture& view, QPoint centre)
{
    for (int dy = -kHalf; dy <= kHalf; ++dy) {
        for (int dx = -kHalf; dx <= kHalf; ++dx) {
            const QRect cell = LoupeCell(layout, dx, dy);
            if (const std::optional<QRgb> pixel = LoupePixel(view, centre, dx, dy))
                painter.fillRect(cell, QColor(*pixel));
            else
                PaintOffScreen(painter, cell);
        }
    }
}

void PaintGridLines(QPainter& painter, const TLoupeLayout& layout)
{
    painter.setPen(QColor(0, 0, 0, 64));
    const QRect grid = layout.Grid;
    // Starts at 1 because the grid's outer edge already borders the frame's rings.
    for (int i = 1; i < kLoupePixels; ++i) {
        const int x = grid.left() + i * layout.Cell;
        const int y = grid.top() + i * layout.Cell;
        painter.drawLine(x, grid.top(), x, grid.bottom());
        painter.drawLine(grid.left(), y, grid.right(), y);
    }
}

// A black and a white ring, so the frame shows on any colour.
void PaintRings(QPainter& painter, QRect outer, int width)
{
    painter.setPen(Qt::NoPen);
    const QRect inner = outer.adjusted(width, width, -width, -width);
    const QRect innermost = inner.adjusted(width, width, -width, -width);
    // Only the two bands are filled, so whatever lies inside them stays visible; the mark round
    // the centre cell depends on this.
    QRegion black = QRegion(outer).subtracted(inner);
    QRegion white = QRegion(inner).subtracted(innermost);
    for (const QRect& r : black)
        painter.fillRect(r, Qt::black);
    for (const QRect& r : white)
        painter.fillRect(r, Qt::white);
}

void PaintLabel(QPainter& painter, const TLoupeLayout& layout, QRgb pixel)
{
    painter.fillRect(layout.Label, QColor(32, 32, 32));
    // A label 20 high gives margin 4 and a swatch of 12, and the text area then starts 20 from the
    // left.
    const int margin = std::max(1, layout.Label.height() / 5);
    const int swatch = layout.Label.height() - 2 * margin;
    const QRect chip(layout.Label.left() + margin, layout.Label.top() + margin, swatch, swatch);
    painter.fillRect(chip, QColor(pixel));
    QFont font = painter.font();
    font.setPixelSize(std::max(6, layout.Label.height() * kFontSize / kLabelHeight));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect text = layout.Label.adjusted(swatch + 2 * margin, 0, 0, 0);
    painter.drawText(text, Qt::AlignCenter, HtmlCode(pixel));
}

} // namespace

TLoupeLayout PlaceLoupe(QPoint centre, QSize screen, qreal ratio)
{
    TLoupeLayout layout;
    // The cell is rounded before it is multiplied, so the grid is a whole number of equal cells:
    // at ratio 1.25 a cell is 11 and the grid 121.
    layout.Cell = Device(kCellSize, ratio);
    const int ring = Device(1, ratio);
    layout.Ring = ring;
    const int grid = layout.Cell * kLoupePixels;
    const int label = Device(kLabelHeight, ratio);
    // Four rings: a black and a white one on each of two opposite sides.
    const QSize size(grid + 4 * ring, grid + label + 4 * ring);
    const int gap = Device(kGap, ratio);
    const QPoint topLeft(PlaceAlong(centre.x(), gap, size.width(), screen.width()),
                         PlaceAlong(centre.y(), gap, size.height(), screen.height()));
    layout.Frame = QRect(topLeft, size);
    layout.Grid = QRect(topLeft + QPoint(2 * ring, 2 * ring), QSize(grid, grid));
    // QRect::bottom() is the last row inside the grid, so one more puts the label directly below
    // it.
    layout.Label = QRect(layout.Grid.left(), layout.Grid.bottom() + 1, grid, label);
    return layout;
}

QRect LoupeCell(const TLoupeLayout& layout, int dx, int dy)
{
    // Offsets run from -5 to 5, so with 9-pixel cells dx = -5 starts at the grid's left edge and
    // dx = 0 starts 45 further right.
    return QRect(layout.Grid.topLeft() + QPoint((dx + kHalf) * layout.Cell, (dy + kHalf) * layout.Cell),
                 QSize(layout.Cell, layout.Cell));
}

std::optional<QRgb> LoupePixel(const TScreenPicture& view, QPoint centre, int dx, int dy)
{
    const QPoint at = view.Area.topLeft() + centre + QPoint(dx, dy);
    // A point can be inside the picture and yet on no screen, for example beside a shorter screen,
    // so both tests are needed.
    if (!view.Picture.valid(at) || !view.Shown.contains(at))
        return std::nullopt;
    return view.Picture.pixel(at);
}

void PaintLoupe(QPainter& painter, const TLoupeLayout& layout, const TScreenPicture& view, QPoint centre)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int ring = layout.Ring;
    PaintRings(painter, layout.Frame, ring);
    PaintCells(painter, layout, view, centre);
    PaintGridLines(painter, layout);
    // Drawn after the grid lines so they do not cross it. Widened by one ring, the black band lies
    // just outside the centre cell and the white one just inside its edge.
    PaintRings(painter, LoupeCell(layout, 0, 0).adjusted(-ring, -ring, ring, ring), ring);
    PaintLabel(painter, layout, LoupePixel(view, centre, 0, 0).value_or(qRgb(0, 0, 0)));
    painter.restore();
}

QString HtmlCode(QRgb pixel)
{
    // Each channel is padded to two digits, so (10, 200, 0) gives "#0AC800"; alpha is dropped.
    return QStringLiteral("#%1%2%3")
        .arg(qRed(pixel), 2, 16, QLatin1Char('0'))
        .arg(qGreen(pixel), 2, 16, QLatin1Char('0'))
        .arg(qBlue(pixel), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace tintara
