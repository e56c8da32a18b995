#include "toolkit/DesktopTheme.h"

#include "toolkit/GtkDesktopSettings.h"

#include <QApplication>

#include <array>

namespace tintara {
namespace {

// The desktops for which Qt tries its GTK 3 theme plugin first, falling back
// on its built-in GNOME theme.
constexpr std::array kGtkBasedDesktops{"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};

bool IsGtkBased(const QByteArray& desktop)
{
    for (const char* name : kGtkBasedDesktops)
        if (desktop == name)
            return true;
    return false;
}

} // namespace

QByteArray ChosenPlatformTheme(const QByteArray& currentDesktop, const QByteArray& userTheme)
{
    if (!userTheme.isEmpty() || currentDesktop == "KDE")
        return {};
    for (const QByteArray& desktop : currentDesktop.split(':'))
        if (IsGtkBased(desktop))
            return QByteArrayLiteral("gnome");
    return {};
}

DesktopThemeChoice::DesktopThemeChoice()
    : DesktopThemeChoice(qgetenv("XDG_CURRENT_DESKTOP"), qgetenv("QT_QPA_PLATFORMTHEME"))
{}

DesktopThemeChoice::DesktopThemeChoice(const QByteArray& currentDesktop, const QByteArray& userTheme)
{
    const QByteArray theme = ChosenPlatformTheme(currentDesktop, userTheme);
    if (theme.isEmpty())
        return;
    arguments_ = {QByteArrayLiteral("-platformtheme"), theme};
    // Qt adds the desktop's themes to the named one only when it reads the
    // desktop's settings, and it tries them all as plugins before it makes
    // any built-in theme: the GTK 3 plugin would still be loaded.
    QGuiApplication::setDesktopSettingsAware(false);
    pending_ = true;
}

void DesktopThemeChoice::Finish()
{
    if (!pending_)
        return;
    pending_ = false;
    QGuiApplication::setDesktopSettingsAware(true);
    // Qt takes the widgets' animations from the theme only when it reads the
    // desktop's settings; the GNOME theme asks for none (hover effects only).
    if (!qApp)
        return;
    QApplication::setEffectEnabled(Qt::UI_General, false);
    FollowGtkDesktopSettings(ReadGtkDesktopSettings());
}

} // namespace tintara
