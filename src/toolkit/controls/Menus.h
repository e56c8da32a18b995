#pragma once

#include "toolkit/core/Events.h"

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tintara {

// A menu item: "&" marks its access key, a caption of "-" is a separator line.
// OnClick gets the item's QAction as sender, which carries the item's Tag.
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, int tag, TNotifyEvent onClick);

// A submenu (or a top-level menu when parent is the menu bar).
QMenu* AddSubmenu(QMenuBar* bar, const QString& name, const QString& caption);
QMenu* AddSubmenu(QMenu* parent, const QString& name, const QString& caption);

// F10 selects the menu bar's first menu, whatever has the focus in the
// window, as a tap of Alt does: Down or Enter then opens it, Escape leaves.
void AddMenuBarKey(QWidget* window, QMenuBar* bar);

// Selects the bar's first menu for the keyboard without opening it.
void SelectMenuBar(QMenuBar* bar);

} // namespace tintara
