#pragma once

#include "toolkit/core/Events.h"

#include <QPixmap>
#include <QPushButton>

namespace tintara {

// A button with a glyph above its caption. The glyph's bottom-left pixel
// colour is transparent. Glyph and caption are centred together as one block
// with Spacing pixels between them; the caption breaks into lines at "\r".
// Space, Return and keypad Enter press the focused button. Its accessible
// name is its caption, or its hint when it has no caption.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // Loads the glyph; an "@2x.png" drawing beside it is used on screens
    // with more than one device pixel per pixel.
    void SetGlyph(const QString& fileName);
    // The glyph as drawn at the given device pixel ratio.
    QPixmap Glyph(qreal devicePixelRatio = 1.0) const;

    static constexpr int Spacing = 4;

    TNotifyEvent OnClick;

    // Where glyph and caption go inside the button, for drawing and tests.
    struct Layout {
        QRect glyph;
        QRect caption;
    };
    Layout ComputeLayout() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void UpdateAccessibleName();

    QString caption_;
    QPixmap glyph_;
    QString largeGlyphFile_;
    mutable QPixmap largeGlyph_; // loaded when first drawn on a HiDPI screen
};

// The picture with every pixel of its bottom-left pixel's colour made transparent.
QPixmap WithTransparentColor(const QImage& image);

} // namespace tintara
