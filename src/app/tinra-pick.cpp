// tinra-pick: takes one colour off the screen by the window's own routes (the
// X11 picker, the desktop portal, the portal's screenshot) and prints its
// code; with --copy the code also goes on the clipboard, which a process in
// the background holds until another program takes it.

#include "app/ClipboardHolder.h"
#include "app/PickArguments.h"
#include "toolkit/picker/ScreenPicker.h"
#include "toolkit/window/OwnFrame.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kTaken = 0;
constexpr int kCancelled = 1;
constexpr int kFailed = 2;

int Fail(const std::string& line)
{
    std::fprintf(stderr, "tinra-pick: %s\n", line.c_str());
    return kFailed;
}

bool HasDisplay()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

// Qt's own options (-platform, -display, ...) never reach Qt: it sees the
// program's name alone.
int Pick(const tintara::PickArguments& arguments, char* name)
{
    int argc = 1;
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    tintara::QtWaylandFramesOff noQtFrames;
    if (QGuiApplication::screens().isEmpty())
        return Fail("cannot start the window system");
    int status = kFailed;
    std::string failure = "cannot take a colour off the screen";
    tintara::StartScreenColorPick(nullptr, [&](const tintara::TPickResult& result) {
        switch (result.Outcome) {
        case tintara::TPickOutcome::Taken: {
            // The code is printed even when the clipboard refuses it.
            const std::string code = arguments.format->write(result.Color);
            std::printf("%s\n", code.c_str());
            status = std::fflush(stdout) == 0 ? kTaken : kFailed;
            failure = "cannot write the code";
            if (status == kTaken && arguments.copy && !tintara::HoldClipboardInBackground(code)) {
                status = kFailed;
                failure = "cannot put the code on the clipboard";
            }
            break;
        }
        case tintara::TPickOutcome::Cancelled: status = kCancelled; break;
        case tintara::TPickOutcome::Failed: status = kFailed; break;
        }
        QCoreApplication::quit();
    });
    QApplication::exec();
    return status == kFailed ? Fail(failure) : status;
}

} // namespace

int main(int argc, char* argv[])
{
    static char fallbackName[] = "tinra-pick";
    char* name = argc > 0 && argv[0] ? argv[0] : fallbackName;
    const std::vector<std::string_view> given(argv + (argc > 0 ? 1 : 0), argv + argc);
    const tintara::PickArguments arguments = tintara::ReadPickArguments(given);
    switch (arguments.mode) {
    case tintara::PickArguments::Help: std::fputs(tintara::PickUsage().c_str(), stdout); return 0;
    case tintara::PickArguments::Wrong: return Fail(arguments.error);
    case tintara::PickArguments::Hold: return tintara::HoldClipboard(arguments.text, arguments.readyFd, name);
    case tintara::PickArguments::Pick: break;
    }
    if (!HasDisplay())
        return Fail("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return Pick(arguments, name);
}
