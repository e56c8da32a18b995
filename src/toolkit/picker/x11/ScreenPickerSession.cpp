#include "toolkit/picker/x11/ScreenPickerSession.h"

#include "toolkit/core/Colors.h"
#include "toolkit/core/Events.h"
#include "toolkit/picker/x11/NativePointer.h"
#include "toolkit/picker/x11/ScreenCapture.h"
#include "toolkit/picker/x11/ScreenPickerWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <malloc.h>

namespace tintara {
namespace {

// Another program may hold the keyboard or pointer for a moment (a menu
// closing, a key held down); the grab is tried this often before the pick
// gives up.
constexpr int kGrabAttempts = 50;
constexpr int kGrabInterval = 20; // ms

} // namespace

void TScreenPickerSession::Start(TPickDone done)
{
    auto* session = new TScreenPickerSession(std::move(done));
    try {
        session->Open();
    } catch (...) {
        session->Finish({TPickOutcome::Failed, 0});
    }
}

TScreenPickerSession::TScreenPickerSession(TPickDone done) : done_(std::move(done))
{
    retry_.setInterval(kGrabInterval);
    connect(&retry_, &QTimer::timeout, this, &TScreenPickerSession::TryGrab);
    // An application that quits mid-pick still gives back the keyboard and
    // pointer before its windows go.
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, [this] { Finish({TPickOutcome::Cancelled, 0}); });
}

TScreenPickerSession::~TScreenPickerSession()
{
    grab_.reset();
    CloseWindows();
}

void TScreenPickerSession::Open()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        throw Exception(QStringLiteral("no screen"));
    // Every screen is read before any window covers one.
    std::vector<QImage> images;
    for (QScreen* screen : screens) {
        images.push_back(ReadScreen(screen));
        if (images.back().isNull())
            throw Exception(QStringLiteral("cannot read the screen %1").arg(screen->name()));
    }
    for (qsizetype i = 0; i < screens.size(); ++i)
        windows_.push_back(new TScreenPickerWindow(*this, screens[i], std::move(images[std::size_t(i)])));
    // A pick started from a modal dialog: Qt gives a window input while a
    // modal one is open only when the modal one is its (transient) parent.
    if (QWindow* modal = QGuiApplication::modalWindow())
        for (TScreenPickerWindow* window : windows_) {
            window->winId(); // makes the window handle
            window->windowHandle()->setTransientParent(modal);
        }
    grab_ = std::make_unique<TInputGrab>(windows_.front()->windowHandle());
    for (TScreenPickerWindow* window : windows_)
        window->show();
    // Tried at once when the window shows, and on this clock in any case, so
    // that a window that never shows ends the pick too.
    retry_.start();
}

// The grab needs a window the server shows, so it is tried when one shows
// and again while another client holds the devices.
void TScreenPickerSession::Exposed()
{
    TryGrab();
}

void TScreenPickerSession::TryGrab()
{
    if (finished_ || Ready())
        return;
    if (grab_->Take()) {
        retry_.stop();
        StartAtPointer();
        return;
    }
    if (++attempts_ >= kGrabAttempts) {
        Finish({TPickOutcome::Failed, 0});
        return;
    }
    retry_.start();
}

// The loupe starts where the pointer is, to the device pixel.
void TScreenPickerSession::StartAtPointer()
{
    for (TScreenPickerWindow* window : windows_) {
        const std::optional<QPoint> at = PointerIn(window->windowHandle());
        if (at && window->Covers(*at)) {
            PointerAt(window, *at);
            return;
        }
    }
    PointerAt(windows_.front(), windows_.front()->Centre());
}

void TScreenPickerSession::PointerAt(TScreenPickerWindow* window, QPoint pixel)
{
    if (finished_)
        return;
    if (current_ && current_ != window)
        current_->HideLoupe();
    current_ = window;
    window->SetCentre(pixel, false);
}

void TScreenPickerSession::Step(QPoint delta)
{
    if (!finished_ && Ready() && current_)
        current_->Step(delta);
}

void TScreenPickerSession::Take()
{
    if (!Ready() || !current_)
        return;
    Finish({TPickOutcome::Taken, FromQColor(QColor(current_->CentrePixel()))});
}

void TScreenPickerSession::Finish(const TPickResult& result)
{
    if (finished_)
        return;
    finished_ = true;
    retry_.stop();
    grab_.reset();
    CloseWindows();
    // The result goes out from the event loop, never from inside Start.
    QTimer::singleShot(0, this, [this, result] {
        const TPickDone done = std::move(done_);
        deleteLater();
        if (done)
            RunReportingErrors([&] { done(result); });
    });
}

// The windows may be in the middle of their own event handlers, so they go
// later; their pictures go now, and the allocator hands the freed pages back.
void TScreenPickerSession::CloseWindows()
{
    for (TScreenPickerWindow* window : windows_) {
        window->Dismiss();
        window->deleteLater();
    }
    windows_.clear();
    current_ = nullptr;
    malloc_trim(0);
}

} // namespace tintara
