#pragma once

#include "toolkit/picker/PickResult.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QObject;

namespace tintara {

// How the desktop's own picker ended.
enum class TPortalPickEnd {
    Taken,       // with the colour
    Cancelled,   // response 1
    Refused,     // response 2: the back end could not pick, or gave up waiting
    Unavailable, // no portal, no Screenshot interface of version 2, the call refused
    Broken,      // an answer that makes no sense (no colour, or not (ddd) in [0, 1])
};

struct TPortalPick {
    TPortalPickEnd End = TPortalPickEnd::Unavailable;
    TColor Color = 0;                    // when Taken
    std::chrono::milliseconds Waited{0}; // from the call to the response
};

using TPortalPickDone = std::function<void(const TPortalPick& pick)>;

// Asks the desktop portal on the session bus (org.freedesktop.portal.Desktop,
// its Screenshot interface at version 2 or later) to let the user pick a
// colour anywhere on the screen. parentWindow is the portal's identifier of
// the window asking ("x11:" and the window id in hex, or "" where there is
// none). Nothing blocks, and the response is awaited as long as the desktop
// shows its picker (GNOME and KDE end theirs after about 25 s; sway's stays
// until the user clicks or presses Escape). done is called exactly once,
// from the event loop and never before this returns. When context is
// destroyed first, the portal's request is closed and done is never called.
void StartPortalColorPick(QObject* context, const QString& parentWindow, TPortalPickDone done);

// The colour the portal reports as three sRGB channels in [0, 1]: each
// rounded to the nearest of 0..255. No colour when a channel lies outside
// [0, 1] or is not a number.
std::optional<TColor> ColorFromPortal(double red, double green, double blue);

} // namespace tintara
