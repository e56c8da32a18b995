/*
 * Implements a push button that leaves only its bevel to the style and draws glyph and caption
 * itself. Glyphs come from a shared pixmap cache, with a larger drawing loaded lazily for dense
 * screens. Layout is computed afresh for each paint from the normal glyph and the current font.
 * Enter keys are translated to Space before the base class sees them.
 */
#include "toolkit/controls/BitBtn.h"

#include "toolkit/core/Pictures.h"
#include "toolkit/core/TextPlacement.h"

#include <QBitmap>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tintara {

QPixmap WithTransparentColor(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The colour is read before the loop, since the loop overwrites this very pixel. The
    // comparison includes alpha, so only exact matches are cleared.
    const QRgb transparent = argb.pixel(0, argb.height() - 1);
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(argb);
}

namespace {

QString HiDpiVariant(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.png");
}

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter is handed on as Space, so that it presses the button exactly as Space
// does: down while held, a click when released, auto-repeat ignored.
QKeyEvent AsSpace(const QKeyEvent* event)
{
    // Keypad Enter carries the keypad modifier, which a plain Space wouldn't have.
    return QKeyEvent(event->type(), Qt::Key_Space, event->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
                     event->isAutoRepeat(), ushort(event->count()));
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { Fire(OnClick, this); });
}

void TBitBtn::SetCaption(const QString& caption)
{
    caption_ = caption;
    UpdateAccessibleName();
    update();
}

void TBitBtn::UpdateAccessibleName()
{
    // simplified() turns the line breaks into single blanks, so a caption on two lines is read as
    // one phrase.
    const QString caption = WithLineBreaks(caption_).simplified();
    setAccessibleName(caption.isEmpty() ? toolTip() : caption);
}

bool TBitBtn::event(QEvent* event)
{
    // The accessible name may come from the tool tip, so it has to follow changes to it.
    if (event->type() == QEvent::ToolTipChange)
        UpdateAccessibleName();
    return QPushButton::event(event);
}

void TBitBtn::keyPressEvent(QKeyEvent* event)
{
    if (!IsEnter(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    QKeyEvent space = AsSpace(event);
    QPushButton::keyPressEvent(&space);
    // The base class judged the copy, so its answer is carried back to the real event; otherwise
    // Qt couldn't tell whether to offer the key to the parent.
    event->setAccepted(space.isAccepted());
}

void TBitBtn::keyReleaseEvent(QKeyEvent* event)
{
    if (!IsEnter(event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    QKeyEvent space = AsSpace(event);
    QPushButton::keyReleaseEvent(&space);
    event->setAccepted(space.isAccepted());
}

// The copy buttons share one glyph: decode each picture once.
static QPixmap SharedGlyph(const QString& fileName)
{
    const QString key = QStringLiteral("tintara-glyph:") + fileName;
    QPixmap glyph;
    // The cache may drop entries at any time; the picture is then simply decoded again.
    if (!QPixmapCache::find(key, &glyph)) {
        glyph = WithTransparentColor(ReadPicture(fileName));
        QPixmapCache::insert(key, glyph);
    }
    return glyph;
}

void TBitBtn::SetGlyph(const QString& fileName)
{
    glyph_ = SharedGlyph(fileName);
    largeGlyphFile_ = HiDpiVariant(fileName);
    // Clearing this makes Glyph() load the new file's large drawing instead of keeping the old
    // one.
    largeGlyph_ = QPixmap();
    update();
}

QPixmap TBitBtn::Glyph(qreal devicePixelRatio) const
{
    if (devicePixelRatio <= 1.0)
        return glyph_;
    if (largeGlyph_.isNull() && QFileInfo::exists(largeGlyphFile_)) {
        largeGlyph_ = ReadPixmap(largeGlyphFile_);
        // At ratio 2 a 32 by 32 drawing takes up 16 by 16 on the button, matching a 16 by 16
        // normal glyph.
        largeGlyph_.setDevicePixelRatio(2.0);
    }
    // Without a usable large drawing the normal glyph stands in.
    return largeGlyph_.isNull() ? glyph_ : largeGlyph_;
}

TBitBtn::Layout TBitBtn::ComputeLayout() const
{
    const QSize glyphSize = glyph_.isNull() ? QSize(0, 0) : glyph_.deviceIndependentSize().toSize();
    const QString text = WithLineBreaks(caption_);
    const QSize textSize =
        caption_.isEmpty() ? QSize(0, 0) : fontMetrics().boundingRect(QRect(), Qt::AlignHCenter, text).size();
    // Spacing only separates two things: with no caption or no glyph there is none.
    const int spacing = glyphSize.isEmpty() || textSize.isEmpty() ? 0 : Spacing;
    // In a button 100 by 60, a 16 by 16 glyph and a 40 by 14 caption make a block 34 high. It
    // starts at y 13, with the glyph at (42, 13) and the caption at (30, 33).
    const int blockHeight = glyphSize.height() + spacing + textSize.height();
    const int top = (height() - blockHeight) / 2;
    Layout layout;
    layout.glyph = QRect(QPoint((width() - glyphSize.width()) / 2, top), glyphSize);
    layout.caption = QRect(QPoint((width() - textSize.width()) / 2, top + glyphSize.height() + spacing), textSize);
    return layout;
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style has only the button's own surface to draw.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const Layout layout = ComputeLayout();
    // Glyph and caption move together by one pixel while the button is held down.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    if (!glyph_.isNull())
        painter.drawPixmap(layout.glyph.topLeft() + shift, Glyph(devicePixelRatioF()));
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(layout.caption.translated(shift), Qt::AlignHCenter | Qt::AlignTop, WithLineBreaks(caption_));
    }
}

} // namespace tintara
