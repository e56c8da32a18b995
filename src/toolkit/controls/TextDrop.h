#pragma once

#include "base/types/TColor.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace tintara {

// An event raised with the text the user dropped.
using TTextDropEvent = std::function<void(QObject* sender, const QString& text)>;

// An event raised with a colour dragged from another program (Qt and GTK
// drag colours as application/x-color); no colour when the dropped one is not
// fully opaque, which the program cannot keep.
using TColorDropEvent = std::function<void(QObject* sender, std::optional<TColor> color)>;

// Lets the user drop text anywhere on target, also on its children that take
// no drops of their own. The drop is taken as a copy, so the place the text
// was dragged from keeps it. onDrop runs at the handler boundary with target
// as sender. With onColorDrop, a dragged colour is taken too, before any
// text that comes with it.
void AcceptTextDrops(QWidget* target, TTextDropEvent onDrop, TColorDropEvent onColorDrop = {});

} // namespace tintara
