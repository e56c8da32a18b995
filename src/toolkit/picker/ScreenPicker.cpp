#include "toolkit/picker/ScreenPicker.h"

#include "toolkit/core/Events.h"
#include "toolkit/picker/ScreenSettle.h"
#include "toolkit/picker/cover/ScreenPickerSession.h"
#include "toolkit/picker/wayland/PortalBackEnd.h"
#include "toolkit/picker/wayland/PortalColorPick.h"
#include "toolkit/picker/wayland/PortalScreenshot.h"
#include "toolkit/picker/x11/X11Input.h"
#include "toolkit/picker/x11/X11Picker.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <memory>
#include <utility>

namespace tintara {
namespace {

using namespace std::chrono_literals;

// wlroots' back end answers 2 both when the user presses Escape in its
// picker and when it cannot pick; an answer this soon after an Escape the
// program saw is the user's cancel.
constexpr std::chrono::milliseconds kCancelAfterEscape = 1s;
// GNOME and KDE end their picker after about 25 s without a click (D-Bus's
// call timeout inside the back end): an answer 2 that late is the desktop
// giving up, not a desktop that cannot pick, so no screenshot follows.
constexpr std::chrono::milliseconds kBackEndGivesUp = 24s;

// How the portal knows which window asks, so that it can place its own above
// it: an X11 window id where Qt runs on X11 (XWayland included); natively on
// Wayland Qt 6.4 gives no exported handle, so none.
QString PortalParentWindow(QWidget* window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:") + QString::number(quint64(window->window()->winId()), 16);
}

// Escape as the program last saw it, while the desktop's picker is up: the
// key's release reaches the program's window once the picker has let go of
// the keyboard.
class TEscapeWatch : public QObject {
public:
    TEscapeWatch() { qApp->installEventFilter(this); }

    bool SeenWithin(std::chrono::milliseconds span) const { return seen_.isValid() && seen_.elapsed() <= span.count(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            seen_.start();
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer seen_;
};

// Over XWayland the windows are X windows whose pointer the server still
// knows to the device pixel; natively on Wayland, Qt's events say it.
std::unique_ptr<TPickerInput> InputOverScreenshot()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return X11PickerInput(false);
    return QtPickerInput();
}

// The desktop cannot pick: the program's own picker over its screenshot.
void PickOnScreenshot(QWidget* window, const QString& parent, TPickDone done)
{
    StartPortalScreenshot(window, parent, [done = std::move(done)](const TPortalScreenshot& shot) {
        if (shot.Cancelled)
            return done({TPickOutcome::Cancelled, 0});
        QImage desktop;
        if (shot.Bytes)
            desktop.loadFromData(*shot.Bytes);
        std::vector<TScreenPicture> pictures = PicturesFromDesktop(desktop);
        if (pictures.empty())
            return done({TPickOutcome::Failed, 0});
        TScreenPickerSession::Start(std::move(pictures), InputOverScreenshot(), done);
    });
}

// wlroots' back end cannot pick on a screen scaled by 2 or more: it fails
// after the user has clicked. Its screenshot serves instead, at once.
bool DesktopPickerCannotPick()
{
    if (!PortalBackEndIsWlr())
        return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() >= 2)
            return true;
    return false;
}

void PickThroughPortal(QWidget* window, TPickDone done)
{
    const QString parent = PortalParentWindow(window);
    if (DesktopPickerCannotPick())
        return PickOnScreenshot(window, parent, std::move(done));
    auto escape = std::make_shared<TEscapeWatch>();
    QPointer<QWidget> guard(window);
    StartPortalColorPick(window, parent, [=, done = std::move(done)](const TPortalPick& pick) {
        switch (pick.End) {
        case TPortalPickEnd::Taken: return done({TPickOutcome::Taken, pick.Color});
        case TPortalPickEnd::Cancelled: return done({TPickOutcome::Cancelled, 0});
        case TPortalPickEnd::Broken: return done({TPickOutcome::Failed, 0});
        case TPortalPickEnd::Refused:
            if (escape->SeenWithin(kCancelAfterEscape))
                return done({TPickOutcome::Cancelled, 0});
            if (pick.Waited >= kBackEndGivesUp)
                return done({TPickOutcome::Failed, 0});
            break;
        case TPortalPickEnd::Unavailable: break;
        }
        PickOnScreenshot(guard, parent, done);
    });
}

} // namespace

bool InWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void StartScreenColorPick(QWidget* window, TPickDone done)
{
    // Without a window (the command tinra-pick) every result is told; with
    // one, only while it lives.
    const bool forWindow = window != nullptr;
    auto report = [forWindow, window = QPointer<QWidget>(window), done = std::move(done)](const TPickResult& result) {
        if (!forWindow || window)
            RunReportingErrors([&] { done(result); });
    };
    WhenPopupsGone(window, [window = QPointer<QWidget>(window), report = std::move(report)] {
        if (InWaylandSession())
            return PickThroughPortal(window, std::move(report));
        StartX11ScreenPicker(std::move(report));
    });
}

} // namespace tintara
