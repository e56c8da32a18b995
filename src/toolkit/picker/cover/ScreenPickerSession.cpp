#include "toolkit/picker/cover/ScreenPickerSession.h"

#include "toolkit/core/Colors.h"
#include "toolkit/core/Events.h"
#include "toolkit/picker/cover/ScreenPickerWindow.h"

#include <QGuiApplication>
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

void TScreenPickerSession::Start(std::vector<TScreenPicture> pictures, std::unique_ptr<TPickerInput> input,
                                 TPickDone done)
{
    auto* session = new TScreenPickerSession(std::move(input), std::move(done));
    try {
        session->Open(std::move(pictures));
    } catch (...) {
        session->Finish({TPickOutcome::Failed, 0});
    }
}

TScreenPickerSession::TScreenPickerSession(std::unique_ptr<TPickerInput> input, TPickDone done)
    : input_(std::move(input)), done_(std::move(done))
{
    retry_.setInterval(kGrabInterval);
    connect(&retry_, &QTimer::timeout, this, &TScreenPickerSession::TryGrab);
    // An application that quits mid-pick still gives back the keyboard and
    // pointer before its windows go.
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, [this] { Finish({TPickOutcome::Cancelled, 0}); });
}

TScreenPickerSession::~TScreenPickerSession()
{
    if (input_)
        input_->Release();
    CloseWindows();
}

void TScreenPickerSession::Open(std::vector<TScreenPicture> pictures)
{
    if (pictures.empty() || !input_)
        throw Exception(QStringLiteral("no picture of the screen"));
    for (TScreenPicture& picture : pictures) {
        if (picture.Picture.isNull() || !picture.Screen)
            throw Exception(QStringLiteral("no picture of a screen"));
        windows_.push_back(new TScreenPickerWindow(*this, std::move(picture)));
    }
    // A pick started from a modal dialog: Qt gives a window input while a
    // modal one is open only when the modal one is its (transient) parent.
    if (QWindow* modal = QGuiApplication::modalWindow())
        for (TScreenPickerWindow* window : windows_)
            window->windowHandle()->setTransientParent(modal);
    for (TScreenPickerWindow* window : windows_)
        window->Cover();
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
    if (finished_ || Ready() || windows_.empty())
        return;
    // Grabbed for a window on the screen the pointer is on: an X server moves
    // the pointer to the grabbing window's screen.
    const std::pair<TScreenPickerWindow*, QPoint> under = UnderPointer();
    if (input_->Take((under.first ? under.first : windows_.front())->windowHandle())) {
        took_ = true;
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

std::pair<TScreenPickerWindow*, QPoint> TScreenPickerSession::UnderPointer() const
{
    for (TScreenPickerWindow* window : windows_) {
        const std::optional<QPoint> at = input_->PointerIn(window->windowHandle());
        if (at && window->Covers(*at))
            return {window, *at};
    }
    return {nullptr, QPoint()};
}

// The loupe starts where the pointer is, to the device pixel.
void TScreenPickerSession::StartAtPointer()
{
    if (const auto [window, at] = UnderPointer(); window)
        PointerAt(window, at);
    else if (!current_)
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
    if (input_)
        input_->Release();
    took_ = false;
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
