#pragma once

#include "toolkit/picker/PickResult.h"

#include <QString>

#include <chrono>
#include <optional>

class QObject;

namespace tintara {

// How long the portal may take to answer before the pick counts as failed
// and its request is closed.
inline constexpr std::chrono::milliseconds kPortalPickTimeout{60000};

// Asks the desktop portal on the session bus (org.freedesktop.portal.Desktop,
// its Screenshot interface at version 2 or later) to let the user pick a
// colour anywhere on the screen. parentWindow is the portal's identifier of
// the window asking ("x11:" and the window id in hex, or "" where there is
// none). Nothing blocks: done is called exactly once, from the event loop and
// never before this returns: Taken with the colour, Cancelled when the user
// cancelled, Failed for every other end (no portal, an older one, an error,
// an answer that makes no sense, no answer in time). When context is
// destroyed first, the portal's request is closed and done is never called.
void StartPortalColorPick(QObject* context, const QString& parentWindow, TPickDone done);

// The time the portal may take (kPortalPickTimeout unless changed); returns
// the previous one. Tests shorten it.
std::chrono::milliseconds SetPortalPickTimeout(std::chrono::milliseconds timeout);

// The colour the portal reports as three sRGB channels in [0, 1]: each
// rounded to the nearest of 0..255. No colour when a channel lies outside
// [0, 1] or is not a number.
std::optional<TColor> ColorFromPortal(double red, double green, double blue);

} // namespace tintara
