#include "gui/ColorInfoDialog.h"

#include "base/color/ColorFormats.h"
#include "base/color/ColorNames.h"
#include "base/color/ColorSpaces.h"
#include "toolkit/window/OwnFrame.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tintara {
namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

QLabel* Caption(const QString& text)
{
    return new QLabel(text);
}

} // namespace

TColorInfoDialog::TColorInfoDialog(QWidget* owner, TColor color) : QDialog(owner)
{
    setObjectName(QStringLiteral("ColorInfoDialog"));
    setWindowTitle(QStringLiteral("色の情報"));
    auto* grid = new QGridLayout;
    grid->addWidget(Caption(QStringLiteral("色")), 0, 0);
    AddValue(grid, 0, 1, QStringLiteral("LabelInfoCode"), QString::fromStdString(FormatOfTag(1)->write(color)));
    grid->addWidget(Caption(QStringLiteral("名前")), 1, 0);
    AddValue(grid, 1, 1, QStringLiteral("LabelInfoName"), NameText(color));

    const Hsl hsl = HslOfColor(color);
    grid->addWidget(Caption(QStringLiteral("HSL")), 2, 0);
    AddValue(grid, 2, 1, QStringLiteral("LabelInfoHsl"),
             QStringLiteral("色相 %1°  彩度 %2%  輝度 %3%").arg(hsl.hue).arg(hsl.saturation).arg(hsl.lightness));
    const Hsv hsv = HsvOfColor(color);
    grid->addWidget(Caption(QStringLiteral("HSV")), 3, 0);
    AddValue(grid, 3, 1, QStringLiteral("LabelInfoHsv"),
             QStringLiteral("色相 %1°  彩度 %2%  明度 %3%").arg(hsv.hue).arg(hsv.saturation).arg(hsv.value));

    grid->setColumnStretch(1, 1); // values stand next to their captions
    grid->setHorizontalSpacing(16);

    auto* contrast = new QGridLayout;
    contrast->setHorizontalSpacing(16);
    const QString heads[] = {QStringLiteral("コントラスト比"), QStringLiteral("AA 通常の文字"),
                             QStringLiteral("AA 大きな文字"), QStringLiteral("AAA 通常の文字"),
                             QStringLiteral("AAA 大きな文字")};
    for (int column = 0; column < 5; ++column)
        contrast->addWidget(Caption(heads[column]), 0, column + 1);
    AddContrastRow(contrast, 1, QStringLiteral("白の背景"), QStringLiteral("White"), color, kWhite);
    AddContrastRow(contrast, 2, QStringLiteral("黒の背景"), QStringLiteral("Black"), color, kBlack);
    auto* note = Caption(QStringLiteral("WCAG 2.x。大きな文字は 18 ポイント以上、または太字で 14 ポイント以上。"));
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(contrast);
    layout->addWidget(note);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UseOwnDialogFrameOnWayland(this);
}

QLabel* TColorInfoDialog::AddValue(QGridLayout* grid, int row, int column, const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    grid->addWidget(label, row, column);
    return label;
}

void TColorInfoDialog::AddContrastRow(QGridLayout* grid, int row, const QString& caption, const QString& name,
                                      TColor color, TColor background)
{
    const double ratio = ContrastRatio(color, background);
    const ContrastVerdict verdict = JudgeContrast(ratio);
    grid->addWidget(Caption(caption), row, 0);
    AddValue(grid, row, 1, QStringLiteral("LabelContrast%1").arg(name), RatioText(ratio));
    AddValue(grid, row, 2, QStringLiteral("LabelAANormal%1").arg(name), VerdictText(verdict.aaNormal));
    AddValue(grid, row, 3, QStringLiteral("LabelAALarge%1").arg(name), VerdictText(verdict.aaLarge));
    AddValue(grid, row, 4, QStringLiteral("LabelAAANormal%1").arg(name), VerdictText(verdict.aaaNormal));
    AddValue(grid, row, 5, QStringLiteral("LabelAAALarge%1").arg(name), VerdictText(verdict.aaaLarge));
}

// The CSS names of the colour, or the nearest one after "≈".
QString TColorInfoDialog::NameText(TColor color)
{
    const auto names = CssNamesOf(color);
    if (names.empty())
        return QStringLiteral("≈ ") + QString::fromUtf8(NearestCssName(color).name);
    QStringList list;
    for (std::string_view name : names)
        list << QString::fromUtf8(name);
    return list.join(QStringLiteral(" / "));
}

// Two decimals, rounded to nearest; the verdicts look at the unrounded ratio.
QString TColorInfoDialog::RatioText(double ratio)
{
    return QString::number(ratio, 'f', 2) + QStringLiteral(" : 1");
}

QString TColorInfoDialog::VerdictText(bool passed)
{
    return passed ? QStringLiteral("合格") : QStringLiteral("不合格");
}

} // namespace tintara
