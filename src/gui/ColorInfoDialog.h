#pragma once

#include "base/color/PairSearch.h"
#include "base/color/VisionSimulation.h"
#include "base/types/TColor.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace tintara {

class TColorSwatch;
class TInfoRow;
class TSampleText;
class TShadeButton;

// What the dialog asks of the window that opened it.
struct TColorInfoHost {
    // The colours of 最近の色, newest first.
    std::function<std::vector<TColor>()> RecentColors;
    // Makes a colour current as a swatch click does.
    std::function<void(TColor)> TakeColor;
};

// What to know about the current colour: its CSS name (or the nearest one,
// marked "≈"), HSL, HSV and OKLCH; its WCAG contrast against white and
// black; the contrast of the pair it makes with a second colour, the ground
// (white at first; set from 最近の色, a paste, a screen pick or by swapping
// the two), with the nearest colours that pass AA and AAA on it; nine
// shades and tints; and the colour and the pair as people with a
// colour-vision deficiency see them. Every row is one stop of the Tab key
// and one text for a screen reader. OK and Escape close it.
class TColorInfoDialog : public QDialog {
    Q_OBJECT
public:
    TColorInfoDialog(QWidget* owner, TColor color, TColorInfoHost host = {});

    TColor Color() const { return color_; }
    TColor Ground() const { return ground_; }
    void SetGround(TColor ground);

    // The texts the dialog shows, also for tests.
    static QString NameText(TColor color);
    // Two decimals, rounded down: 4.499 shows "4.49 : 1".
    static QString RatioText(double ratio);
    static QString VerdictText(bool passed);

private:
    void BuildInfo(QVBoxLayout* column);
    void BuildWhiteAndBlack(QVBoxLayout* column);
    void BuildShades(QVBoxLayout* column);
    void BuildVision(QVBoxLayout* column);
    void BuildPair(QVBoxLayout* column);
    void BuildGround(QVBoxLayout* column);
    void BuildSamples(QVBoxLayout* column);
    void BuildPairVerdicts(QVBoxLayout* column);
    void BuildNearest(QVBoxLayout* column, int which);
    void Refresh();
    void RefreshPair();
    void RefreshNearest();
    void RefreshShades();
    void RefreshVision();
    void FillRecentMenu();
    void PasteGround();
    void PickGround();
    void Swap();
    void Take(TColor color);
    void SetNote(const QString& text);

    TColorInfoHost host_;
    TColor color_;
    TColor ground_ = 0xFFFFFF;
    bool picking_ = false;

    std::vector<TInfoRow*> infoRows_;
    std::vector<QLabel*> infoCells_;
    std::vector<TInfoRow*> contrastRows_; // the ratio, then the four verdicts
    TInfoRow* groundRow_ = nullptr;
    QLabel* groundCode_ = nullptr;
    TColorSwatch* groundSwatch_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::array<TInfoRow*, 2> sampleRows_{};
    std::array<TSampleText*, 2> samples_{};
    TInfoRow* ratioRow_ = nullptr;
    QLabel* ratioCell_ = nullptr;
    std::array<TInfoRow*, 3> verdictRows_{};
    std::array<TInfoRow*, 2> nearestRows_{};
    std::array<QLabel*, 2> nearestCells_{};
    std::array<TColorSwatch*, 2> nearestSwatches_{};
    std::array<QPushButton*, 2> nearestButtons_{};
    std::array<TColor, 2> nearest_{};
    TInfoRow* noteRow_ = nullptr;
    std::array<TShadeButton*, kShadeCount> shades_{};
    std::array<TInfoRow*, kVisions.size()> visionRows_{};
};

} // namespace tintara
