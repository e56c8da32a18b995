#include "toolkit/window/WindowPosition.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace tintara {

QPoint CentredFrameTopLeft(const QRect& area, const QSize& frame)
{
    return QPoint(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
}

QMargins FrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

namespace {

class FrameCentring : public QObject {
public:
    FrameCentring(QWidget* window, std::function<QRect()> area, std::function<QMargins()> margins)
        : QObject(window), window_(window), area_(std::move(area)), margins_(std::move(margins))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            PlaceBeforeFraming();
            if (QWindow* handle = window_->windowHandle())
                handle->installEventFilter(this);
        } else if (watched != window_ && event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            PlaceInFrame();
        }
        return false;
    }

private:
    // The window is created but not yet framed: its position is its client
    // area's, placed as the expected frame would have it.
    void PlaceBeforeFraming()
    {
        const QMargins margins = margins_ ? margins_() : QMargins();
        const QPoint frame = CentredFrameTopLeft(area_(), window_->size().grownBy(margins));
        window_->move(frame + QPoint(margins.left(), margins.top()));
    }

    // Now the frame is known and a move places the frame itself.
    void PlaceInFrame()
    {
        const QRect frame = window_->frameGeometry();
        const QPoint topLeft = CentredFrameTopLeft(area_(), frame.size());
        if (topLeft != frame.topLeft())
            window_->move(topLeft);
    }

    QWidget* window_;
    std::function<QRect()> area_;
    std::function<QMargins()> margins_;
};

// Restores, raises and activates the open modal window, if any, unless it
// is the owner itself.
void BringBackModalWindow(QWidget* owner)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == owner || !modal->isVisible())
        return;
    if (modal->isMinimized())
        modal->showNormal();
    modal->raise();
    modal->activateWindow();
}

// Catches the owner being activated while a modal window blocks it.
class ModalReacher : public QObject {
public:
    explicit ModalReacher(QWidget* owner) : QObject(owner) { owner->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            BringBackModalWindow(static_cast<QWidget*>(parent()));
        return false;
    }
};

// Some X11 window managers (openbox) hand a click on a blocked window to the
// program without activating it, and Qt drops the click: the owner never
// hears of it. The press is seen here, before Qt drops it, and the modal
// window is brought back once the event has been handled.
class ModalClickReacher : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalClickReacher(QWidget* owner) : QObject(owner), owner_(owner)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ModalClickReacher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_BUTTON_PRESS)
            return false;
        const auto* press = static_cast<const xcb_button_press_event_t*>(message);
        if (!owner_ || !owner_->windowHandle() || press->event != owner_->windowHandle()->winId())
            return false;
        QTimer::singleShot(0, owner_, [owner = owner_] {
            if (owner)
                BringBackModalWindow(owner);
        });
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

} // namespace

void CentreFrameOnFirstShow(QWidget* window, std::function<QRect()> area, std::function<QMargins()> margins)
{
    new FrameCentring(window, std::move(area), std::move(margins));
}

void KeepModalWindowsReachable(QWidget* owner)
{
    new ModalReacher(owner);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new ModalClickReacher(owner);
}

} // namespace tintara
