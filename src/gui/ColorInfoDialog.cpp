/*
 * Shows what is known about one colour and how it works together with a second one, the ground.
 * The state is the pair color_ and ground_; the views are recomputed from it by Refresh, which
 * fills the value and contrast rows itself and then calls the other Refresh methods. Pasting,
 * screen picking and the recent menu change the ground through SetGround, which stays inside the
 * dialog. Take changes the colour itself and also tells the host, and Swap goes through Take for
 * that reason.
 */
#include "gui/ColorInfoDialog.h"

#include "gui/StatusMessages.h"

#include "base/color/ColorCodeParser.h"
#include "base/color/ColorNames.h"
#include "base/color/ColorSpaces.h"
#include "base/color/ModernCssCodes.h"
#include "base/color/PairSearch.h"
#include "base/color/VisionSimulation.h"
#include "gui/ColorInfoRows.h"
#include "gui/ColorInfoTables.h"
#include "gui/SwatchIcon.h"
#include "toolkit/core/Clipboard.h"
#include "toolkit/core/Events.h"
#include "toolkit/picker/ScreenPicker.h"
#include "toolkit/window/OwnFrame.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tintara {
namespace {

using colorinfo::kThresholds;
using colorinfo::kVisionRows;

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

QString RatioOf(TColor first, TColor second)
{
    return TColorInfoDialog::RatioText(ContrastRatio(first, second));
}

} // namespace

TColorInfoDialog::TColorInfoDialog(QWidget* owner, TColor color, TColorInfoHost host)
    : QDialog(owner), host_(std::move(host)), color_(color)
{
    setObjectName(QStringLiteral("ColorInfoDialog"));
    setWindowTitle(QStringLiteral("色の情報"));
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(2);
    right->setSpacing(2);
    // The parts are built before Refresh runs below, because it writes through the members for
    // rows, labels and swatches without checking them.
    BuildInfo(left);
    BuildWhiteAndBlack(left);
    BuildShades(left);
    BuildPair(right);
    BuildVision(right);
    left->addStretch(1);
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(16);
    columns->addLayout(right);

    auto* note = new QLabel(QStringLiteral("WCAG 2.x。大きな文字は 18 ポイント以上、または太字で 14 ポイント以上。"
                                           "比は小数第 2 位までに切り捨てて表示します。"));
    note->setObjectName(QStringLiteral("LabelInfoNote"));
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    // The dialog follows its size hint and cannot be resized by hand, so it adapts when the note
    // or the offers for nearest colours appear or disappear.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* paste = new QAction(this);
    // The action has no button or menu entry; adding it to the dialog is what makes its shortcuts
    // work. The same holds for the pick action below.
    paste->setShortcuts(QKeySequence::Paste);
    connect(paste, &QAction::triggered, this, [this] { RunReportingErrors([this] { PasteGround(); }); });
    addAction(paste);
    auto* pick = new QAction(this);
    pick->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    connect(pick, &QAction::triggered, this, [this] { RunReportingErrors([this] { PickGround(); }); });
    addAction(pick);

    Refresh();
    infoRows_.front()->setFocus();
    UseOwnDialogFrameOnWayland(this);
}

void TColorInfoDialog::SetGround(TColor ground)
{
    // The host is not told, since the ground belongs to the dialog alone. A full refresh also
    // redoes the nearest colours and the vision rows, which depend on the ground.
    ground_ = ground;
    Refresh();
}

void TColorInfoDialog::Refresh()
{
    const Hsl hsl = HslOfColor(color_);
    const Hsv hsv = HsvOfColor(color_);
    // The order must match infoRows_ and infoCells_, which are filled by index; there may be no
    // more rows than these five values.
    const QString values[] = {
        HtmlOf(color_), NameText(color_),
        QStringLiteral("色相 %1°  彩度 %2%  輝度 %3%").arg(hsl.hue).arg(hsl.saturation).arg(hsl.lightness),
        QStringLiteral("色相 %1°  彩度 %2%  明度 %3%").arg(hsv.hue).arg(hsv.saturation).arg(hsv.value),
        QString::fromStdString(OklchCode(color_))};
    for (std::size_t i = 0; i < infoRows_.size(); ++i)
        infoRows_[i]->SetCell(infoCells_[i], values[i]);

    const TColor grounds[] = {kWhite, kBlack};
    const QString names[] = {QStringLiteral("White"), QStringLiteral("Black")};
    for (std::size_t i = 0; i < 2; ++i) {
        const double ratio = ContrastRatio(color_, grounds[i]);
        const ContrastVerdict verdict = JudgeContrast(ratio);
        const QString cells[] = {RatioText(ratio), VerdictText(verdict.aaNormal), VerdictText(verdict.aaLarge),
                                 VerdictText(verdict.aaaNormal), VerdictText(verdict.aaaLarge)};
        const char* prefixes[] = {"LabelContrast", "LabelAANormal", "LabelAALarge", "LabelAAANormal", "LabelAAALarge"};
        // Each row is one criterion and holds a label for either ground, found by prefix plus
        // name: row 1 with White is LabelAANormalWhite. The names must match those given when the
        // rows are built, as must the order of cells and prefixes.
        for (std::size_t k = 0; k < contrastRows_.size(); ++k)
            contrastRows_[k]->SetCell(contrastRows_[k]->findChild<QLabel*>(QLatin1String(prefixes[k]) + names[i]),
                                      cells[k]);
    }
    RefreshPair();
    RefreshNearest();
    RefreshShades();
    RefreshVision();
}

