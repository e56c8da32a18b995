#pragma once

#include "toolkit/Events.h"

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace tintara {

// A menu item: "&" marks its access key, a caption of "-" is a separator line.
// OnClick gets the item's QAction as sender, which carries the item's Tag.
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, int tag, TNotifyEvent onClick);

// A submenu (or a top-level menu when parent is the menu bar).
QMenu* AddSubmenu(QMenuBar* bar, const QString& name, const QString& caption);
QMenu* AddSubmenu(QMenu* parent, const QString& name, const QString& caption);

} // namespace tintara
