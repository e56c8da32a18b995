#pragma once

// What a GTK-based desktop asks of every window: light or dark, the interface
// font and the icon theme.
//
// There the program does without Qt's GTK 3 theme (see DesktopTheme.h), which
// was what passed these on to Qt. They are read here instead, the way GTK 3
// programs read them; SettingsPortal.h gives them to the application and
// follows the desktop's changes.

#include <QByteArray>
#include <QFont>
#include <QString>

#include <optional>

namespace tintara {

struct GtkDesktopSettings {
    QString gtkThemeVariable;        // GTK_THEME, e.g. "Adwaita:dark"
    std::optional<uint> colorScheme; // the desktop's colour scheme: 0 none, 1 dark, 2 light
    QString gtkTheme;                // the GTK theme, e.g. "Adwaita-dark"
    bool preferDarkTheme = false;    // gtk-application-prefer-dark-theme
    QString fontName;                // a Pango font description, e.g. "Cantarell 11"
    QString iconTheme;               // e.g. "Adwaita"
};

// GTK_THEME decides alone, as it does for GTK; then the desktop's colour
// scheme, where it states one; then the GTK theme's dark variant.
bool PrefersDark(const GtkDesktopSettings& settings);

// Reads the settings a GTK 3 settings.ini holds into settings; a later file
// overrides an earlier one key by key, as in GTK.
void ReadGtkSettingsIni(const QByteArray& text, GtkDesktopSettings& settings);

// Reads GTK_THEME, the system's and then the user's GTK 3 settings files, and
// then the desktop's own settings through the desktop portal (its Settings
// interface, which GNOME's and GTK's portal back ends serve) when the portal
// is running: it is never started for this, and a portal that does not
// answer at once is not waited for long.
GtkDesktopSettings ReadGtkDesktopSettings();

// The font a Pango description names ("Noto Sans CJK JP 10.5": family, then
// the size in points), as Qt's GNOME theme reads it; nullopt when it names
// no size.
std::optional<QFont> FontFromPangoName(const QString& description);

} // namespace tintara
