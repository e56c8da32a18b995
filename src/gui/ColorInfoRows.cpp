/*
 * Draws the rows, swatches, sample texts and shade buttons, and decides what a screen reader hears
 * of them. A row keeps its text cells and their spoken prefixes side by side; each change made
 * through its methods rebuilds one sentence, Speech(), which serves as accessible name, as the
 * answer of the accessibility interface and as the text Ctrl+C copies. The colour widgets only
 * store what they are given, ask for a repaint and paint from those fields. Making the first row
 * installs the accessibility factory, so users of the rows need no set-up call.
 */
#include "gui/ColorInfoRows.h"

#include "base/color/ColorFormats.h"
#include "base/color/ColorSpaces.h"
#include "toolkit/core/Clipboard.h"
#include "toolkit/core/Colors.h"
#include "toolkit/core/Events.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace tintara {
namespace {

// A row is read whole: its cells are not offered to a screen reader one by
// one, or it would read each of them again as the dialog opens.
class TInfoRowAccessible : public QAccessibleWidget {
public:
    explicit TInfoRowAccessible(QWidget* row) : QAccessibleWidget(row, QAccessible::StaticText) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    // Has to agree with childCount() and child(): no widget is reported as a child, so none has an
    // index.
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // The name is built from the cells at the moment it is asked for. The cast holds because
        // the factory below makes this interface only for objects it is told are a TInfoRow.
        if (t == QAccessible::Name)
            return static_cast<const TInfoRow*>(widget())->Speech();
        return QAccessibleWidget::text(t);
    }
};

// Qt calls this with the class name of a widget that needs an interface. The name is compared with
// its namespace, as the meta-object spells it, so renaming or moving the class means changing this
// text too. A null result lets Qt go on to its other factories.
QAccessibleInterface* InfoRowAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && className == QLatin1String("tintara::TInfoRow"))
        return new TInfoRowAccessible(widget);
    return nullptr;
}

constexpr int kSampleHeight = 22;
constexpr const char* kSampleText = "あア亜 Aa 文字の見本";
constexpr int kShadeSize = 28;

// Black or white, whichever stands out more on the colour: for marks drawn
// on a swatch.
QColor MarkOn(TColor color)
{
    // A tie goes to black. On white, black gives 21 : 1 against 1 : 1, so the mark is black; on
    // black it is the other way round.
    return ContrastRatio(color, 0x000000) >= ContrastRatio(color, 0xFFFFFF) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

QString HtmlOf(TColor color)
{
    return QString::fromStdString(FormatOfTag(1)->write(color));
}

void UseInfoRowAccessibility()
{
    // A local static is initialised once, on the first call, so the later rows pass through here
    // without installing anything.
    static const bool installed = [] {
        QAccessible::installFactory(InfoRowAccessible);
        return true;
    }();
    (void)installed;
}

TInfoRow::TInfoRow(const QString& name, QWidget* parent) : QFrame(parent), layout_(new QHBoxLayout(this))
{
    // Done before anything can ask for this row's interface: Qt keeps the interface it makes for
    // an object, so one made earlier would stay the general kind.
    UseInfoRowAccessibility();
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    layout_->setContentsMargins(3, 2, 3, 2);
    layout_->setSpacing(12);
}

QLabel* TInfoRow::AddCell(const QString& name, const QString& text, int minimumWidth, const QString& spokenPrefix)
{
    auto* cell = new QLabel(text, this);
    cell->setObjectName(name);
    // Keeps a text that happens to look like markup from being shown as rich text.
    cell->setTextFormat(Qt::PlainText);
    cell->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Must come after setTextInteractionFlags, which itself changes a label's focus policy when
    // the text is made selectable.
    cell->setFocusPolicy(Qt::NoFocus); // the row takes the focus
    if (minimumWidth > 0)
        cell->setMinimumWidth(minimumWidth);
    layout_->addWidget(cell);
    // cells_ and prefixes_ are parallel: Speech() reads both with one index, so each cell needs a
    // prefix, even an empty one.
    cells_.push_back(cell);
    prefixes_.push_back(spokenPrefix);
    UpdateSpeech();
    return cell;
}

// Widgets added here are shown but not recorded as cells, so they add nothing to Speech(). What
// they show as colour has to be put into words through SetExtraSpeech.
void TInfoRow::AddWidget(QWidget* widget)
{
    widget->setParent(this);
    layout_->addWidget(widget);
}

void TInfoRow::AddStretch()
{
    layout_->addStretch(1);
}

// Use this rather than setText on the label: the accessible name is rebuilt here, and without that
// a screen reader would not be told of the change.
void TInfoRow::SetCell(QLabel* cell, const QString& text)
{
    cell->setText(text);
    UpdateSpeech();
}

void TInfoRow::SetExtraSpeech(const QString& text)
{
    extra_ = text;
    UpdateSpeech();
}

// Joins the filled cells in order, each after its prefix, then the extra words. Cells "コントラスト比",
// "3.00 : 1" and "7.00 : 1", the last two with their heads as prefixes, read "コントラスト比 白の背景 3.00 :
// 1 黒の背景 7.00 : 1".
QString TInfoRow::Speech() const
{
    QStringList words;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // isHidden() is true only for a cell hidden on purpose. isVisible() would not do here, as
        // it is false for every cell until the dialog is on screen.
        if (cells_[i]->text().isEmpty() || cells_[i]->isHidden())
            continue;
        if (!prefixes_[i].isEmpty())
            words << prefixes_[i];
        words << cells_[i]->text();
    }
    if (!extra_.isEmpty())
        words << extra_;
    return words.join(QLatin1Char(' ')).simplified();
}

