/*
 * Swaps the program's clipboard writer, process starter and message presenter for lambdas that
 * fill this object's public fields, and puts back the earlier hooks on destruction. Since each
 * instance restores what it found, overlapping instances must end in reverse order of creation.
 */
#pragma once

#include "toolkit/core/Application.h"
#include "toolkit/core/Clipboard.h"
#include "toolkit/core/Process.h"

#include <QStringList>

#include <vector>

// Stands in for the clipboard, the process starter and the message boxes
// while it lives, and records what the program asked of them.
class FakeDesktop {
public:
    FakeDesktop()
    {
        oldWriter_ = tintara::TClipboard::SetWriter([this](const QString& text) {
            // A simulated failure returns before the assignment, so the last text written
            // successfully stays in clipboard.
            if (clipboardFails)
                return false;
            clipboard = text;
            return true;
        });
        oldStarter_ = tintara::TProcess::SetStarter([this](const QString& program) { started << program; });
        oldPresenter_ = tintara::Application().SetPresenter(
            [this](const tintara::MessageBoxRequest& request) { boxes.push_back(request); });
    }
    ~FakeDesktop()
    {
        tintara::TClipboard::SetWriter(oldWriter_);
        tintara::TProcess::SetStarter(oldStarter_);
        tintara::Application().SetPresenter(oldPresenter_);
    }
    // The installed lambdas hold this object's address, so a copy would not receive their records.
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    QString clipboard;
    bool clipboardFails = false;
    QStringList started;
    std::vector<tintara::MessageBoxRequest> boxes;

private:
    tintara::TClipboard::Writer oldWriter_;
    tintara::TProcess::Starter oldStarter_;
    tintara::TApplication::Presenter oldPresenter_;
};
