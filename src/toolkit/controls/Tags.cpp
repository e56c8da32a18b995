/*
 * Keeps a control's tag and tab order as named Qt properties on the object itself, and turns the
 * stored orders into Qt's own focus chain when ApplyTabOrder is called.
 */
#include "toolkit/controls/Tags.h"

#include <QObject>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace tintara {

void SetTag(QObject* object, int tag)
{
    object->setProperty("Tag", tag);
}

int TagOf(const QObject* object)
{
    return object ? object->property("Tag").toInt() : 0;
}

void SetTabOrder(QWidget* control, int tabOrder)
{
    control->setProperty("TabOrder", tabOrder);
}

int TabOrderOf(const QWidget* control)
{
    const QVariant order = control->property("TabOrder");
    // An order never set must differ from 0, which is a valid place.
    return order.isValid() ? order.toInt() : -1;
}

void ApplyTabOrder(QWidget* client)
{
    std::vector<QWidget*> stops;
    for (QWidget* child : client->findChildren<QWidget*>())
        if (TabOrderOf(child) >= 0 && child->focusPolicy() & Qt::TabFocus)
            stops.push_back(child);
    // Stable, so controls with equal orders stay as findChildren listed them.
    std::stable_sort(stops.begin(), stops.end(), [](QWidget* a, QWidget* b) { return TabOrderOf(a) < TabOrderOf(b); });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace tintara
