/*
 * Requests a screenshot through StartPortalRequest and, when the answer names a file, has
 * TakeScreenshotFile fetch its contents.
 */
#include "toolkit/picker/wayland/PortalScreenshot.h"

#include "toolkit/picker/wayland/PortalRequest.h"
#include "toolkit/picker/wayland/ScreenshotFile.h"

#include <QVariantMap>

#include <utility>

namespace tintara {
namespace {

constexpr uint kFirstVersion = 1;

} // namespace

void StartPortalScreenshot(QObject* context, const QString& parentWindow, TPortalScreenshotDone done)
{
    // Read before the request is sent: a later reading could make a quickly written picture look
    // older than the request, and it would not be removed.
    const timespec asked = FileClockNow();
    const QVariantMap options{{QStringLiteral("interactive"), false}, {QStringLiteral("modal"), false}};
    StartPortalRequest(context, QStringLiteral("Screenshot"), kFirstVersion, parentWindow, options,
                       [done = std::move(done), asked](const TPortalAnswer& answer) {
                           TPortalScreenshot shot;
                           // A portal that could not be asked leaves Cancelled false and Bytes
                           // empty, which keeps failure apart from the user's refusal.
                           shot.Cancelled = answer.Answered && answer.Response == 1;
                           const QVariant uri = answer.Results.value(QStringLiteral("uri"));
                           if (answer.Answered && answer.Response == 0 && uri.metaType().id() == QMetaType::QString)
                               shot.Bytes = TakeScreenshotFile(uri.toString(), asked);
                           done(shot);
                       });
}

} // namespace tintara
