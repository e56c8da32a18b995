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
// icon theme are read apart (see GtkSettings.h). A theme the user
// names in QT_QPA_PLATFORMTHEME is always honoured, exactly as Qt would, and
// every other desktop is left to Qt.

#include <QByteArray>
#include <QByteArrayList>

#include <vector>

namespace tintara {

// Starts Qt on the chosen theme. Made before the application object, which
// takes its command line (the program's name, and the theme's name where one
// was chosen), and finished right after it. Until then Qt does not add the
// desktop's own list of themes after the chosen one (the list that would
// bring the GTK 3 plugin back). It must outlive the application object, which
// keeps the command line.
class DesktopThemeChoice {
public:
    // Reads the desktop as Qt names it (XDG_CURRENT_DESKTOP in capitals, such
    // as "UBUNTU:GNOME", else the older session variables) and
    // QT_QPA_PLATFORMTHEME.
    explicit DesktopThemeChoice(char* programName);
    ~DesktopThemeChoice() { Finish(); }
    DesktopThemeChoice(const DesktopThemeChoice&) = delete;
    DesktopThemeChoice& operator=(const DesktopThemeChoice&) = delete;

    // Qt's command line, for the application object.
    int& Argc() { return argc_; }
    char** Argv() { return argv_.data(); }

    // Once the application object exists: Qt reads the desktop's settings as
    // usual from then on, its effects are those the theme asks for, and the
    // application takes the desktop's dark mode, font and icon theme.
    void Finish();

private:
    QByteArrayList arguments_;
    std::vector<char*> argv_;
    int argc_ = 0;
    bool pending_ = false;
};

} // namespace tintara
