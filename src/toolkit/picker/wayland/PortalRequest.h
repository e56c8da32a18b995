#pragma once

#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>

class QObject;

namespace tintara {

// How one request of the desktop portal's Screenshot interface ended.
struct TPortalAnswer {
    // False when the portal could not be asked: no portal on the session
    // bus, an older Screenshot interface than needed, the call refused or
    // not answered in time, or a response that makes no sense.
    bool Answered = false;
    uint Response = 2;                   // 0 done, 1 cancelled by the user, 2 ended otherwise
    QVariantMap Results;                 // the response's results, when answered
    std::chrono::milliseconds Waited{0}; // from the call to the response
};

using TPortalAnswered = std::function<void(const TPortalAnswer& answer)>;

// How long the portal may take to answer a call (not its response, which
// waits for the user): D-Bus's own default.
inline constexpr std::chrono::milliseconds kPortalCallTimeout{25000};

// Calls `method` of org.freedesktop.portal.Screenshot at version `version`
// or later, with `options` and a fresh handle token, and waits for the
// request's Response, from the portal alone. Nothing blocks: done is called
// exactly once, from the event loop and never before this returns. When
// context is destroyed first, the request is closed and done never called.
void StartPortalRequest(QObject* context, const QString& method, uint version, const QString& parentWindow,
                        QVariantMap options, TPortalAnswered done);

// The time a call may take (kPortalCallTimeout unless changed); returns the
// previous one. Tests shorten it.
std::chrono::milliseconds SetPortalCallTimeout(std::chrono::milliseconds timeout);

} // namespace tintara
