#pragma once

#include "base/types/TColor.h"

#include <QDialog>

class QGridLayout;
class QLabel;

namespace tintara {

// What to know about one colour: its CSS name (or the nearest one, marked
// "≈"), HSL and HSV, and its WCAG contrast against white and black with the
// AA and AAA verdicts. Every value is selectable text. OK and Escape close it.
class TColorInfoDialog : public QDialog {
    Q_OBJECT
public:
    TColorInfoDialog(QWidget* owner, TColor color);

    // The texts the dialog shows, also for tests.
    static QString NameText(TColor color);
    static QString RatioText(double ratio);
    static QString VerdictText(bool passed);

private:
    QLabel* AddValue(QGridLayout* grid, int row, int column, const QString& name, const QString& text);
    void AddContrastRow(QGridLayout* grid, int row, const QString& caption, const QString& name, TColor color,
                        TColor background);
};

} // namespace tintara
