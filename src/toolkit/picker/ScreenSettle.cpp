#include "toolkit/picker/ScreenSettle.h"

#include "toolkit/picker/x11/X11Picker.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <utility>

namespace tintara {
namespace {

// Long enough for another program's window that a menu covered to repaint,
// and for a compositor's next frames.
constexpr std::chrono::milliseconds kRepaintGrace{60};

bool IsPopup(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// Menus close as the user would close them (so that a menu bar forgets its
// open menu); a tool tip is hidden at once, not after its fade-out delay.
void HidePopups()
{
    for (int guard = 0; guard < 16 && QApplication::activePopupWidget(); ++guard)
        QApplication::activePopupWidget()->close();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && IsPopup(widget))
            widget->hide();
}

void RepaintWindows()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !IsPopup(widget))
            widget->repaint();
    SyncWithX11Server();
}

} // namespace

void WhenPopupsGone(QObject* context, std::function<void()> then)
{
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    auto run = [guarded, guard, then = std::move(then)] {
        if (!guarded || guard)
            then();
    };
    // First back to the event loop, so that a menu whose item started this
    // has finished closing; then whatever is still up goes.
    QTimer::singleShot(0, qApp, [run = std::move(run)]() mutable {
        HidePopups();
        RepaintWindows();
        QTimer::singleShot(kRepaintGrace, qApp, [run = std::move(run)] {
            RepaintWindows();
            run();
        });
    });
}

} // namespace tintara
