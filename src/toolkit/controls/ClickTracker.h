#pragma once

#include <QMouseEvent>
#include <QRect>

namespace tintara {

// A click is a press and a release of the left button, both on the control.
// The second press of a double-click is no new click: a double-click clicks once.
class ClickTracker {
public:
    void Press(const QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }
    void DoublePress() { pressed_ = false; }

    // True when this release completes a click inside the control's rect.
    bool Release(const QMouseEvent* event, const QRect& rect)
    {
        const bool click = pressed_ && event->button() == Qt::LeftButton && rect.contains(event->position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

} // namespace tintara