void TColorInfoDialog::RefreshPair()
{
    groundSwatch_->SetColor(ground_);
    groundRow_->SetCell(groundCode_, HtmlOf(ground_));
    // The two samples show the pair both ways round: the colour as text on the ground, then the
    // ground as text on the colour.
    samples_[0]->SetColors(color_, ground_);
    samples_[1]->SetColors(ground_, color_);
    sampleRows_[0]->SetExtraSpeech(
        QStringLiteral("見本: 背景色 %1 の上に %2 の文字").arg(HtmlOf(ground_), HtmlOf(color_)));
    sampleRows_[1]->SetExtraSpeech(
        QStringLiteral("見本: %1 の上に背景色 %2 の文字").arg(HtmlOf(color_), HtmlOf(ground_)));
    ratioRow_->SetCell(
        ratioCell_,
        QStringLiteral("%1 と %2 のコントラスト比 %3").arg(HtmlOf(color_), HtmlOf(ground_), RatioOf(color_, ground_)));
    // Judged from the unrounded ratio, not from the text shown, which is cut to two decimals.
    const ContrastVerdict verdict = JudgeContrast(ContrastRatio(color_, ground_));
    // Row 0 is normal text and row 1 large text, each with an AA and an AAA label; row 2 is the
    // single verdict for parts that are not text.
    const auto set = [this](std::size_t row, const char* name, const QString& text) {
        verdictRows_[row]->SetCell(verdictRows_[row]->findChild<QLabel*>(QLatin1String(name)), text);
    };
    set(0, "LabelPairAANormal", QStringLiteral("AA ") + VerdictText(verdict.aaNormal));
    set(0, "LabelPairAAANormal", QStringLiteral("AAA ") + VerdictText(verdict.aaaNormal));
    set(1, "LabelPairAALarge", QStringLiteral("AA ") + VerdictText(verdict.aaLarge));
    set(1, "LabelPairAAALarge", QStringLiteral("AAA ") + VerdictText(verdict.aaaLarge));
    set(2, "LabelPairNonText", VerdictText(verdict.nonText));
}

void TColorInfoDialog::RefreshNearest()
{
    for (std::size_t i = 0; i < nearestRows_.size(); ++i) {
        const QString caption = QString::fromUtf8(kThresholds[i].caption);
        const auto found = NearestPassingColor(color_, ground_, kThresholds[i].minimum);
        // Getting the colour itself back means it already passes, so there is nothing to offer.
        // That leaves three cases: no colour passes on this ground, this one does, or another is
        // offered.
        const bool offer = found && *found != color_;
        // Falls back to the current colour, so the entry holds a valid colour even while its
        // swatch and button are hidden.
        nearest_[i] = found.value_or(color_);
        QString text;
        if (!found)
            text = QStringLiteral("この背景色では %1 を満たす色はありません").arg(caption);
        else if (!offer)
            text = QStringLiteral("%1 は合格しています").arg(caption);
        else
            text =
                QStringLiteral("%1 を満たす最も近い色 %2 (%3)").arg(caption, HtmlOf(*found), RatioOf(*found, ground_));
        nearestRows_[i]->SetCell(nearestCells_[i], text);
        nearestSwatches_[i]->SetColor(nearest_[i]);
        nearestSwatches_[i]->setVisible(offer);
        nearestButtons_[i]->setVisible(offer);
        // The letter after & is the button's access key, A for the first threshold and B for the
        // other, so the two do not clash.
        nearestButtons_[i]->setText(QStringLiteral("%1 にする(&%2)").arg(HtmlOf(nearest_[i])).arg(i == 0 ? 'A' : 'B'));
    }
}

void TColorInfoDialog::RefreshShades()
{
    const ShadeRow row = ShadesOf(color_);
    // The position passed on counts from 1, while row.current is an index from 0.
    for (std::size_t i = 0; i < shades_.size(); ++i)
        shades_[i]->SetShade(row.colors[i], static_cast<int>(i + 1), i == row.current);
}

