#pragma once

// The desktop's own settings, through the desktop portal's Settings interface
// (served by GNOME's and GTK's portal back ends): read once at start, then
// followed while the program runs.

#include "toolkit/theme/GtkSettings.h"

#include <QDBusMessage>
#include <QFont>
#include <QObject>

namespace tintara {

// Reads the desktop's colour scheme, GTK theme, font and icon theme from the
// portal into settings, when the portal is running: it is never started for
// this, and a portal that does not answer at once is not waited for long.
void ReadPortalSettings(GtkDesktopSettings& settings);

// Gives the application what the desktop asks for now, and again whenever
// the desktop portal announces a change (the user turns dark mode on, picks
// another font), as programs of the desktop follow it.
class SettingsPortalFollower : public QObject {
    Q_OBJECT
public:
    SettingsPortalFollower(GtkDesktopSettings settings, QObject* parent);

    const GtkDesktopSettings& Settings() const { return settings_; }

public slots:
    // The portal's SettingChanged(group, key, value).
    void SettingChanged(const QDBusMessage& message);

private:
    void TakeChange(const QDBusMessage& message);
    void Apply(const GtkDesktopSettings& before);

    GtkDesktopSettings settings_;
    QFont themeFont_; // the font before the desktop's
};
} // namespace tintara
