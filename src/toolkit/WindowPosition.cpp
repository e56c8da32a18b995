/*
 * Centres a window's frame in an area when it is first shown, and brings an open modal window
 * forward when its owner is activated. Both jobs are done by event filters that are children of
 * the window they serve, so they need no clean-up. Centring takes two steps: a guess from expected
 * margins at the show event, then a correction once the window is exposed.
 */
#include "toolkit/WindowPosition.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tintara {

QPoint CentredFrameTopLeft(const QRect& area, const QSize& frame)
{
    // A 400 by 300 frame in a 1000 by 800 area at (0, 0) goes to (300, 250). A frame larger than
    // the area sticks out on both sides.
    return QPoint(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
}

QMargins FrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // QRect's right and bottom are inclusive in both rects, so the differences need no correction
    // by one.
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
            // Removed at once, so hiding and showing the window again doesn't move it back.
            window_->removeEventFilter(this);
            PlaceBeforeFraming();
            // The expose event goes to the QWindow, not to the widget, so the filter moves over to
            // the handle.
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
        // With margins of 4 left, 30 top and a frame due at (300, 250), the client area goes to
        // (304, 280).
        window_->move(frame + QPoint(margins.left(), margins.top()));
    }

    // Now the frame is known and a move places the frame itself.
    void PlaceInFrame()
    {
        const QRect frame = window_->frameGeometry();
        const QPoint topLeft = CentredFrameTopLeft(area_(), frame.size());
        // A good guess makes the second move unnecessary.
        if (topLeft != frame.topLeft())
            window_->move(topLeft);
    }

    QWidget* window_;
    std::function<QRect()> area_;
    std::function<QMargins()> margins_;
};

class ModalReacher : public QObject {
public:
    explicit ModalReacher(QWidget* owner) : QObject(owner) { owner->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate)
            return false;
        QWidget* modal = QApplication::activeModalWidget();
        // The owner may itself be the active modal window, and then there is nothing to bring
        // forward.
        if (!modal || modal == parent() || !modal->isVisible())
            return false;
        if (modal->isMinimized())
            modal->showNormal();
        modal->raise();
        modal->activateWindow();
        return false;
    }
};

} // namespace

void CentreFrameOnFirstShow(QWidget* window, std::function<QRect()> area, std::function<QMargins()> margins)
{
    new FrameCentring(window, std::move(area), std::move(margins));
}

void KeepModalWindowsReachable(QWidget* owner)
{
    new ModalReacher(owner);
}

} // namespace tintara
