/*
 * Draws a row of text panels and shows a tool tip for a text that doesn't fit. Panel geometry is
 * worked out from the stored widths on each call, so painting, partial updates and tool tips agree
 * without any cached layout. Changing texts also rebuilds the accessible name.
 */
#include "toolkit/StatusBar.h"

#include "toolkit/Colors.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>

namespace tintara {

namespace {
constexpr int kTopGap = 2; // the bar's panels stand 2 pixels below its top edge
constexpr int kTextIndent = 2;
} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The system's status-bar font, not the form's.
    setFont(QApplication::font("QStatusBar"));
}

void TStatusBar::SetPanels(std::vector<TStatusPanel> panels)
{
    panels_ = std::move(panels);
    UpdateAccessibleName();
    update();
}

QString TStatusBar::PanelText(int index) const
{
    // at() throws for an index out of range, and a negative one becomes a huge unsigned value that
    // throws too.
    return panels_.at(std::size_t(index)).Text;
}

void TStatusBar::SetPanelText(int index, const QString& text)
{
    panels_.at(std::size_t(index)).Text = text;
    UpdateAccessibleName();
    // A text doesn't affect any panel's width, so repainting this one panel is enough.
    update(PanelRect(index));
}

void TStatusBar::UpdateAccessibleName()
{
    QStringList texts;
    for (const TStatusPanel& panel : panels_)
        if (!panel.Text.trimmed().isEmpty())
            texts << panel.Text.trimmed();
    setAccessibleName(texts.join(QLatin1Char(' ')));
}

QRect TStatusBar::PanelRect(int index) const
{
    // The index must be valid, as nothing is checked here. In a bar 200 wide and 20 high with
    // widths 50 and 80, panel 0 spans x 0 to 49 and panel 1 x 50 to 199, both from y 2 to 19.
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[std::size_t(i)].Width;
    const bool last = index + 1 == PanelCount();
    const int right = last ? width() - 1 : left + panels_[std::size_t(index)].Width - 1;
    return QRect(QPoint(left, kTopGap), QPoint(right, height() - 1));
}

QRect TStatusBar::TextRect(int index) const
{
    // A bevelled panel loses 3 pixels at each side, so a width of 50 leaves 44 for text; without a
    // bevel it leaves 46.
    const int frame = panels_[std::size_t(index)].Bevel == bvNone ? 0 : 1;
    return PanelRect(index).adjusted(frame + kTextIndent, frame, -frame - kTextIndent, -frame);
}

QString TStatusBar::HintAt(QPoint point) const
{
    for (int i = 0; i < PanelCount(); ++i) {
        if (!PanelRect(i).contains(point))
            continue;
        const QString& text = panels_[std::size_t(i)].Text;
        // This is the same width that paintEvent elides to, so a text that fits exactly gives no
        // hint.
        return fontMetrics().horizontalAdvance(text) > TextRect(i).width() ? text : QString();
    }
    return {};
}

bool TStatusBar::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = HintAt(help->pos());
    // An empty hint also takes down a tip left over from another panel.
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, this);
    return true;
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBtnFace));
    painter.setPen(ToQColor(clBtnText));
    for (int i = 0; i < PanelCount(); ++i) {
        const TStatusPanel& panel = panels_[std::size_t(i)];
        DrawBevel(painter, PanelRect(i), panel.Bevel, 1);
        const TextPlacement placement{panel.Alignment, tlCenter, false, false};
        // A text too wide for its panel shows its beginning and an ellipsis
        // (and whole as the tool tip), rather than a middle cut at both ends.
        const QString shown = fontMetrics().elidedText(panel.Text, Qt::ElideRight, TextRect(i).width());
        painter.drawText(TextRect(i), QtFlags(placement), shown);
    }
}

} // namespace tintara
