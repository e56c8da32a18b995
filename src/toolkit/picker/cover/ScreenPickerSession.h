#pragma once

#include "toolkit/picker/PickResult.h"
#include "toolkit/picker/cover/PickerInput.h"
#include "toolkit/picker/cover/ScreenPicture.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

namespace tintara {

class TScreenPickerWindow;

// One pick from start to end: covers each screen with its picture, takes the
// keyboard and pointer, and ends with exactly one result. It owns itself and
// goes once it has told the result.
class TScreenPickerSession : public QObject {
public:
    // Shows the pictures (one per screen) and lets the user take one device
    // pixel. done is called exactly once and never before this returns:
    // Taken, Cancelled, or Failed when there is no picture or the keyboard
    // and pointer cannot be had within about a second.
    static void Start(std::vector<TScreenPicture> pictures, std::unique_ptr<TPickerInput> input, TPickDone done);
    // The session deletes itself once it has told the result; nobody else
    // deletes it.
    ~TScreenPickerSession() override;

    bool Ready() const { return input_ && took_ && input_->Held(); }
    TPickerInput& Input() const { return *input_; }

    // What the windows report.
    void Exposed();
    void PointerAt(TScreenPickerWindow* window, QPoint pixel);
    void Step(QPoint delta);
    void Take();
    void Cancel() { Finish({TPickOutcome::Cancelled, 0}); }
    void Lost() { Finish({TPickOutcome::Cancelled, 0}); }

private:
    TScreenPickerSession(std::unique_ptr<TPickerInput> input, TPickDone done);

    void Open(std::vector<TScreenPicture> pictures);
    void TryGrab();
    void StartAtPointer();
    std::pair<TScreenPickerWindow*, QPoint> UnderPointer() const; // none: off every window
    void Finish(const TPickResult& result);
    void CloseWindows();

    std::unique_ptr<TPickerInput> input_;
    TPickDone done_;
    std::vector<TScreenPickerWindow*> windows_; // owned; see CloseWindows
    TScreenPickerWindow* current_ = nullptr;
    QTimer retry_;
    int attempts_ = 0;
    bool took_ = false;
    bool finished_ = false;
};

} // namespace tintara
