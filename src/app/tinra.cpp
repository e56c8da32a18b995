// Tintara: a colour-code editor. Start-up: the application with its title,
// the main window, then the event loop until the main window closes.

#include "gui/AppIcon.h"
#include "toolkit/Application.h"
#include "gui/MainUnit.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt aborts with a long message when it finds no display; say it in one line.
bool HasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    if (!HasDisplay()) {
        std::fputs("tinra: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    // Ties the window to its desktop entry and icon on Wayland and in task bars.
    QGuiApplication::setDesktopFileName(QStringLiteral(TINTARA_APP_ID));
    tintara::Application().SetTitle(QStringLiteral("Tintara"));
    tintara::Application().SetIcon(tintara::LoadMainIcon(tintara::Application().ExeName()));
    tintara::TMainForm mainForm;
    tintara::MainForm = &mainForm;
    tintara::Application().SetMainWindow(&mainForm);
    mainForm.show();
    // The task-bar entry and the dialogs take the application icon; the main
    // window keeps its own. Set after the window exists, so that its creation
    // does not first hand the window the application icon only to replace it.
    QApplication::setWindowIcon(tintara::Application().Icon());
    const int result = application.exec();
    tintara::MainForm = nullptr;
    return result;
}
