#pragma once

#include <QIcon>
#include <QString>

namespace tintara {

// The application icon MAINICON, read from the resources the program carries
// in its own file; a null icon when the file has none.
QIcon LoadMainIcon(const QString& programFile);

} // namespace tintara
