// Tintara: a colour-code editor. Start-up: the application with its title,
// the main window, then the event loop until the main window closes.

#include "gui/AppIcon.h"
#include "gui/MainUnit.h"
#include "toolkit/core/Application.h"
#include "toolkit/theme/DeferredIcons.h"
#include "toolkit/theme/DesktopTheme.h"
#include "toolkit/window/OwnFrame.h"

#include <QApplication>
#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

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

// Until the window system has started and has a screen, what anybody writes to
// standard error is held back: the libraries beneath Qt (libwayland, a
// framebuffer or DRM back end) write their complaints there directly. It is
// passed on once the start has succeeded, and dropped when it has failed, so
// that a failed start says one line. It is held in memory (an anonymous
// memory file, which no folder shows), since the program writes no files;
// where none can be made, standard error is left as it is.
class HeldStandardError {
public:
    HeldStandardError()
    {
        std::fflush(stderr);
        held_ = ::memfd_create("tinra-held-stderr", MFD_CLOEXEC);
        saved_ = held_ >= 0 ? ::dup(STDERR_FILENO) : -1;
        if (saved_ < 0 || ::dup2(held_, STDERR_FILENO) < 0)
            Restore();
    }
    ~HeldStandardError()
    {
        Release();
        if (held_ >= 0)
            ::close(held_);
    }
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    // Standard error as it was, with what was held written to it.
    void Release()
    {
        if (!Restore())
            return;
        char buffer[4096];
        off_t at = 0;
        for (ssize_t n; (n = ::pread(held_, buffer, sizeof buffer, at)) > 0; at += n)
            if (!WriteAll(buffer, static_cast<std::size_t>(n)))
                break;
    }

    // Standard error as it was; what was held is dropped.
    bool Restore()
    {
        if (saved_ < 0)
            return false;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        return true;
    }

private:
    static bool WriteAll(const char* bytes, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(STDERR_FILENO, bytes, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            bytes += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    int held_ = -1;
    int saved_ = -1;
};

HeldStandardError* heldStandardError = nullptr;
bool startingUp = true; // no window system with a screen yet

QByteArray FirstLine(const QString& message)
{
    return message.section(QLatin1Char('\n'), 0, 0).toLocal8Bit();
}

bool StartingUp()
{
    return startingUp;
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
    if (heldStandardError)
        heldStandardError->Restore();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// A display that cannot be opened (a stale DISPLAY of a closed ssh or tmux
// session) makes Qt warn and then abort with several lines; a platform that
// starts without a screen (linuxfb without a frame buffer, eglfs without a
// GPU) warns and then aborts or crashes. Until a platform plugin has started
// with a screen, this keeps the plugins' warnings back and turns Qt's fatal
// message into one line and exit status 1. Everything else goes to the
// handler that was there before.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (StartingUp()) {
        if (type == QtFatalMsg) {
            if (firstPlatformComplaint.isEmpty())
                firstPlatformComplaint = FirstLine(message);
            ReportNoWindowSystem();
        }
        const bool fromPlatform = context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0;
        if (fromPlatform && type != QtDebugMsg) {
            static const QString noDisplay = QStringLiteral("could not connect to display ");
            if (unopenedDisplay.isEmpty() && message.startsWith(noDisplay, Qt::CaseInsensitive))
                unopenedDisplay = message.mid(noDisplay.size()).toLocal8Bit();
            if (firstPlatformComplaint.isEmpty())
                firstPlatformComplaint = FirstLine(message);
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
    // -platform, ...) must not reach Qt either: it sees the program's name, and
    // the platform theme the program starts it with (see DesktopTheme.h).
    static char fallbackName[] = "tinra";
    tintara::DesktopThemeChoice theme(argv[0] ? argv[0] : fallbackName);
    HeldStandardError held;
    heldStandardError = &held;
    QApplication application(theme.Argc(), theme.Argv());
    theme.Finish();
    // A platform without a screen can show no window.
    if (QGuiApplication::screens().isEmpty())
        ReportNoWindowSystem();
    startingUp = false;
    heldStandardError = nullptr;
    held.Release();
    tintara::LoadQtJapanese();
    tintara::DeferStandardIcons();
    // Ties the window to its desktop entry and icon on Wayland and in task bars.
    QGuiApplication::setDesktopFileName(QStringLiteral(TINTARA_APP_ID));
    tintara::Application().SetTitle(QStringLiteral("Tintara"));
    tintara::Application().SetIcon(tintara::LoadMainIcon(tintara::Application().ExeName()));
    tintara::QtWaylandFramesOff noQtFrames;
    tintara::TMainForm mainForm;
    tintara::MainForm = &mainForm;
    tintara::Application().SetMainWindow(&mainForm);
    mainForm.show();
    noQtFrames.FirstWindowShown();
    // The task-bar entry and the dialogs take the application icon; the main
    // window keeps its own. Set after the window exists, so that its creation
    // does not first hand the window the application icon only to replace it.
    QApplication::setWindowIcon(tintara::Application().Icon());
    const int result = application.exec();
    tintara::MainForm = nullptr;
    return result;
}
