#pragma once

#include "toolkit/core/Colors.h"

#include <QColor>

#include <array>

class QWidget;

namespace tintara {

// The colour chooser. It opens with its own Color (black at first, later the
// colour last confirmed in it), never with the caller's current colour.
// Cancelling changes nothing, and the custom colours return to how they
// stood at the last confirmation.
class TColorDialog {
public:
    explicit TColorDialog(QWidget* owner) : owner_(owner) {}

    TColor Color() const { return color_; }
    bool Execute();

    static constexpr int kCustomColors = 16;

private:
    QWidget* owner_;
    TColor color_ = clBlack;
    std::array<QColor, kCustomColors> customColors_ = DefaultCustomColors();

    static std::array<QColor, kCustomColors> DefaultCustomColors();
};

} // namespace tintara
