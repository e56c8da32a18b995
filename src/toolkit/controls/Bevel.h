#pragma once

#include "toolkit/core/Colors.h"

#include <QRect>
#include <QWidget>

class QPainter;

namespace tintara {

enum TBevelCut { bvNone, bvLowered, bvRaised };

// Draws a 3-D frame of the given width inside rect and returns the rect left
// inside it. Each ring draws its top and left edges in the top colour and its
// bottom and right edges (with the top-right and bottom-left corner pixels)
// in the bottom colour.
QRect DrawBevel(QPainter& painter, QRect rect, TBevelCut cut, int width);

enum TBevelShape { bsFrame, bsBottomLine };

// A lowered etched frame or line that groups other controls.
class TBevel : public QWidget {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelShape shape_ = bsFrame;
};

} // namespace tintara
