#include "toolkit/ScrollBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>

namespace tintara {
namespace {

// A click in the trough pages towards the click on every style, never jumps.
class PagingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One instance serves every slider; the application owns it.
QStyle* SharedPagingStyle()
{
    static QPointer<PagingStyle> style;
    if (!style) {
        style = new PagingStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

TScrollBar::TScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setStyle(SharedPagingStyle());
    setFocusPolicy(Qt::StrongFocus);
    setRange(0, 255);
    // Qt sizes the thumb from the page step; a page step of 0 gives the
    // standard thumb, and the page moves are applied in ApplyStep instead.
    setPageStep(0);
    setSingleStep(smallChange_);
    connect(this, &QAbstractSlider::valueChanged, this, [this] { Fire(OnChange, this); });
    connect(this, &QAbstractSlider::actionTriggered, this, &TScrollBar::ApplyStep);
}

void TScrollBar::SetChanges(int smallChange, int largeChange)
{
    smallChange_ = smallChange;
    largeChange_ = largeChange;
    setSingleStep(smallChange);
}

// Called after Qt computed the new slider position for an action and before
// it is applied, so a page action can be given the large change here.
void TScrollBar::ApplyStep(int action)
{
    if (action == SliderPageStepAdd)
        setSliderPosition(qMin(value() + largeChange_, maximum()));
    else if (action == SliderPageStepSub)
        setSliderPosition(qMax(value() - largeChange_, minimum()));
}

void TScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: SetPosition(Position() - smallChange_); break;
    case Qt::Key_Right:
    case Qt::Key_Down: SetPosition(Position() + smallChange_); break;
    case Qt::Key_PageUp: SetPosition(Position() - largeChange_); break;
    case Qt::Key_PageDown: SetPosition(Position() + largeChange_); break;
    case Qt::Key_Home: SetPosition(minimum()); break;
    case Qt::Key_End: SetPosition(maximum()); break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace tintara
