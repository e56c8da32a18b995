#pragma once

#include "toolkit/core/Events.h"

#include <QScrollBar>

namespace tintara {

// A horizontal slider. Setting Position clamps it to Min..Max and raises
// OnChange synchronously, before the setter returns, but only when the
// position really changes; every move by the user raises it too.
// The thumb has the style's standard size: it does not show a page.
// The focused slider shows its thumb inverted.
class TScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit TScrollBar(QWidget* parent);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }

    int SmallChange() const { return singleStep(); }
    int LargeChange() const { return pageStep(); }
    void SetChanges(int smallChange, int largeChange);

    // Where the thumb is drawn, in the slider's coordinates.
    QRect ThumbRect() const;

    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tintara
