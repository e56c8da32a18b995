#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace tintara {

// How the desktop's screenshot ended: the picture file's contents, or why not.
struct TPortalScreenshot {
    bool Cancelled = false;          // the user said no (response 1)
    std::optional<QByteArray> Bytes; // the picture as the back end wrote it (PNG)
};

using TPortalScreenshotDone = std::function<void(const TPortalScreenshot& shot)>;

// Asks the desktop portal for a screenshot of the whole desktop without
// asking the user anything (interactive false; a desktop may still ask once
// whether the program may take screenshots). The picture is read from the
// file the portal names, and that file removed where the back end made it
// for this request (see ScreenshotFile.h). done is called exactly once, from
// the event loop; never when context is destroyed first.
void StartPortalScreenshot(QObject* context, const QString& parentWindow, TPortalScreenshotDone done);

} // namespace tintara
