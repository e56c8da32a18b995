#pragma once

#include "toolkit/Bevel.h"
#include "toolkit/TextPlacement.h"

#include <QWidget>

#include <vector>

namespace tintara {

struct TStatusPanel {
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
    TBevelCut Bevel = bvLowered;
    QString Text;
};

// A status bar of panels side by side; the last one always reaches the
// right end whatever its width. It has no size grip.
class TStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent);

    void SetPanels(std::vector<TStatusPanel> panels);
    int PanelCount() const { return int(panels_.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);

    // The panel's place in the bar.
    QRect PanelRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TStatusPanel> panels_;
};

} // namespace tintara
