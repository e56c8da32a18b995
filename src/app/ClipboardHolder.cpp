#include "app/ClipboardHolder.h"

#include "toolkit/picker/ScreenPicker.h"
#include "toolkit/window/OwnFrame.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tintara {
namespace {

constexpr int kReadyFd = 3;
constexpr char kReady = '1';

std::string OwnExecutable()
{
    std::array<char, PATH_MAX> path{};
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), std::size_t(n)) : std::string();
}

class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Standard input, output and error on /dev/null.
    bool NullStreams()
    {
        for (int fd : {0, 1, 2})
            if (posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0) != 0)
                return false;
        return true;
    }

    // Streams on /dev/null, the write end of `ready` as fd 3, its own session.
    bool Prepare(const int ready[2])
    {
        return NullStreams() && posix_spawn_file_actions_addclose(&actions_, ready[0]) == 0 &&
            posix_spawn_file_actions_adddup2(&actions_, ready[1], kReadyFd) == 0 &&
            posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID) == 0;
    }

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

bool ReadReady(int fd)
{
    char answer = 0;
    ssize_t n = 0;
    do
        n = ::read(fd, &answer, 1);
    while (n < 0 && errno == EINTR);
    return n == 1 && answer == kReady;
}

// How long a Wayland compositor may take to give the holder's window the
// keyboard.
constexpr int kFocusWaitMs = 3000;

// A Wayland compositor takes the clipboard only from a client whose surface
// has the keyboard (sway, GNOME and KDE alike): for that moment the holder
// shows a window of one pixel, and hides it again once the text is set.
class TFocusWindow : public QRasterWindow {
public:
    TFocusWindow()
    {
        setFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setMinimumSize(QSize(1, 1));
        setMaximumSize(QSize(1, 1));
        resize(1, 1);
    }

    bool ShowUntilActive()
    {
        show();
        requestActivate();
        QElapsedTimer waited;
        waited.start();
        while (QGuiApplication::focusWindow() != this && waited.elapsed() < kFocusWaitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return QGuiApplication::focusWindow() == this;
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(0, 0, 1, 1), Qt::transparent); }
};

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Qt sets the clipboard and reads it back: on X11 a refused selection shows
// as another owner's text.
bool TakeClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->ownsClipboard() && clipboard->text(QClipboard::Clipboard) == text;
}

// In a Wayland session wl-copy (wl-clipboard) holds the text: it takes the
// clipboard through the compositor's data-control protocol where there is
// one (wlroots desktops, KDE), which needs no window, and otherwise with a
// window of its own for a moment (GNOME); it stays in the background itself
// and exits 0 once it holds the text.
bool HoldWithWlCopy(const std::string& text)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wl-copy"));
    if (program.isEmpty())
        return false;
    const std::string path = program.toStdString();
    std::string name = "wl-copy", end = "--", copy = text;
    char* argv[] = {name.data(), end.data(), copy.data(), nullptr};
    SpawnSetup setup;
    pid_t child = -1;
    const bool started =
        setup.NullStreams() && posix_spawn(&child, path.c_str(), &setup.actions_, nullptr, argv, environ) == 0;
    int status = 0;
    return started && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool HoldClipboardInBackground(const std::string& text)
{
    if (InWaylandSession() && HoldWithWlCopy(text))
        return true;
    const std::string self = OwnExecutable();
    int ready[2];
    if (self.empty() || ::pipe2(ready, O_CLOEXEC) != 0)
        return false;
    SpawnSetup setup;
    std::string name = "tinra-pick", hold = "--hold-clipboard", readyFd = "--ready-fd", fd = "3";
    std::string copy = text;
    char* argv[] = {name.data(), hold.data(), copy.data(), readyFd.data(), fd.data(), nullptr};
    pid_t child = -1;
    const bool started = setup.Prepare(ready) &&
        posix_spawn(&child, self.c_str(), &setup.actions_, &setup.attributes_, argv, environ) == 0;
    ::close(ready[1]);
    const bool holds = started && ReadReady(ready[0]);
    ::close(ready[0]);
    if (started && !holds)
        ::waitpid(child, nullptr, 0);
    return holds;
}

int HoldClipboard(const std::string& text, int readyFd, char* name)
{
    int argc = 1;
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    QtWaylandFramesOff noQtFrames;
    const QString code = QString::fromStdString(text);
    bool holds = !QGuiApplication::screens().isEmpty();
    if (holds && OnWayland()) {
        TFocusWindow focus;
        holds = focus.ShowUntilActive() && TakeClipboard(code);
        focus.hide();
    } else if (holds) {
        holds = TakeClipboard(code);
    }
    if (readyFd >= 0) {
        if (holds)
            (void)!::write(readyFd, &kReady, 1);
        ::close(readyFd);
    }
    if (!holds)
        return 2;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &application, [](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !QGuiApplication::clipboard()->ownsClipboard())
            QCoreApplication::quit();
    });
    return QGuiApplication::exec();
}

} // namespace tintara
