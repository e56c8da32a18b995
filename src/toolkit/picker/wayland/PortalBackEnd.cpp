/*
 * Finds which back end the portal would use by reading the .portal files in name order.
 * PortalBackEndIsWlr gathers the desktops and the folder, Serves judges one file and ListOf splits
 * its lists. The first file that serves ends the search, so a wlr.portal sorted after it does not
 * count. Nothing is cached: a call reads the environment and the folder anew.
 */
#include "toolkit/picker/wayland/PortalBackEnd.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tintara {
namespace {

const QString kScreenshotBackEnd = QStringLiteral("org.freedesktop.impl.portal.Screenshot");

// `line` must start with `key`, which is cut off by length: "UseIn=sway;wlroots;" gives "sway" and
// "wlroots", the last ';' adding no empty entry.
QStringList ListOf(const QString& line, const QString& key)
{
    return line.mid(key.size()).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Whether a .portal file offers Screenshot to one of `desktops`.
bool Serves(const QString& path, const QStringList& desktops)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > qint64{64} * 1024)
        return false;
    QStringList interfaces, useIn;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("Interfaces=")))
            interfaces = ListOf(line, QStringLiteral("Interfaces="));
        else if (line.startsWith(QLatin1String("UseIn=")))
            useIn = ListOf(line, QStringLiteral("UseIn="));
    }
    if (!interfaces.contains(kScreenshotBackEnd))
        return false;
    // With XDG_CURRENT_DESKTOP unset the list is empty, so no file serves.
    for (const QString& desktop : desktops)
        if (useIn.contains(desktop, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool PortalBackEndIsWlr()
{
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString folder = qEnvironmentVariableIsEmpty("XDG_DESKTOP_PORTAL_DIR")
        ? QStringLiteral("/usr/share/xdg-desktop-portal/portals")
        : qEnvironmentVariable("XDG_DESKTOP_PORTAL_DIR");
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.portal")}, QDir::Files, QDir::Name))
        if (Serves(dir.filePath(name), desktops))
            return name == QLatin1String("wlr.portal");
    return false;
}

} // namespace tintara
