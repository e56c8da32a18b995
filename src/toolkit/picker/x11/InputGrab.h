#pragma once

#include <QPointer>
#include <QWindow>

namespace tintara {

// Holds the keyboard and the pointer for one window while it lives, and
// gives both back when it goes, on every path out of its owner. On X11 the
// grabs are asked of the server directly, since Qt 6.4 reports a pointer
// grab as taken even when another client holds the pointer; elsewhere Qt's
// own grabs are used.
class TInputGrab {
public:
    explicit TInputGrab(QWindow* window) : window_(window) {}
    ~TInputGrab() { Release(); }
    TInputGrab(const TInputGrab&) = delete;
    TInputGrab& operator=(const TInputGrab&) = delete;

    // Takes both, or neither: false when another client holds either.
    bool Take();
    bool Held() const { return keyboard_ && pointer_; }
    void Release();

private:
    QPointer<QWindow> window_;
    bool keyboard_ = false;
    bool pointer_ = false;
};

} // namespace tintara
