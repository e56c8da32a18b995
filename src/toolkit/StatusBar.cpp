#include "toolkit/StatusBar.h"

#include "toolkit/Colors.h"

#include <QApplication>
#include <QPainter>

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
    update();
}

QString TStatusBar::PanelText(int index) const
{
    return panels_.at(std::size_t(index)).Text;
}

void TStatusBar::SetPanelText(int index, const QString& text)
{
    panels_.at(std::size_t(index)).Text = text;
    update(PanelRect(index));
}

QRect TStatusBar::PanelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[std::size_t(i)].Width;
    const bool last = index + 1 == PanelCount();
    const int right = last ? width() - 1 : left + panels_[std::size_t(index)].Width - 1;
    return QRect(QPoint(left, kTopGap), QPoint(right, height() - 1));
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBtnFace));
    painter.setPen(ToQColor(clBtnText));
    for (int i = 0; i < PanelCount(); ++i) {
        const TStatusPanel& panel = panels_[std::size_t(i)];
        const QRect inside = DrawBevel(painter, PanelRect(i), panel.Bevel, 1);
        const TextPlacement placement{panel.Alignment, tlCenter, false, false};
        painter.drawText(inside.adjusted(kTextIndent, 0, -kTextIndent, 0), QtFlags(placement), panel.Text);
    }
}

} // namespace tintara
