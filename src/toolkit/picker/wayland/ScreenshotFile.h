#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <time.h>

namespace tintara {

// The clock that file times are stamped with (the kernel's coarse real-time
// clock), read before a screenshot is asked for.
timespec FileClockNow();

// Reads the picture the portal names (a file: URI) and removes the file
// when the back end made it for this request: a regular file of this user,
// created (its birth time) at or after `asked`. A file that was there
// before, or whose birth time the file system does not keep, is left as it
// is. None when the URI is no local file or the file cannot be read whole.
std::optional<QByteArray> TakeScreenshotFile(const QString& uri, timespec asked);

} // namespace tintara
