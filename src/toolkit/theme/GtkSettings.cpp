/*
 * Gathers a GTK desktop's look into one GtkDesktopSettings and interprets parts of it. The sources
 * write into the same struct in turn, so reading order is precedence: the system file, the user's
 * file, then the portal. A key that a later source lacks keeps its earlier value.
 */
#include "toolkit/theme/GtkSettings.h"

#include "toolkit/theme/SettingsPortal.h"

#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tintara {
namespace {

// GTK's own convention: "Adwaita:dark" in GTK_THEME, "Adwaita-dark" as a name.
bool NamesDarkVariant(const QString& themeName)
{
    // Matches anywhere in the name and in either case, so "Foo-Darker" counts as dark too.
    static const QRegularExpression dark(QStringLiteral("[:-]dark"), QRegularExpression::CaseInsensitiveOption);
    return dark.match(themeName).hasMatch();
}

bool IsTrue(const QString& value)
{
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1") ||
        value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

void ReadSettingsFile(const QString& path, GtkDesktopSettings& settings)
{
    // A file that cannot be opened leaves the settings as they were, so neither file is required.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ReadGtkSettingsIni(file.readAll(), settings);
}

} // namespace

bool PrefersDark(const GtkDesktopSettings& settings)
{
    if (!settings.gtkThemeVariable.isEmpty())
        return NamesDarkVariant(settings.gtkThemeVariable);
    if (settings.colorScheme == 1u)
        return true;
    if (settings.colorScheme == 2u)
        return false;
    // Reached when the scheme is unset, 0 or a number other than 1 and 2.
    return settings.preferDarkTheme || NamesDarkVariant(settings.gtkTheme);
}

void ReadGtkSettingsIni(const QByteArray& text, GtkDesktopSettings& settings)
{
    bool inSettings = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Keys count only under this exact header; another section switches reading off until
            // the header comes again.
            inSettings = line == "[Settings]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSettings || equals < 0 || line.startsWith('#'))
            continue;
        const QByteArray key = line.left(equals).trimmed();
        // Only the first equals sign splits the line, so a value may contain more. An empty value
        // still replaces an earlier one.
        const QString value = QString::fromUtf8(line.mid(equals + 1).trimmed());
        if (key == "gtk-application-prefer-dark-theme")
            settings.preferDarkTheme = IsTrue(value);
        else if (key == "gtk-theme-name")
            settings.gtkTheme = value;
        else if (key == "gtk-font-name")
            settings.fontName = value;
        else if (key == "gtk-icon-theme-name")
            settings.iconTheme = value;
    }
}

GtkDesktopSettings ReadGtkDesktopSettings()
{
    GtkDesktopSettings settings;
    settings.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    ReadSettingsFile(QStringLiteral("/etc/gtk-3.0/settings.ini"), settings);
    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ReadSettingsFile(userConfig + QStringLiteral("/gtk-3.0/settings.ini"), settings);
    ReadPortalSettings(settings);
    return settings;
}

std::optional<QFont> FontFromPangoName(const QString& description)
{
    const QString trimmed = description.trimmed();
    const qsizetype split = trimmed.lastIndexOf(QLatin1Char(' '));
    bool isNumber = false;
    // "Noto Sans CJK JP 10.5" splits at its last space into the family and 10.5. With no space,
    // split is -1 and isNumber stays false; a last word such as "Bold" fails to parse, and both
    // end in nullopt.
    const double points = split > 0 ? QStringView(trimmed).mid(split + 1).toDouble(&isNumber) : 0;
    if (!isNumber || points < 1 || points > 200)
        return std::nullopt;
    // The size is cut to whole points, so 10.5 becomes 10.
    return QFont(trimmed.left(split), int(points));
}

} // namespace tintara
