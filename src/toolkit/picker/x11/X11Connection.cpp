/*
 * Looks up the xcb connection Qt already holds; the result is also null while no application
 * object exists.
 */
#include "toolkit/picker/x11/X11Connection.h"

#include <QGuiApplication>

namespace tintara {

xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace tintara
