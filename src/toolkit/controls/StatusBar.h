#pragma once

#include "toolkit/controls/Bevel.h"
#include "toolkit/core/TextPlacement.h"

#include <QLocale>
#include <QTime>
#include <QWidget>

#include <vector>

namespace tintara {

struct TStatusPanel {
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
    TBevelCut Bevel = bvLowered;
    QString Text;
};

class TStatusPanelText;
class TStatusNote;

// A status bar of panels side by side; the last one always reaches the
// right end whatever its width. It has no size grip. It writes in the
// Japanese user-interface face in every locale. A screen reader finds it as
// a status bar whose panels are labels, and hears each new text of the first
// panel as it is written.
class TStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent);
    ~TStatusBar() override;

    void SetPanels(std::vector<TStatusPanel> panels);
    int PanelCount() const { return int(panels_.size()); }
    QString PanelText(int index) const;
    // A screen reader hears `spoken` instead where it is given: the whole
    // sentence of a text shortened to fit its panel.
    void SetPanelText(int index, const QString& text, const QString& spoken = {});

    // The panel shows the time in the locale's long format (see TimeText.h);
    // where that is too wide, its words are shortened, never its digits.
    void SetPanelTime(int index, QTime time, const QLocale& locale);

    // The panel's place in the bar.
    QRect PanelRect(int index) const;

    // Whether the text shows whole in the panel. Painting and the tool tip
    // both ask this, and nothing else decides it.
    bool Fits(int index, const QString& text) const;

    // The text as the panel draws it: whole when it fits, else its beginning
    // and an ellipsis.
    QString ShownText(int index) const;

    // The tool tip at a point of the bar: the whole text of a panel that is
    // too narrow to show it, else nothing.
    QString HintAt(QPoint point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect TextRect(int index) const;
    void UpdateAccessibleTexts();

    std::vector<TStatusPanel> panels_;
    std::vector<QString> spoken_;          // per panel: what a screen reader hears instead of its text, if anything
    std::vector<TStatusPanelText*> texts_; // what a screen reader reads, one per panel
    TStatusNote* note_;                    // what it hears when the first panel changes
};

} // namespace tintara
