#pragma once

#include <QPoint>

#include <memory>
#include <optional>

class QWindow;

namespace tintara {

// How the picker's windows reach the keyboard and pointer. The X11 picker
// holds both through the X server and asks it where the pointer is, to the
// device pixel; over a desktop's screenshot the windows are ordinary
// full-screen windows that get the keys by being active and read the
// pointer from their mouse events.
class TPickerInput {
public:
    virtual ~TPickerInput() = default;

    // Whether the windows hold the devices themselves (unmanaged windows that
    // stay inactive); otherwise they are full-screen windows made active.
    virtual bool HoldsDevices() const = 0;
    // Takes the keyboard and pointer for `window`, both or neither: false
    // while another program holds either. Always true where nothing is held.
    virtual bool Take(QWindow* window) = 0;
    virtual bool Held() const = 0;
    virtual void Release() = 0;
    // The pointer in device pixels of `window`, when the display server can
    // say it more exactly than a mouse event; none otherwise.
    virtual std::optional<QPoint> PointerIn(QWindow* window) = 0;
    // Puts the pointer on a device pixel of `window`, where the display
    // server lets a program move it.
    virtual void MovePointerTo(QWindow* window, QPoint at) = 0;
};

// Qt's own view of the devices: nothing held, the pointer as mouse events
// report it, and moved through QCursor where the platform allows.
std::unique_ptr<TPickerInput> QtPickerInput();

} // namespace tintara
