#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace tintara {

// An event raised with the text the user dropped.
using TTextDropEvent = std::function<void(QObject* sender, const QString& text)>;

// Lets the user drop text anywhere on target, also on its children that take
// no drops of their own. The drop is taken as a copy, so the place the text
// was dragged from keeps it. onDrop runs at the handler boundary with target
// as sender.
void AcceptTextDrops(QWidget* target, TTextDropEvent onDrop);

} // namespace tintara