void TColorInfoDialog::RefreshVision()
{
    for (std::size_t i = 0; i < visionRows_.size(); ++i) {
        const QString name = QLatin1String(kVisionRows[i].name);
        // Both colours are simulated before the ratio is taken, so a pair that differs clearly in
        // normal vision can show a lower ratio here.
        const TColor seen = SimulatedColor(color_, kVisionRows[i].vision);
        const TColor seenGround = SimulatedColor(ground_, kVisionRows[i].vision);
        // The widgets are found by a fixed prefix plus the name in kVisionRows; the lookups are
        // not checked, so a name changed there must change where the row is built too.
        visionRows_[i]->findChild<TColorSwatch*>(QStringLiteral("SwatchVision%1").arg(name))->SetColor(seen);
        visionRows_[i]
            ->findChild<TSampleText*>(QStringLiteral("SampleVision%1").arg(name))
            ->SetColors(seen, seenGround);
        visionRows_[i]->SetCell(visionRows_[i]->findChild<QLabel*>(QStringLiteral("LabelVision%1").arg(name)),
                                RatioOf(seen, seenGround));
        visionRows_[i]->SetExtraSpeech(QStringLiteral("この色 %1 背景色 %2").arg(HtmlOf(seen), HtmlOf(seenGround)));
    }
}

void TColorInfoDialog::FillRecentMenu()
{
    // The menu is rebuilt from scratch on each call, so it shows the host's present list and no
    // entries pile up.
    recentMenu_->clear();
    // The host may leave RecentColors unset; that counts as an empty list and gives the disabled
    // placeholder entry.
    const std::vector<TColor> colors = host_.RecentColors ? host_.RecentColors() : std::vector<TColor>{};
    if (colors.empty()) {
        QAction* none = recentMenu_->addAction(QStringLiteral("(まだありません)"));
        none->setEnabled(false);
        return;
    }
    for (TColor color : colors) {
        QAction* item = recentMenu_->addAction(SwatchIcon(color), HtmlOf(color));
        // The colour is captured by value, because the list is local and gone by the time an entry
        // is chosen.
        connect(item, &QAction::triggered, this,
                [this, color] { RunReportingErrors([this, color] { SetGround(color); }); });
    }
}

// A code pasted into the dialog becomes the ground; the note says when it
// could not be read, or was brought into sRGB.
void TColorInfoDialog::PasteGround()
{
    const auto reading = ReadColorCode(TClipboard::AsText().toStdString());
    // Unreadable text changes only the note; the ground stays as it was.
    if (!reading) {
        SetNote(QString::fromUtf8(kCannotRead.Spoken));
        return;
    }
    // A code read without gamut mapping passes an empty text, which clears a note left by an
    // earlier attempt.
    SetNote(reading->gamutMapped ? QString::fromUtf8(kGamutMapped.Spoken).arg(HtmlOf(reading->color)) : QString());
    SetGround(reading->color);
}

void TColorInfoDialog::PickGround()
{
    // A second shortcut press during a pick is ignored. The flag is set before the pick starts, so
    // even a callback that ran at once would leave it cleared.
    if (picking_)
        return;
    picking_ = true;
    StartScreenColorPick(this, [this](const TPickResult& result) {
        picking_ = false;
        // An outcome other than Taken or Failed leaves both the ground and the note untouched.
        if (result.Outcome == TPickOutcome::Taken) {
            SetNote({});
            SetGround(result.Color);
        } else if (result.Outcome == TPickOutcome::Failed) {
            SetNote(QString::fromUtf8(kCannotPick.Spoken));
        }
    });
}

// The ground becomes the current colour (as a swatch click makes it) and
// the current colour the ground.
void TColorInfoDialog::Swap()
{
    // The old ground is saved before it is overwritten. Take comes last, as its refresh must see
    // both new values.
    const TColor ground = ground_;
    ground_ = color_;
    Take(ground);
}

void TColorInfoDialog::Take(TColor color)
{
    // The callback is optional; without it the colour changes in the dialog only.
    if (host_.TakeColor)
        host_.TakeColor(color);
    color_ = color;
    Refresh();
}

void TColorInfoDialog::SetNote(const QString& text)
{
    noteRow_->SetCell(noteRow_->findChild<QLabel*>(QStringLiteral("LabelPairNote")), text);
    // An empty note hides its whole row, so it takes up no space.
    noteRow_->setVisible(!text.isEmpty());
}

// The CSS names of the colour, or the nearest one after "≈".
QString TColorInfoDialog::NameText(TColor color)
{
    // A colour can have several names: the one called both aqua and cyan lists the two with a
    // slash between them.
    const auto names = CssNamesOf(color);
    if (names.empty())
        return QStringLiteral("≈ ") + QString::fromUtf8(NearestCssName(color).name);
    QStringList list;
    for (std::string_view name : names)
        list << QString::fromUtf8(name);
    return list.join(QStringLiteral(" / "));
}

QString TColorInfoDialog::RatioText(double ratio)
{
    // Working in whole hundredths keeps the two parts consistent, and the padding keeps the zero:
    // 1205 becomes "12.05 : 1", not "12.5 : 1".
    const int hundredths = ContrastHundredths(ratio);
    return QStringLiteral("%1.%2 : 1").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString TColorInfoDialog::VerdictText(bool passed)
{
    return passed ? QStringLiteral("合格") : QStringLiteral("不合格");
}

} // namespace tintara
