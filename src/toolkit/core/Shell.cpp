#include "toolkit/core/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tintara {
namespace {

// "https://…", "mailto:…" and the like are addresses; anything else is a file
// path, relative to the current folder as the shell would take it. A single
// letter before ":" is a drive, not a scheme.
QUrl TargetUrl(const QString& target)
{
    if (target.isEmpty())
        return {};
    QUrl url(target, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool OpenWithDesktop(const QString& target)
{
    const QUrl url = TargetUrl(target);
    return url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url);
}

TShell::Opener& CurrentOpener()
{
    static TShell::Opener opener = OpenWithDesktop;
    return opener;
}

} // namespace

bool TShell::Open(const QString& target)
{
    return CurrentOpener()(target);
}

TShell::Opener TShell::SetOpener(Opener opener)
{
    std::swap(CurrentOpener(), opener);
    return opener;
}

} // namespace tintara
