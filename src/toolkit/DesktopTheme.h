#pragma once

// Which of Qt's platform themes the program starts with.
//
// On a GTK-based desktop (GNOME, Cinnamon, MATE, Xfce, ...) Qt tries its GTK 3
// theme plugin first: it starts GTK inside the program, which maps some sixty
// libraries more and doubles the memory, and gives this window nothing it
// uses (its faces and colours are its own, and its colour dialog is Qt's).
// There the program takes the GNOME theme built into Qt's platform plugins
// instead, the one Qt itself falls back on without the plugin (the GNOME
// dialog button order and key bindings); the desktop's dark mode, font and
// icon theme are read apart (see GtkDesktopSettings.h). A theme the user names in QT_QPA_PLATFORMTHEME is always
// honoured, exactly as Qt would, and every other desktop is left to Qt.

#include <QByteArray>
#include <QByteArrayList>

namespace tintara {

// The theme to start Qt with on the desktop named by XDG_CURRENT_DESKTOP
// (a colon-separated list), given the user's QT_QPA_PLATFORMTHEME: "gnome"
// where Qt would load its GTK 3 plugin, or empty to leave the choice to Qt.
QByteArray ChosenPlatformTheme(const QByteArray& currentDesktop, const QByteArray& userTheme);

// Starts Qt on the chosen theme. Made before the application object and
// finished right after it: the arguments it adds name the theme, and while it
// lasts Qt does not add the desktop's own list of themes after it (the list
// that would bring the GTK 3 plugin back).
class DesktopThemeChoice {
public:
    // Reads XDG_CURRENT_DESKTOP and QT_QPA_PLATFORMTHEME.
    DesktopThemeChoice();
    DesktopThemeChoice(const QByteArray& currentDesktop, const QByteArray& userTheme);
    ~DesktopThemeChoice() { Finish(); }
    DesktopThemeChoice(const DesktopThemeChoice&) = delete;
    DesktopThemeChoice& operator=(const DesktopThemeChoice&) = delete;

    // The arguments for Qt's command line: "-platformtheme NAME", or none.
    const QByteArrayList& Arguments() const { return arguments_; }

    // Once the application object exists: Qt reads the desktop's settings as
    // usual from then on, its effects are those the theme asks for, and the
    // application takes the desktop's dark mode, font and icon theme.
    void Finish();

private:
    QByteArrayList arguments_;
    bool pending_ = false;
};

} // namespace tintara
