/*
 * Builds menus whose items report to toolkit events, and gives the menu bar a keyboard entry
 * through F10. The shortcut calls SelectMenuBar, which activates the first title and then closes
 * the menu this opens, leaving the title selected where the style supports it.
 */
#include "toolkit/controls/Menus.h"

#include "toolkit/controls/Tags.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>

#include <utility>

namespace tintara {

QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, int tag, TNotifyEvent onClick)
{
    QAction* action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    SetTag(action, tag);
    // The action is both sender and context object, so the connection and the captured handler go
    // away with it.
    if (onClick)
        QObject::connect(action, &QAction::triggered, action,
                         [action, onClick = std::move(onClick)] { Fire(onClick, action); });
    return action;
}

QMenu* AddSubmenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    // The menu and its action in the parent share one name, so a lookup by name needs the type to
    // tell them apart.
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

void SelectMenuBar(QMenuBar* bar)
{
    // An empty bar has no first action to take.
    if (bar->actions().isEmpty())
        return;
    QAction* first = bar->actions().constFirst();
    bar->setActiveAction(first); // opens the menu
    // Escape in a menu opened from the bar leaves the bar's title selected
    // for the keyboard (where the style selects titles at all).
    if (QMenu* menu = first->menu();
        menu && menu->isVisible() && bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar)) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the menu has handled Escape before this returns.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &escape);
    }
}

void AddMenuBarKey(QWidget* window, QMenuBar* bar)
{
    // The window owns the shortcut, while the bar is the connection's context: once the bar is
    // destroyed, the key no longer calls into it.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F10), window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, bar, [bar] { SelectMenuBar(bar); });
}

} // namespace tintara
