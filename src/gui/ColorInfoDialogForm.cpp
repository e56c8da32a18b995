// How 色の情報 is laid out: two columns of sections, each section a heading
// and its rows, made in the order the Tab key goes through them.

#include "gui/ColorInfoDialog.h"

#include "gui/ColorInfoRows.h"
#include "gui/ColorInfoTables.h"
#include "toolkit/core/Clipboard.h"
#include "toolkit/core/Events.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tintara {
namespace {

using colorinfo::kThresholds;
using colorinfo::kVisionRows;

// Side of the square swatches in pixels, shared by the ground, the nearest colours and the vision
// rows.
constexpr int kSwatchSize = 16;
constexpr int kCaptionWidth = 64; // the captions of the colour's own rows
constexpr int kColumnWidth = 72;  // a column of figures
// Used as the minimum width of the first cell, so figures line up between rows. With the row's
// margin of 3 and spacing of 12, the first column of figures starts at 3 + 110 + 12 = 125 and the
// second at 125 + 72 + 12 = 209. A text wider than its minimum pushes the later cells of its own
// row to the right.
constexpr int kHeadWidth = 110;   // the captions of the rows of figures

// Returned without a parent: the layout it is added to hands it to the widget that layout is set
// on, which then deletes it. The rows and swatches made below are owned the same way, so the
// dialog's member pointers to them own nothing.
QLabel* Heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* Button(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // one of these commands instead of the dialog's own default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Adds one row per format with a fixed caption and a blank value. infoRows_ and infoCells_ are
// filled in step, so one index means the same format in both: 0 is the code, 1 the name, then HSL,
// HSV and OKLCH. Code that fills them by index depends on the order of this table.
void TColorInfoDialog::BuildInfo(QVBoxLayout* column)
{
    column->addWidget(Heading(QStringLiteral("この色")));
    const struct {
        const char* name;
        const char* caption;
    } rows[] = {{"Code", "色"}, {"Name", "名前"}, {"Hsl", "HSL"}, {"Hsv", "HSV"}, {"Oklch", "OKLCH"}};
    for (const auto& row : rows) {
        auto* line = new TInfoRow(QStringLiteral("RowInfo%1").arg(QLatin1String(row.name)));
        // The object names are plain ASCII, but the captions are Japanese and have to be decoded
        // as UTF-8; read as Latin-1 they would come out garbled.
        line->AddCell(QStringLiteral("LabelInfoCaption%1").arg(QLatin1String(row.name)), QString::fromUtf8(row.caption),
                      kCaptionWidth);
        // Only the value cell is kept, since the caption does not change. An empty cell is left
        // out of the row's speech, so until a value is set the row reads as its caption alone.
        infoCells_.push_back(line->AddCell(QStringLiteral("LabelInfo%1").arg(QLatin1String(row.name))));
        line->AddStretch();
        infoRows_.push_back(line);
        column->addWidget(line);
    }
}

// One row per figure, a column per ground, as the rows are read: "AA
// 通常の文字 白の背景 不合格 黒の背景 合格".
void TColorInfoDialog::BuildWhiteAndBlack(QVBoxLayout* column)
{
    column->addSpacing(6);
    column->addWidget(Heading(QStringLiteral("白と黒の背景")));
    auto* head = new TInfoRow(QStringLiteral("RowContrastHead"));
    // A row takes the focus by default, so this has to be switched off for the heads or they would
    // be a Tab stop of their own.
    head->setFocusPolicy(Qt::NoFocus); // the heads are read with each row
    // An empty cell as wide as the captions below it, which puts the two heads above their columns
    // of figures.
    head->AddCell({}, {}, kHeadWidth);
    head->AddCell({}, QStringLiteral("白の背景"), kColumnWidth);
    head->AddCell({}, QStringLiteral("黒の背景"), kColumnWidth);
    head->AddStretch();
    column->addWidget(head);
    const struct {
        const char* name;
        const char* caption;
    } figures[] = {{"Contrast", "コントラスト比"},
                   {"AANormal", "AA 通常の文字"},
                   {"AALarge", "AA 大きな文字"},
                   {"AAANormal", "AAA 通常の文字"},
                   {"AAALarge", "AAA 大きな文字"}};
    for (const auto& figure : figures) {
        const QString name = QLatin1String(figure.name);
        // The ratio's row becomes "RowContrastRatio", where the general pattern would give
        // "RowContrastContrast"; the others follow the pattern, as in "RowContrastAANormal". The
        // cells use the name as it is: "LabelContrastWhite", "LabelAANormalBlack".
        auto* row = new TInfoRow(QStringLiteral("Row%1").arg(
            name == QLatin1String("Contrast") ? QStringLiteral("ContrastRatio") : QStringLiteral("Contrast") + name));
        row->AddCell({}, QString::fromUtf8(figure.caption), kHeadWidth);
        // The last argument is spoken before the figure, because the head above is not part of
        // this row. It is skipped along with the cell while the cell is empty.
        row->AddCell(QStringLiteral("Label%1White").arg(name), {}, kColumnWidth, QStringLiteral("白の背景"));
        row->AddCell(QStringLiteral("Label%1Black").arg(name), {}, kColumnWidth, QStringLiteral("黒の背景"));
        row->AddStretch();
        // The index in contrastRows_ follows the table: 0 is the ratio, 1 and 2 are AA, 3 and 4
        // are AAA, normal text before large. The head row is not in the vector.
        contrastRows_.push_back(row);
        column->addWidget(row);
    }
}

// Makes the buttons without colours; SetShade gives them theirs later. Object names count from 1
// while shades_ counts from 0, so shades_[0] is "Shade1".
void TColorInfoDialog::BuildShades(QVBoxLayout* column)
{
    column->addSpacing(6);
    column->addWidget(Heading(QStringLiteral("濃淡 (OKLCH の明度を等間隔に)")));
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    for (std::size_t i = 0; i < shades_.size(); ++i) {
        auto* shade = new TShadeButton(QStringLiteral("Shade%1").arg(i + 1));
        // The colour is asked of the button at the moment of the click, not captured here, so the
        // connection stays right each time the shades are given new colours.
        connect(shade, &QAbstractButton::clicked, this,
                [this, shade] { RunReportingErrors([this, shade] { Take(shade->Color()); }); });
        shades_[i] = shade;
        line->addWidget(shade);
    }
    // Takes up the rest of the line, so the buttons stay together at the left.
    line->addStretch(1);
    column->addLayout(line);
}

// One row per deficiency: caption, swatch, sample text and a cell for words. The loop runs over
// visionRows_, which is sized by kVisions, but reads kVisionRows at the same index, so that table
// needs an entry for each vision.
void TColorInfoDialog::BuildVision(QVBoxLayout* column)
{
    column->addSpacing(12);
    column->addWidget(Heading(QStringLiteral("色覚シミュレーション")));
    for (std::size_t i = 0; i < visionRows_.size(); ++i) {
        const QString name = QLatin1String(kVisionRows[i].name);
        auto* row = new TInfoRow(QStringLiteral("RowVision%1").arg(name));
        row->AddCell({}, QString::fromUtf8(kVisionRows[i].caption), kHeadWidth);
        row->AddWidget(new TColorSwatch(QStringLiteral("SwatchVision%1").arg(name), kSwatchSize));
        auto* sample = new TSampleText(QStringLiteral("SampleVision%1").arg(name));
        sample->setMinimumWidth(150);
        row->AddWidget(sample);
        row->AddCell(QStringLiteral("LabelVision%1").arg(name));
        // Only the row is kept. AddWidget and AddCell make the swatch, the sample and the label
        // its children, so they can be found from it by the object names given here.
        visionRows_[i] = row;
        column->addWidget(row);
    }
}

// The pair: the ground and what sets it, how the two read on each other, the
// ratio, the verdicts, and the nearest colours that pass.
void TColorInfoDialog::BuildPair(QVBoxLayout* column)
{
    column->addWidget(Heading(QStringLiteral("2 色のコントラスト")));
    BuildGround(column);
    BuildSamples(column);
    BuildPairVerdicts(column);
    // The number is an index into kThresholds: 0 for AA at 4.5 : 1, 1 for AAA at 7 : 1.
    BuildNearest(column, 0);
    BuildNearest(column, 1);
}

// Lays out the ground's own row, the four commands that change it, and a line for notes. The row
// carries the swatch as well as the code, but only the code is a cell and so only the code is
// spoken.
void TColorInfoDialog::BuildGround(QVBoxLayout* column)
{
    groundRow_ = new TInfoRow(QStringLiteral("RowGround"));
    groundRow_->AddCell({}, QStringLiteral("背景色"), kCaptionWidth);
    groundSwatch_ = new TColorSwatch(QStringLiteral("SwatchGround"), kSwatchSize);
    groundRow_->AddWidget(groundSwatch_);
    groundCode_ = groundRow_->AddCell(QStringLiteral("LabelGroundCode"));
    groundRow_->AddStretch();
    column->addWidget(groundRow_);

    auto* commands = new QHBoxLayout;
    auto* recent = Button(QStringLiteral("ButtonGroundRecent"), QStringLiteral("最近の色(&R)"));
    // QPushButton::setMenu does not take ownership of the menu, so the button is made its parent
    // here.
    recentMenu_ = new QMenu(recent);
    recentMenu_->setObjectName(QStringLiteral("MenuGroundRecent"));
    // The menu is filled each time it is about to open, not once here, so it can follow colours
    // that became recent while the dialog was open.
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    recent->setMenu(recentMenu_);
    auto* paste = Button(QStringLiteral("ButtonGroundPaste"), QStringLiteral("貼り付け(&P)"));
    connect(paste, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { PasteGround(); }); });
    auto* pick = Button(QStringLiteral("ButtonGroundPick"), QStringLiteral("画面の色を取得(&S)"));
    connect(pick, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { PickGround(); }); });
    auto* swap = Button(QStringLiteral("ButtonSwap"), QStringLiteral("入れ替え(&W)"));
    connect(swap, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { Swap(); }); });
    // The left-to-right order of the commands. Their access keys R, P, S and W, and C on the copy
    // button, are all different; if two buttons shared a letter, the key would move the focus
    // between them instead of pressing one.
    for (QPushButton* button : {recent, paste, pick, swap})
        commands->addWidget(button);
    commands->addStretch(1);
    column->addLayout(commands);

    noteRow_ = new TInfoRow(QStringLiteral("RowPairNote"));
    noteRow_->AddCell(QStringLiteral("LabelPairNote"));
    // Hidden until there is something to say: a hidden row takes no space in the column and is no
    // Tab stop.
    noteRow_->hide();
    column->addWidget(noteRow_);
}

