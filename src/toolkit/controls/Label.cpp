/*
 * Draws a text label, sizes it to its caption and turns mouse input into events. Setters store a
 * value and schedule a repaint; those that affect the text's extent also go through AdjustSize,
 * which does nothing while auto-sizing is off. Caption changes also refresh the accessible names
 * of the label and of a parent panel.
 */
#include "toolkit/controls/Label.h"

#include "toolkit/controls/Accessibility.h"
#include "toolkit/controls/Panel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace tintara {

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    UseToolkitAccessibility();
    setFocusPolicy(Qt::NoFocus);
    // The panel's colour is copied once here; a later change of the panel's colour does not reach
    // the label.
    if (auto* panel = qobject_cast<TPanel*>(parent))
        color_ = panel->Color();
    AdjustSize();
}

void TLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    AdjustSize();
    // The spoken name is the visible text with each run of white space, line breaks included,
    // reduced to one space.
    const QString name = VisibleText(WithLineBreaks(caption_)).simplified();
    if (name != accessibleName())
        setAccessibleName(name);
    // A panel without a caption takes its name from its labels, so caption_ must already hold the
    // new text here.
    if (auto* panel = qobject_cast<TPanel*>(parentWidget()))
        panel->UpdateAccessibleName();
    update();
}

void TLabel::SetColor(TColor color)
{
    color_ = color;
    update();
}

void TLabel::SetFontColor(TColor color)
{
    fontColor_ = color;
    update();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    placement_.alignment = alignment;
    update();
}

void TLabel::SetLayout(TTextLayout layout)
{
    placement_.layout = layout;
    update();
}

void TLabel::SetWordWrap(bool multiLine)
{
    placement_.multiLine = multiLine;
    AdjustSize();
    update();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetHint(const QString& hint)
{
    hint_ = hint;
    UpdateToolTip();
}

void TLabel::SetShowHint(bool showHint)
{
    showHint_ = showHint;
    UpdateToolTip();
}

// Only the text up to the first "|" is the short hint a tool tip shows.
void TLabel::UpdateToolTip()
{
    // For example, "Open|Opens a picture" shows "Open".
    setToolTip(showHint_ ? hint_.section(QLatin1Char('|'), 0, 0) : QString());
}

// The alignment is not stored: the label is docked once, with its present width, and does not
// follow later size changes. Set the caption, font and size first.
void TLabel::SetAlign(TAlign align)
{
    if (align == alNone || !parentWidget())
        return;
    const auto* panel = qobject_cast<const TPanel*>(parentWidget());
    const QRect face = panel ? panel->FaceRect() : parentWidget()->rect();
    // QRect::right() is the last column inside the rectangle, hence the + 1. A face over columns 1
    // to 98 and a 20 wide label give 98 + 1 - 20 = 79, so the label covers 79 to 98.
    const int left = align == alLeft ? face.left() : face.right() + 1 - width();
    setGeometry(left, face.top(), width(), face.height());
}

void TLabel::AdjustSize()
{
    if (!autoSize_)
        return;
    const QString text = caption_.isEmpty() ? QStringLiteral(" ") : WithLineBreaks(caption_);
    const QFontMetrics metrics(font());
    resize(metrics.boundingRect(QRect(), QtFlags(placement_) & ~Qt::AlignmentFlag::AlignHorizontal_Mask, text).size());
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ColorPair colors = ResolvePair(color_, fontColor_);
    painter.fillRect(rect(), colors.ground);
    painter.setPen(colors.text);
    painter.drawText(rect(), QtFlags(placement_), WithLineBreaks(caption_));
}

void TLabel::changeEvent(QEvent* event)
{
    // A new font changes the text's extent, so an auto-sized label is measured again.
    if (event->type() == QEvent::FontChange)
        AdjustSize();
    QWidget::changeEvent(event);
}

void TLabel::MouseEnter()
{
    Fire(OnMouseEnter, this);
}
void TLabel::MouseLeave()
{
    Fire(OnMouseLeave, this);
}
void TLabel::Click()
{
    Fire(OnClick, this);
}

void TLabel::enterEvent(QEnterEvent*)
{
    RunReportingErrors([this] { MouseEnter(); });
}
void TLabel::leaveEvent(QEvent*)
{
    RunReportingErrors([this] { MouseLeave(); });
}

// The base class is not called, so the event stays accepted: the label gets the matching release
// and its parent does not see the press.
void TLabel::mousePressEvent(QMouseEvent* event)
{
    clicks_.Press(event);
}

// Qt sends press, release, double-click, release. Without this override QWidget would treat the
// double-click as another press, and the second release would click again.
void TLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    clicks_.DoublePress();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (clicks_.Release(event, rect()))
        RunReportingErrors([this] { Click(); });
}

} // namespace tintara
