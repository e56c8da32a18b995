#include "toolkit/window/WaylandDecorations.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdint>
#include <cstring>

#include <wayland-client.h>

namespace tintara {
namespace {

// Server-side frames, asked for in the standard way.
constexpr const char* kDecorationManager = "zxdg_decoration_manager_v1";
// Only KWin offers to colour the frames it draws: its frames have the
// minimise and close buttons and the window menu. wlroots compositors (sway)
// offer frames too, with a title and neither buttons nor menu.
constexpr const char* kKWinDecorationPalette = "org_kde_kwin_server_decoration_palette_manager";

struct Offers {
    bool decorations = false;
    bool kwinFrames = false;
};

void Announced(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    auto* offers = static_cast<Offers*>(data);
    if (std::strcmp(interface, kDecorationManager) == 0)
        offers->decorations = true;
    else if (std::strcmp(interface, kKWinDecorationPalette) == 0)
        offers->kwinFrames = true;
}

void Withdrawn(void*, wl_registry*, std::uint32_t)
{}

const wl_registry_listener kListener = {&Announced, &Withdrawn};

// The compositor's globals, read once on a connection that is closed again.
bool FramesWithWindowMenuOffered()
{
    // libwayland takes a handed-over socket for the first connection: Qt's.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    Offers offers;
    wl_registry* registry = wl_display_get_registry(display);
    if (registry) {
        wl_registry_add_listener(registry, &kListener, &offers);
        if (wl_display_roundtrip(display) < 0)
            offers = {};
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    return offers.decorations && offers.kwinFrames;
}

} // namespace

bool CompositorDecoratesWindows()
{
    static const bool decorates =
        QGuiApplication::platformName() == QLatin1String("wayland") && FramesWithWindowMenuOffered();
    return decorates;
}

} // namespace tintara
