/*
 * Draws a coloured, bevelled panel with a one-line caption and keeps its accessible name in step
 * with what it shows. Changes of caption or colour recompute that name, and child labels trigger
 * the same step when their text changes. Painting fills the ground, draws the frame, then places
 * the caption on the remaining face.
 */
#include "toolkit/controls/Panel.h"

#include "toolkit/controls/Label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

namespace tintara {

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt does not clear the background for this widget, so paintEvent must cover the whole
    // rectangle, as its fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetColor(TColor color)
{
    if (color_ == color)
        return;
    color_ = color;
    UpdateAccessibleName();
    update();
}

void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    UpdateAccessibleName();
    update();
}

namespace {

// Only direct children count; labels inside a nested panel belong to that panel's name.
QString LabelsText(const QWidget& panel)
{
    QStringList texts;
    for (const TLabel* label : panel.findChildren<TLabel*>(QString(), Qt::FindDirectChildrenOnly))
        texts << VisibleText(label->Caption());
    return texts.join(QLatin1Char(' ')).simplified();
}

} // namespace

void TPanel::UpdateAccessibleName()
{
    QString name = caption_.simplified();
    if (name.isEmpty())
        name = LabelsText(*this);
    // The colour code is used only when the panel holds no labels at all, not even blank ones, and
    // its colour is no system colour. Pure red then reads as "#FF0000".
    if (name.isEmpty() && findChildren<TLabel*>(QString(), Qt::FindDirectChildrenOnly).isEmpty() &&
        !(color_ & kSystemColor))
        name = ToQColor(color_).name(QColor::HexRgb).toUpper();
    if (name != accessibleName())
        setAccessibleName(name);
}

void TPanel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    update();
}

void TPanel::SetBevel(TBevelCut outer, int width)
{
    bevelOuter_ = outer;
    bevelWidth_ = width;
    update();
}

void TPanel::SetFontColor(TColor color)
{
    fontColor_ = color;
    update();
}

QRect TPanel::FaceRect() const
{
    // Without a bevel the width is ignored. With one of width 1, a 100 by 20 panel has a 98 by 18
    // face starting at (1, 1).
    const int inset = bevelOuter_ == bvNone ? 0 : bevelWidth_;
    return rect().adjusted(inset, inset, -inset, -inset);
}

QRect TPanel::CaptionLineRect() const
{
    return CenteredLineBox(FaceRect(), QFontMetrics(font()).height());
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ColorPair colors = ResolvePair(color_, fontColor_);
    // The fill covers the frame area too, so it has to come before the bevel.
    painter.fillRect(rect(), colors.ground);
    const QRect face = DrawBevel(painter, rect(), bevelOuter_, bevelWidth_);
    if (caption_.isEmpty())
        return;
    painter.setPen(colors.text);
    painter.setFont(font());
    // Qt's own vertical centring rounds a half pixel by the fractional
    // baseline; the line is placed here in whole pixels instead.
    painter.setClipRect(face);
    // TextDontClip lets glyphs reach beyond the line box, while the painter's clip still keeps
    // them off the frame.
    const TextPlacement placement{alignment_, tlTop, false, false};
    painter.drawText(CaptionLineRect(), QtFlags(placement) | Qt::TextDontClip, caption_);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    clicks_.Press(event);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent*)
{
    clicks_.DoublePress();
}

// The tracker is reset by each release, so a release without a fresh left press fires nothing.
void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (clicks_.Release(event, rect()))
        Fire(OnClick, this);
}

} // namespace tintara
