#include "toolkit/window/WaylandDecorations.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdint>
#include <cstring>

#include <wayland-client.h>

namespace tintara {
namespace {

constexpr const char* kDecorationManager = "zxdg_decoration_manager_v1";

void Announced(void* offered, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::strcmp(interface, kDecorationManager) == 0)
        *static_cast<bool*>(offered) = true;
}

void Withdrawn(void*, wl_registry*, std::uint32_t)
{}

const wl_registry_listener kListener = {&Announced, &Withdrawn};

// The compositor's globals, read once on a connection that is closed again.
bool DecorationManagerOffered()
{
    // libwayland takes a handed-over socket for the first connection: Qt's.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    if (registry) {
        wl_registry_add_listener(registry, &kListener, &offered);
        if (wl_display_roundtrip(display) < 0)
            offered = false;
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    return offered;
}

} // namespace

bool CompositorDecoratesWindows()
{
    static const bool decorates =
        QGuiApplication::platformName() == QLatin1String("wayland") && DecorationManagerOffered();
    return decorates;
}

} // namespace tintara
