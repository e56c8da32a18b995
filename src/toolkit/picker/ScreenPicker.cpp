#include "toolkit/picker/ScreenPicker.h"

#include "toolkit/core/Events.h"
#include "toolkit/picker/wayland/PortalColorPick.h"
#include "toolkit/picker/x11/X11Picker.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace tintara {
namespace {

// How the portal knows which window asks, so that it can place its own above
// it: an X11 window id where Qt runs on X11 (XWayland included); natively on
// Wayland Qt 6.4 gives no exported handle, so none.
QString PortalParentWindow(QWidget* window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:") + QString::number(quint64(window->window()->winId()), 16);
}

} // namespace

bool InWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void StartScreenColorPick(QWidget* window, TPickDone done)
{
    auto report = [done = std::move(done)](const TPickResult& result) { RunReportingErrors([&] { done(result); }); };
    if (InWaylandSession())
        return StartPortalColorPick(window, PortalParentWindow(window), std::move(report));
    StartX11ScreenPicker([window = QPointer<QWidget>(window), report = std::move(report)](const TPickResult& result) {
        if (window)
            report(result);
    });
}

} // namespace tintara
