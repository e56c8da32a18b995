#pragma once

// The pieces 色の情報 is made of. Each row is one stop of the Tab key and
// one text for a screen reader, its words together ("白の背景 3.23 : 1 AA
// 通常の文字 不合格 ..."), whatever cells it shows them in.

#include "base/types/TColor.h"

#include <QAbstractButton>
#include <QFrame>

#include <vector>

class QHBoxLayout;
class QLabel;

namespace tintara {

// A line of texts: selectable cells side by side, read as one. Ctrl+C
// copies the whole line.
class TInfoRow : public QFrame {
    Q_OBJECT
public:
    explicit TInfoRow(const QString& name, QWidget* parent = nullptr);

    // A cell at the end of the row; minimumWidth lines cells up into columns.
    // A screen reader hears the spoken prefix before the cell's text (the
    // head of its column, which shows only above the row).
    QLabel* AddCell(const QString& name, const QString& text = {}, int minimumWidth = 0,
                    const QString& spokenPrefix = {});
    // Any other widget at the end of the row (a swatch, a button).
    void AddWidget(QWidget* widget);
    void AddStretch();

    void SetCell(QLabel* cell, const QString& text);
    // What a screen reader reads: the cells' texts, and an extra word for
    // what only shows as colour.
    QString Speech() const;
    void SetExtraSpeech(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateSpeech();

    QHBoxLayout* layout_;
    std::vector<QLabel*> cells_;
    std::vector<QString> prefixes_;
    QString extra_;
};

// A square of one colour, with its HTML code as tool tip.
class TColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit TColorSwatch(const QString& name, int size, QWidget* parent = nullptr);
    void SetColor(TColor color);
    TColor Color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = 0;
};

// A line of text drawn in one colour on another: how the pair reads.
class TSampleText : public QFrame {
    Q_OBJECT
public:
    explicit TSampleText(const QString& name, QWidget* parent = nullptr);
    void SetColors(TColor text, TColor ground);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor text_ = 0;
    TColor ground_ = 0xFFFFFF;
};

// A swatch to click: a shade, marked when it is the current colour.
class TShadeButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TShadeButton(const QString& name, QWidget* parent = nullptr);
    void SetShade(TColor color, int place, bool current);
    TColor Color() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = 0;
    bool current_ = false;
};

// The HTML code of a colour, #RRGGBB.
QString HtmlOf(TColor color);

// Screen readers see a row as one label with no children, and a shade as a
// button named after its colour.
void UseInfoRowAccessibility();

} // namespace tintara
