// Tintara: a colour-code editor. Start-up: the application with its title,
// the main window, then the event loop until the main window closes.

#include "gui/AppIcon.h"
#include "gui/MainUnit.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// What the window system's plugins said while none of them could start.
QtMessageHandler previousHandler = nullptr;
QByteArray unopenedDisplay;
QByteArray firstPlatformComplaint;

bool StartingUp()
{
    // Qt names the platform only once its plugin has started.
    return QGuiApplication::platformName().isEmpty();
}

[[noreturn]] void ReportNoWindowSystem()
{
    QByteArray line = "tinra: ";
    if (!unopenedDisplay.isEmpty())
        line += "cannot open display " + unopenedDisplay;
    else if (!firstPlatformComplaint.isEmpty())
        line += "cannot start the window system: " + firstPlatformComplaint;
    else
        line += "cannot start the window system";
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// A display that cannot be opened (a stale DISPLAY of a closed ssh or tmux
// session) makes Qt warn and then abort with several lines. While no
// platform plugin has started, this keeps the plugins' warnings back and
// turns Qt's fatal message into one line and exit status 1. Everything else
// goes to the handler that was there before.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (StartingUp()) {
        if (type == QtFatalMsg)
            ReportNoWindowSystem();
        const bool fromPlatform = context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0;
        if (fromPlatform && type != QtDebugMsg) {
            static const QString noDisplay = QStringLiteral("could not connect to display ");
            if (unopenedDisplay.isEmpty() && message.startsWith(noDisplay, Qt::CaseInsensitive))
                unopenedDisplay = message.mid(noDisplay.size()).toLocal8Bit();
            if (firstPlatformComplaint.isEmpty())
                firstPlatformComplaint = message.section(QLatin1Char('\n'), 0, 0).toLocal8Bit();
            return;
        }
    }
    previousHandler(type, context, message);
}

} // namespace

int main(int, char* argv[])
{
    if (!HasDisplay()) {
        std::fputs("tinra: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
    // The program takes no options, and Qt's own (-reverse, -qwindowtitle,
    // -platform, ...) must not reach Qt either: it sees only the program's name.
    static char fallbackName[] = "tinra";
    int qtArgc = 1;
    char* qtArgv[] = {argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(qtArgc, qtArgv);
    tintara::LoadQtJapanese();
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
