/*
 * Lays out and paints a row of text panels, and gives a screen reader a second view of them
 * through child widgets that draw nothing. PanelRect derives a panel's place from the widths
 * before it; painting, tool tips, repaints and the children's geometry all rest on it, so they
 * agree. Panels, spoken texts and labels are matched by index, and SetPanels brings them into step
 * before a text can be set. Later texts go through SetPanelText, which refreshes the labels and,
 * for panel 0, raises the note.
 */
#include "toolkit/controls/StatusBar.h"

#include "toolkit/controls/Accessibility.h"
#include "toolkit/controls/Fonts.h"
#include "toolkit/controls/TimeText.h"
#include "toolkit/core/Colors.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace tintara {

// A panel's text for a screen reader; it draws nothing (the bar draws the
// panels) and lets the mouse through to the bar.
class TStatusPanelText : public QWidget {
    Q_OBJECT
public:
    explicit TStatusPanelText(QWidget* bar) : QWidget(bar)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A notification inside the bar: shown anew with each new text of the first
// panel, which screen readers (Orca among them) announce when it appears.
class TStatusNote : public QWidget {
    Q_OBJECT
public:
    explicit TStatusNote(QWidget* bar) : QWidget(bar)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void Announce(const QString& text)
    {
        // Showing a widget that is already visible does nothing, so it is hidden first; it then
        // appears anew even when the text repeats. With an empty text, or while the bar is not
        // visible, it stays hidden.
        hide();
        setAccessibleName(text);
        if (!text.isEmpty() && parentWidget()->isVisible())
            show();
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

namespace {
constexpr int kTopGap = 2;     // the bar's panels stand 2 pixels below its top edge
constexpr int kTextIndent = 1; // between a panel's frame and its text
} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent), note_(new TStatusNote(this))
{
    UseToolkitAccessibility();
    setFocusPolicy(Qt::NoFocus);
    // The Japanese system's status-bar font, whatever the locale, so that
    // every code the program writes fits its panel.
    setFont(MakeQFont(TFont{QStringLiteral("ＭＳ Ｐゴシック"), 12, 0, clBtnText}));
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetPanels(std::vector<TStatusPanel> panels)
{
    panels_ = std::move(panels);
    spoken_.assign(panels_.size(), QString());
    // Labels are only ever added: after going from 3 panels to 2, the third stays a child of the
    // bar and is hidden until it is needed again.
    while (texts_.size() < panels_.size())
        texts_.push_back(new TStatusPanelText(this));
    UpdateAccessibleTexts();
    update();
}

QString TStatusBar::PanelText(int index) const
{
    return panels_.at(std::size_t(index)).Text;
}

void TStatusBar::SetPanelText(int index, const QString& text, const QString& spoken)
{
    // A bad index throws here, before anything has changed; a negative one does too, as it turns
    // into a huge size_t.
    panels_.at(std::size_t(index)).Text = text;
    spoken_.at(std::size_t(index)) = spoken;
    UpdateAccessibleTexts();
    if (index == 0)
        note_->Announce((spoken.isEmpty() ? text : spoken).trimmed());
    update(PanelRect(index));
}

void TStatusBar::SetPanelTime(int index, QTime time, const QLocale& locale)
{
    SetPanelText(index,
                 FittingTimeText(time, locale, [this, index](const QString& text) { return Fits(index, text); }));
}

void TStatusBar::UpdateAccessibleTexts()
{
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const bool used = i < panels_.size();
        texts_[i]->setVisible(used);
        if (!used)
            continue;
        texts_[i]->setGeometry(PanelRect(int(i)));
        const QString name = (spoken_[i].isEmpty() ? panels_[i].Text : spoken_[i]).trimmed();
        // Every resize comes through here too, so the name is set only when it differs.
        if (texts_[i]->accessibleName() != name)
            texts_[i]->setAccessibleName(name);
    }
    note_->setGeometry(PanelRect(0));
}

void TStatusBar::resizeEvent(QResizeEvent* event)
{
    // The last panel ends at the bar's right edge, so its label has to follow the new width.
    UpdateAccessibleTexts();
    QWidget::resizeEvent(event);
}

QRect TStatusBar::PanelRect(int index) const
{
    if (index >= PanelCount())
        return {};
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[std::size_t(i)].Width;
    // Both corners lie inside the rectangle, hence the - 1. With widths 50 and 80 in a bar 200
    // wide and 20 high, panel 0 covers x 0 to 49 and panel 1, being last, x 50 to 199, both y 2 to
    // 19.
    const bool last = index + 1 == PanelCount();
    const int right = last ? width() - 1 : left + panels_[std::size_t(index)].Width - 1;
    return QRect(QPoint(left, kTopGap), QPoint(right, height() - 1));
}

QRect TStatusBar::TextRect(int index) const
{
    // A bevelled panel over x 0 to 49 leaves 2 to 47 for its text, 46 pixels; without a bevel it
    // leaves 1 to 48.
    const int frame = panels_[std::size_t(index)].Bevel == bvNone ? 0 : 1;
    return PanelRect(index).adjusted(frame + kTextIndent, frame, -frame - kTextIndent, -frame);
}

bool TStatusBar::Fits(int index, const QString& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text) <= TextRect(index).width();
}

QString TStatusBar::ShownText(int index) const
{
    const QString& text = panels_.at(std::size_t(index)).Text;
    if (Fits(index, text))
        return text;
    // Its beginning and an ellipsis, rather than a middle cut at both ends.
    return fontMetrics().elidedText(text, Qt::ElideRight, TextRect(index).width());
}

QString TStatusBar::HintAt(QPoint point) const
{
    for (int i = 0; i < PanelCount(); ++i) {
        if (!PanelRect(i).contains(point))
            continue;
        const QString& text = panels_[std::size_t(i)].Text;
        return Fits(i, text) ? QString() : text;
    }
    return {};
}

bool TStatusBar::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = HintAt(help->pos());
    // Over a panel that shows its text whole, a tip left from its neighbour must go.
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
        painter.drawText(TextRect(i), QtFlags(placement), ShownText(i));
    }
}

} // namespace tintara

#include "StatusBar.moc"
