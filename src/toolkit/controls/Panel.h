#pragma once

#include "toolkit/controls/Bevel.h"
#include "toolkit/controls/ClickTracker.h"
#include "toolkit/controls/Fonts.h"
#include "toolkit/core/Events.h"
#include "toolkit/core/TextPlacement.h"

#include <QWidget>

namespace tintara {

// A panel: a face filled with Color inside a 3-D frame, and a one-line
// caption centred vertically. Sibling panels stack in creation order, so
// where they overlap the later one is drawn on top and gets the clicks.
// A screen reader hears the panel's text: its caption, or else the text of
// the labels it holds, or else, for a panel that only shows a colour, that
// colour's code (#RRGGBB).
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevel(TBevelCut outer, int width);

    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    // The area inside the frame, where docked children go.
    QRect FaceRect() const;
    // Where the caption's line goes: centred vertically on the face.
    QRect CaptionLineRect() const;

    // The text a screen reader hears; a label calls this when its text changes.
    void UpdateAccessibleName();

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TColor color_ = clBtnFace;
    QString caption_;
    TAlignment alignment_ = taCenter;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TColor fontColor_ = clWindowText;
    ClickTracker clicks_;
};

} // namespace tintara
