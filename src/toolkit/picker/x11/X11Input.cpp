/*
 * Gives the picker its keyboard and pointer on X11, with one flag deciding whether they are really
 * grabbed. Without the flag, Take and Held report success at once and no grab object is made,
 * while pointer queries and moves work the same either way.
 */
#include "toolkit/picker/x11/X11Input.h"

#include "toolkit/picker/x11/InputGrab.h"
#include "toolkit/picker/x11/NativePointer.h"

#include <QWindow>

namespace tintara {
namespace {

class TX11PickerInput : public TPickerInput {
public:
    explicit TX11PickerInput(bool hold) : hold_(hold) {}

    bool HoldsDevices() const override { return hold_; }

    bool Take(QWindow* window) override
    {
        if (!hold_)
            return true;
        // Kept between calls, so a repeated Take retries the same grab; a window passed later is
        // ignored until Release.
        if (!grab_)
            grab_ = std::make_unique<TInputGrab>(window);
        return grab_->Take();
    }

    bool Held() const override { return !hold_ || (grab_ && grab_->Held()); }

    void Release() override { grab_.reset(); }

    std::optional<QPoint> PointerIn(QWindow* window) override { return tintara::PointerIn(window); }

    void MovePointerTo(QWindow* window, QPoint at) override { tintara::MovePointerTo(window, at); }

private:
    bool hold_;
    std::unique_ptr<TInputGrab> grab_;
};

} // namespace

std::unique_ptr<TPickerInput> X11PickerInput(bool hold)
{
    return std::make_unique<TX11PickerInput>(hold);
}

} // namespace tintara