// Each colour as text on the other, and their ratio with its copy button.
void TColorInfoDialog::BuildSamples(QVBoxLayout* column)
{
    const char* sampleNames[] = {"RowSampleText", "RowSampleGround"};
    auto* samples = new QHBoxLayout;
    samples->setSpacing(2);
    for (std::size_t i = 0; i < 2; ++i) {
        // Each sample sits in a row of its own to get a Tab stop and a spoken text. A TSampleText
        // is not a cell, so these rows say nothing until SetExtraSpeech gives them words.
        sampleRows_[i] = new TInfoRow(QString::fromLatin1(sampleNames[i]));
        samples_[i] = new TSampleText(QStringLiteral("Sample%1").arg(i + 1));
        sampleRows_[i]->AddWidget(samples_[i]);
        samples->addWidget(sampleRows_[i]);
    }
    column->addLayout(samples);

    ratioRow_ = new TInfoRow(QStringLiteral("RowPairRatio"));
    ratioCell_ = ratioRow_->AddCell(QStringLiteral("LabelPairRatio"));
    ratioRow_->AddStretch();
    auto* copy = Button(QStringLiteral("ButtonCopyRatio"), QStringLiteral("コピー(&C)"));
    // Copies just the figure, such as "4.49 : 1", as it stands when the button is pressed. Ctrl+C
    // on the row goes through Speech() instead and copies the whole line.
    connect(copy, &QPushButton::clicked, this,
            [this] { RunReportingErrors([this] { TClipboard::SetAsText(ratioCell_->text()); }); });
    ratioRow_->AddWidget(copy);
    column->addWidget(ratioRow_);
}