void TInfoRow::UpdateSpeech()
{
    setAccessibleName(Speech()); // raises the change a screen reader listens for
}

void TInfoRow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        const QString text = Speech();
        RunReportingErrors([&text] { TClipboard::SetAsText(text); });
        return;
    }
    // Other keys go on to the base class, which leaves them unhandled, so Escape and Enter still
    // reach the dialog.
    QFrame::keyPressEvent(event);
}

void TInfoRow::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    // A frame in the scheme's highlight, which stands out on its window
    // colour in light and dark schemes alike.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    // A pen of one pixel draws at the far edge of the rectangle too, so it is made one smaller to
    // stay inside the widget. The layout margins of 3 and 2 leave room for the frame beside the
    // cells.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TColorSwatch::TColorSwatch(const QString& name, int size, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFixedSize(size, size);
}

void TColorSwatch::SetColor(TColor color)
{
    color_ = color;
    setToolTip(HtmlOf(color));
    update();
}

void TColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TSampleText::TSampleText(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setMinimumHeight(kSampleHeight);
    // Takes any spare width, so two samples side by side share the line, while the height stays at
    // that of sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TSampleText::SetColors(TColor text, TColor ground)
{
    text_ = text;
    ground_ = ground;
    update();
}

QSize TSampleText::sizeHint() const
{
    // The 16 covers the insets of 8 and 4 used when painting, with 4 to spare.
    return {fontMetrics().horizontalAdvance(QString::fromUtf8(kSampleText)) + 16, kSampleHeight};
}

void TSampleText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(ground_));
    painter.setPen(ToQColor(text_));
    painter.drawText(rect().adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(kSampleText));
}

TShadeButton::TShadeButton(const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TShadeButton::SetShade(TColor color, int place, bool current)
{
    color_ = color;
    current_ = current;
    setToolTip(HtmlOf(color));
    // place counts from 1. For place 3 the name is "濃淡 3 / 9 #336699", followed by " 現在の色" when it
    // is the current colour. The 9 is written out, so a change of kShadeCount has to be made here
    // as well.
    setAccessibleName(QStringLiteral("濃淡 %1 / 9 %2%3")
                          .arg(place)
                          .arg(HtmlOf(color), current ? QStringLiteral(" 現在の色") : QString()));
    update();
}

QSize TShadeButton::sizeHint() const
{
    return {kShadeSize, kShadeSize};
}

void TShadeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (current_) { // a dot in the middle marks the current colour
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(MarkOn(color_));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(rect().center() + QPointF(0.5, 0.5), 4.0, 4.0);
    }
    if (hasFocus()) {
        // The dot above leaves its brush set, and without this the focus frame would be filled and
        // cover it.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(MarkOn(color_), 1, Qt::DotLine));
        // On the usual 28 pixels the frame runs from 3 to 24, leaving three pixels free on each
        // side.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace tintara
