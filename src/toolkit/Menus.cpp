/*
 * Builds menus for callers: the helpers add an item or a submenu through Qt, give it an object
 * name it can be looked up by, and return it while the menu or bar keeps ownership.
 */
#include "toolkit/Menus.h"

#include "toolkit/Tags.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace tintara {

QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, int tag, TNotifyEvent onClick)
{
    QAction* action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    SetTag(action, tag);
    // Without a handler the item stays unconnected; the action is also the connection's context.
    if (onClick)
        QObject::connect(action, &QAction::triggered, action,
                         [action, onClick = std::move(onClick)] { Fire(onClick, action); });
    return action;
}

QMenu* AddSubmenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    // The entry seen in the bar is the menu's own action.
    menu->menuAction()->setObjectName(name);
    return menu;
}

QMenu* AddSubmenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

} // namespace tintara
