#pragma once

#include "toolkit/Events.h"

#include <QScrollBar>

namespace tintara {

// A horizontal slider. Setting Position clamps it to Min..Max and raises
// OnChange synchronously, before the setter returns, but only when the
// position really changes; every move by the user raises it too.
// The thumb has the style's standard size: it does not show a page.
class TScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit TScrollBar(QWidget* parent);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }

    int SmallChange() const { return smallChange_; }
    int LargeChange() const { return largeChange_; }
    void SetChanges(int smallChange, int largeChange);

    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyStep(int action);

    int smallChange_ = 1;
    int largeChange_ = 1;
};

} // namespace tintara
