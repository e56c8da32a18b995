/*
 * Paints a flat coloured panel with an optional bevel and one vertically centred caption, and
 * turns mouse presses into a click event. The setters only store a value and ask for a repaint;
 * paintEvent then reads them all together.
 */
#include "toolkit/Panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace tintara {

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt doesn't erase the background first, so paintEvent has to fill the whole rect on its own.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetColor(TColor color)
{
    if (color_ == color)
        return;
    color_ = color;
    update();
}

void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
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
    // A 100 by 40 panel with a bevel 2 wide has a 96 by 36 face at (2, 2).
    const int inset = bevelOuter_ == bvNone ? 0 : bevelWidth_;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    const QRect face = DrawBevel(painter, rect(), bevelOuter_, bevelWidth_);
    if (caption_.isEmpty())
        return;
    painter.setPen(ToQColor(fontColor_));
    painter.setFont(font());
    const TextPlacement placement{alignment_, tlCenter, false, false};
    painter.drawText(face, QtFlags(placement), caption_);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    clicks_.Press(event);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent*)
{
    clicks_.DoublePress();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Release gets the panel's rect along with the event, and OnClick fires only when it returns
    // true.
    if (clicks_.Release(event, rect()))
        Fire(OnClick, this);
}

} // namespace tintara
