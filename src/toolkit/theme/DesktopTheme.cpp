#include "toolkit/theme/DesktopTheme.h"

#include "toolkit/theme/SettingsPortal.h"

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

// The desktop as Qt names it, else empty.
QByteArray DesktopEnvironment()
{
    const QByteArray current = qgetenv("XDG_CURRENT_DESKTOP");
    if (!current.isEmpty())
        return current.toUpper();
    if (!qEnvironmentVariableIsEmpty("KDE_FULL_SESSION"))
        return QByteArrayLiteral("KDE");
    if (!qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"))
        return QByteArrayLiteral("GNOME");
    // The session's name, or the path of its .desktop file.
    QByteArray session = qgetenv("DESKTOP_SESSION");
    session = session.mid(session.lastIndexOf('/') + 1);
    return session == "gnome" || session == "xfce" || session == "kde" ? session.toUpper() : QByteArray();
}

// "gnome" where Qt would load its GTK 3 plugin, or empty to leave the choice
// to Qt.
QByteArray ChosenPlatformTheme(const QByteArray& desktopEnvironment, const QByteArray& userTheme)
{
    if (!userTheme.isEmpty())
        return {};
    for (const QByteArray& desktop : desktopEnvironment.split(':'))
        if (IsGtkBased(desktop))
            return QByteArrayLiteral("gnome");
    return {};
}

} // namespace

DesktopThemeChoice::DesktopThemeChoice(char* programName)
{
    const QByteArray theme = ChosenPlatformTheme(DesktopEnvironment(), qgetenv("QT_QPA_PLATFORMTHEME"));
    if (!theme.isEmpty())
        arguments_ = {QByteArrayLiteral("-platformtheme"), theme};
    argv_.push_back(programName);
    for (QByteArray& argument : arguments_)
        argv_.push_back(argument.data());
    argc_ = int(argv_.size());
    argv_.push_back(nullptr);
    if (theme.isEmpty())
        return;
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
    new SettingsPortalFollower(ReadGtkDesktopSettings(), qApp);
}

} // namespace tintara
