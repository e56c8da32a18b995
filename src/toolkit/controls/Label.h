#pragma once

#include "toolkit/controls/ClickTracker.h"
#include "toolkit/controls/Fonts.h"
#include "toolkit/core/Events.h"
#include "toolkit/core/TextPlacement.h"

#include <QWidget>

namespace tintara {

enum TAlign { alNone, alLeft, alRight };

// A label: text on an opaque background. A single "&" in the caption is not
// drawn and underlines the next character; "&&" draws one "&". A screen
// reader hears the text as shown.
class TLabel : public QWidget {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // The background colour; by default the parent's face colour.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    TAlignment Alignment() const { return placement_.alignment; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return placement_.layout; }
    void SetLayout(TTextLayout layout);
    void SetWordWrap(bool multiLine);

    // With AutoSize on the label takes the size of its caption in its font;
    // an empty caption is measured as one space.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // The tool tip: the label shows its Hint while ShowHint is on; without
    // a hint of its own the nearest parent's hint shows.
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);

    // Docks the label to the left or right edge of its parent's face, at the
    // face's full height, keeping its width.
    void SetAlign(TAlign align);

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    // The toolkit's notifications; a subclass may replace them.
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void Click();

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void AdjustSize();
    void UpdateToolTip();

    QString caption_;
    QString hint_;
    bool showHint_ = false;
    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    TextPlacement placement_;
    bool autoSize_ = true;
    ClickTracker clicks_;
};

} // namespace tintara
