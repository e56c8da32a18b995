/*
 * Applies the toolkit's cursor values to a widget and reads them back from the widget's own Qt
 * state, so nothing is stored separately.
 */
#include "toolkit/controls/Cursors.h"

#include <QWidget>

namespace tintara {

void SetCursor(QWidget* widget, TCursor cursor)
{
    switch (cursor) {
    case crDefault: widget->unsetCursor(); break;
    case crArrow: widget->setCursor(Qt::ArrowCursor); break;
    case crHandPoint: widget->setCursor(Qt::PointingHandCursor); break;
    }
}

TCursor CursorOf(const QWidget* widget)
{
    // A cursor merely inherited from the parent counts as crDefault.
    if (!widget->testAttribute(Qt::WA_SetCursor))
        return crDefault;
    return widget->cursor().shape() == Qt::PointingHandCursor ? crHandPoint : crArrow;
}

} // namespace tintara