// Rows 0 and 1, for normal and large text, have an AA cell and an AAA cell. Row 2, for things
// other than text, has a single cell for its one limit of 3 : 1. No spoken prefixes are given, so
// a row reads as its caption followed by the cells' own texts.
void TColorInfoDialog::BuildPairVerdicts(QVBoxLayout* column)
{
    const struct {
        const char* name;
        const char* caption;
    } verdicts[] = {{"Normal", "通常の文字"}, {"Large", "大きな文字"}, {"NonText", "文字以外 (3 : 1)"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const QString name = QLatin1String(verdicts[i].name);
        auto* row = new TInfoRow(QStringLiteral("RowPair%1").arg(name));
        row->AddCell({}, QString::fromUtf8(verdicts[i].caption), kHeadWidth);
        if (i < 2) {
            row->AddCell(QStringLiteral("LabelPairAA%1").arg(name), {}, kColumnWidth);
            row->AddCell(QStringLiteral("LabelPairAAA%1").arg(name), {}, kColumnWidth);
        } else {
            row->AddCell(QStringLiteral("LabelPairNonText"), {}, kColumnWidth);
        }
        row->AddStretch();
        verdictRows_[i] = row;
        column->addWidget(row);
    }
}

// Builds the row that offers a passing colour for one threshold. The index picks the entry of
// kThresholds and the slot in the nearest arrays, which hold two each, so it must be 0 or 1; with
// 0 the objects are "RowNearestAA", "ButtonNearestAA" and so on.
void TColorInfoDialog::BuildNearest(QVBoxLayout* column, int which)
{
    const auto at = static_cast<std::size_t>(which);
    const QString name = QLatin1String(kThresholds[at].name);
    auto* row = new TInfoRow(QStringLiteral("RowNearest%1").arg(name));
    nearestCells_[at] = row->AddCell(QStringLiteral("LabelNearest%1").arg(name));
    nearestSwatches_[at] = new TColorSwatch(QStringLiteral("SwatchNearest%1").arg(name), kSwatchSize);
    row->AddWidget(nearestSwatches_[at]);
    row->AddStretch();
    // Made without a caption; the text has to be set once the colour to offer is known.
    nearestButtons_[at] = Button(QStringLiteral("ButtonNearest%1").arg(name), {});
    // Captures the index and not the colour, so a click takes whatever nearest_ holds by then. The
    // entry has to be kept in step with the swatch, or the button would take a colour other than
    // the one shown.
    connect(nearestButtons_[at], &QPushButton::clicked, this,
            [this, at] { RunReportingErrors([this, at] { Take(nearest_[at]); }); });
    row->AddWidget(nearestButtons_[at]);
    nearestRows_[at] = row;
    column->addWidget(row);
}

} // namespace tintara
