#include "toolkit/controls/ScrollBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace tintara {
namespace {

// The sliders' look and mouse rules on every style:
// - the thumb keeps the style's standard size: the style is shown no page
//   step, so it does not size the thumb from it;
// - a click in the trough pages towards the click, never jumps;
// - a button held in the trough pages until the thumb reaches the pointer.
class SliderStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
            return 0;
        if (hint == SH_Slider_StopMouseOverSlider)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (const auto* slider = AsScrollBar(control, option)) {
            const QStyleOptionSlider shown = WithoutPage(*slider);
            QProxyStyle::drawComplexControl(control, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                     const QWidget* widget) const override
    {
        if (const auto* slider = AsScrollBar(control, option)) {
            const QStyleOptionSlider shown = WithoutPage(*slider);
            return QProxyStyle::hitTestComplexControl(control, &shown, point, widget);
        }
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override
    {
        if (const auto* slider = AsScrollBar(control, option)) {
            const QStyleOptionSlider shown = WithoutPage(*slider);
            return QProxyStyle::subControlRect(control, &shown, subControl, widget);
        }
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }

private:
    static const QStyleOptionSlider* AsScrollBar(ComplexControl control, const QStyleOptionComplex* option)
    {
        return control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    }

    static QStyleOptionSlider WithoutPage(const QStyleOptionSlider& option)
    {
        QStyleOptionSlider shown = option;
        shown.pageStep = 0;
        return shown;
    }
};

// One instance serves every slider; the application owns it.
QStyle* SharedSliderStyle()
{
    static QPointer<SliderStyle> style;
    if (!style) {
        style = new SliderStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

TScrollBar::TScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setStyle(SharedSliderStyle());
    setFocusPolicy(Qt::StrongFocus);
    setRange(0, 100);
    SetChanges(1, 1);
    // Every change of position, by the program, the keys, the mouse or the
    // wheel, goes through setValue, which signals only a real change.
    connect(this, &QAbstractSlider::valueChanged, this, [this] { Fire(OnChange, this); });
}

// Qt pages by the page step: on the page keys, on a click in the trough and
// while a button is held there, and it caps a wheel turn at one page.
void TScrollBar::SetChanges(int smallChange, int largeChange)
{
    setSingleStep(smallChange);
    setPageStep(largeChange);
}

QRect TScrollBar::ThumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void TScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: SetPosition(Position() - SmallChange()); break;
    case Qt::Key_Right:
    case Qt::Key_Down: SetPosition(Position() + SmallChange()); break;
    case Qt::Key_PageUp: SetPosition(Position() - LargeChange()); break;
    case Qt::Key_PageDown: SetPosition(Position() + LargeChange()); break;
    case Qt::Key_Home: SetPosition(minimum()); break;
    case Qt::Key_End: SetPosition(maximum()); break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
}

// The keyboard user sees which slider the arrow keys move: its thumb is
// drawn in inverted colours while it has the focus.
void TScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(ThumbRect(), Qt::white);
}

} // namespace tintara
