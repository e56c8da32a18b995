/*
 * Supplies the picker input that grabs nothing: taking always succeeds, the pointer position is
 * left to mouse events, and only moving the pointer does real work.
 */
#include "toolkit/picker/cover/PickerInput.h"

#include <QCursor>
#include <QWindow>

namespace tintara {
namespace {

class TQtPickerInput : public TPickerInput {
public:
    bool HoldsDevices() const override { return false; }
    bool Take(QWindow*) override { return true; }
    bool Held() const override { return true; }
    void Release() override {}
    std::optional<QPoint> PointerIn(QWindow*) override { return std::nullopt; }
    void MovePointerTo(QWindow* window, QPoint at) override
    {
        // Qt positions are logical: at ratio 2, pixel (100, 60) becomes (50, 30) before mapping.
        const qreal ratio = window->devicePixelRatio();
        QCursor::setPos(window->screen(), window->mapToGlobal(QPointF(at) / ratio).toPoint());
    }
};

} // namespace

std::unique_ptr<TPickerInput> QtPickerInput()
{
    return std::make_unique<TQtPickerInput>();
}

} // namespace tintara
