#pragma once

#include "toolkit/picker/PickResult.h"
#include "toolkit/picker/x11/InputGrab.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

namespace tintara {

class TScreenPickerWindow;

// One pick from start to end: reads every screen once, covers each with its
// picture, holds the keyboard and pointer, and ends with exactly one result.
// It owns itself and goes once it has told the result.
class TScreenPickerSession : public QObject {
public:
    static void Start(TPickDone done);

    bool Ready() const { return grab_ && grab_->Held(); }

    // What the windows report.
    void Exposed();
    void PointerAt(TScreenPickerWindow* window, QPoint pixel);
    void Step(QPoint delta);
    void Take();
    void Cancel() { Finish({TPickOutcome::Cancelled, 0}); }
    void Lost() { Finish({TPickOutcome::Cancelled, 0}); }

private:
    explicit TScreenPickerSession(TPickDone done);
    ~TScreenPickerSession() override;

    void Open();
    void TryGrab();
    void StartAtPointer();
    void Finish(const TPickResult& result);
    void CloseWindows();

    TPickDone done_;
    std::vector<TScreenPickerWindow*> windows_; // owned; see CloseWindows
    TScreenPickerWindow* current_ = nullptr;
    std::unique_ptr<TInputGrab> grab_;
    QTimer retry_;
    int attempts_ = 0;
    bool finished_ = false;
};

} // namespace tintara
