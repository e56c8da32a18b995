// The main window's form description: every control with its place, size,
// font, colour, caption, hint, tag and events; the 48 swatches; the menu.

#include "gui/MainUnit.h"

#include "gui/Swatches.h"
#include "toolkit/controls/FormDescription.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/TextDrop.h"
#include "toolkit/core/Colors.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

namespace tintara {
namespace {

// The control rows keep the addresses of these fonts, so the fonts must remain objects that live
// as long as the tables. This one also goes on the client widget, from which Qt hands it down to
// child widgets that set no font of their own.
const TFont kWindowFont{QStringLiteral("ＭＳ Ｐゴシック"), 12, 0, clWindowText};
const TFont kReadoutFont{QStringLiteral("ＭＳ ゴシック"), 15, fsBold, clBlack};
// Differs from kReadoutFont only in its colour: the two blue readouts have a clBlue ground, on
// which black digits would be hard to read.
const TFont kBlueReadoutFont{QStringLiteral("ＭＳ ゴシック"), 15, fsBold, clWindow};
const TFont kCodeFont{QStringLiteral("ＭＳ 明朝"), 16, fsBold, clWindowText};
const TFont kIndexFont{QStringLiteral("ＭＳ Ｐ明朝"), 16, fsBold, clWindowText};

constexpr const char* kCopyGlyph = ":/pictures/copy-glyph.bmp";
constexpr const char* kColorDialogGlyph = ":/pictures/color-dialog-glyph.bmp";

using F = TMainForm;
using Row = ControlDesc<TMainForm>;

// clang-format off
// Created in this order; where controls overlap, the later one lies above.
const Row kControlsBeforeSwatches[] = {
    {.name = "ScrollBarRED", .field = &F::ScrollBarRED, .left = 16, .top = 120, .width = 257, .height = 16,
     .tabOrder = 0, .hint = "赤の明るさを調節", .accessibleName = "赤の明るさ",
     .max = 255, .largeChange = 16,
     .onChange = &F::ScrollBarREDChange},
    {.name = "ScrollBarGRN", .field = &F::ScrollBarGRN, .left = 16, .top = 144, .width = 257, .height = 16,
     .tabOrder = 1, .hint = "緑の明るさを調節", .accessibleName = "緑の明るさ",
     .max = 255, .largeChange = 16,
     .onChange = &F::ScrollBarGRNChange},
    {.name = "ScrollBarBLU", .field = &F::ScrollBarBLU, .left = 16, .top = 168, .width = 257, .height = 16,
     .tabOrder = 2, .hint = "青の明るさを調節", .accessibleName = "青の明るさ",
     .max = 255, .largeChange = 16,
     .onChange = &F::ScrollBarBLUChange},
    {.name = "MainPanel", .field = &F::MainPanel, .left = 16, .top = 16, .width = 97, .height = 89,
     .tabOrder = 3, .hint = "現在の色", .bevelOuter = bvLowered, .bevelWidth = 2},
    {.name = "LabelREDInt", .field = &F::LabelREDInt, .left = 280, .top = 120, .width = 33, .height = 17,
     .tabOrder = 4, .hint = "赤の明るさ [10進]", .font = &kReadoutFont, .color = clRed,
     .alignment = taRightJustify, .bevelOuter = bvLowered, .bevelWidth = 2, .caption = "255"},
    {.name = "LabelGRNInt", .field = &F::LabelGRNInt, .left = 280, .top = 144, .width = 33, .height = 17,
     .tabOrder = 5, .hint = "緑の明るさ ［10進］", .font = &kReadoutFont, .color = clLime,
     .alignment = taRightJustify, .bevelOuter = bvLowered, .bevelWidth = 2, .caption = "255"},
    {.name = "LabelBLUInt", .field = &F::LabelBLUInt, .left = 280, .top = 168, .width = 33, .height = 17,
     .tabOrder = 6, .hint = "青の明るさ [10進]", .font = &kBlueReadoutFont, .color = clBlue,
     .alignment = taRightJustify, .bevelOuter = bvLowered, .bevelWidth = 2, .caption = "255"},
    {.name = "LabelREDHex", .field = &F::LabelREDHex, .left = 312, .top = 120, .width = 33, .height = 17,
     .tabOrder = 7, .hint = "赤の明るさ [16進]", .font = &kReadoutFont, .color = clRed, .bevelOuter = bvLowered, .bevelWidth = 2, .caption = "FF"},
    {.name = "LabelGRNHex", .field = &F::LabelGRNHex, .left = 312, .top = 144, .width = 33, .height = 17,
     .tabOrder = 8, .hint = "緑の明るさ ［16進］", .font = &kReadoutFont, .color = clLime, .bevelOuter = bvLowered, .bevelWidth = 2, .caption = "FF"},
    {.name = "LabelBLUHex", .field = &F::LabelBLUHex, .left = 312, .top = 168, .width = 33, .height = 17,
     .tabOrder = 9, .hint = "青の明るさ [16進]", .font = &kBlueReadoutFont, .color = clBlue, .bevelOuter = bvLowered, .bevelWidth = 2, .caption = "FF"},
    {.name = "PanelHTML", .field = &F::PanelHTML, .left = 120, .top = 16, .width = 193, .height = 25,
     .tabOrder = 10, .hint = "HTML用カラーコード", .font = &kCodeFont,
     .bevelOuter = bvLowered, .bevelWidth = 2},
    {.name = "LabelHTMLIndex", .field = &F::LabelHTMLIndex, .parent = "PanelHTML", .left = 2, .top = 2,
     .width = 63, .height = 21, .font = &kIndexFont, .color = clWhite, .layout = tlCenter, .autoSize = false, .caption = " HTML", .align = alLeft},
    {.name = "LabelHTML", .field = &F::LabelHTML, .parent = "PanelHTML", .left = 62, .top = 2, .width = 129,
     .height = 21, .color = clWhite, .layout = tlCenter, .autoSize = false, .caption = "=    #FFFFFF", .align = alRight},
    {.name = "PanelVB", .field = &F::PanelVB, .left = 120, .top = 48, .width = 193, .height = 25,
     .tabOrder = 11, .hint = "Visual Basic用カラーコード", .font = &kCodeFont,
     .bevelOuter = bvLowered, .bevelWidth = 2},
    {.name = "LabelVBIndex", .field = &F::LabelVBIndex, .parent = "PanelVB", .left = 2, .top = 2, .width = 63,
     .height = 21, .font = &kIndexFont, .color = clWhite, .layout = tlCenter, .autoSize = false, .caption = " VB", .align = alLeft},
    {.name = "LabelVB", .field = &F::LabelVB, .parent = "PanelVB", .left = 64, .top = 2, .width = 127,
     .height = 21, .color = clWhite, .layout = tlCenter, .autoSize = false, .caption = "= &&H00FFFFFF&&", .align = alRight},
    {.name = "PanelDelphi", .field = &F::PanelDelphi, .left = 120, .top = 80, .width = 193, .height = 25,
     .tabOrder = 12, .hint = "Delphi用カラーコード", .font = &kCodeFont,
     .bevelOuter = bvLowered, .bevelWidth = 2},
    {.name = "LabelDelphiIndex", .field = &F::LabelDelphiIndex, .parent = "PanelDelphi", .left = 2, .top = 2,
     .width = 63, .height = 21, .font = &kIndexFont, .color = clWhite, .layout = tlCenter, .autoSize = false, .caption = " Delphi", .align = alLeft},
    {.name = "LabelDelphi", .field = &F::LabelDelphi, .parent = "PanelDelphi", .left = 64, .top = 2,
     .width = 127, .height = 21, .color = clWhite, .layout = tlCenter, .autoSize = false, .caption = "=  $00FFFFFF", .align = alRight},
    {.name = "BitBtnCopyHTML", .field = &F::BitBtnCopyHTML, .left = 320, .top = 16, .width = 25, .height = 25,
     .tabOrder = 13, .hint = "Copy [HTML]", .tag = 1, .glyph = kCopyGlyph, .onClick = &F::BitBtnCopyClick},
    {.name = "BitBtnCopyVB", .field = &F::BitBtnCopyVB, .left = 320, .top = 48, .width = 25, .height = 25,
     .tabOrder = 14, .hint = "Copy [Visual Basic]", .tag = 2, .glyph = kCopyGlyph,
     .onClick = &F::BitBtnCopyClick},
    {.name = "BitBtnCopyDelphi", .field = &F::BitBtnCopyDelphi, .left = 320, .top = 80, .width = 25,
     .height = 25, .tabOrder = 15, .hint = "Copy [Delphi]", .tag = 3, .glyph = kCopyGlyph,
     .onClick = &F::BitBtnCopyClick},
};

// The swatches (Panel1 to Panel48) are created between these two groups.
const Row kControlsAfterSwatches[] = {
    {.name = "BitBtnOpenColorDialog", .field = &F::BitBtnOpenColorDialog, .left = 16, .top = 200, .width = 65,
     .height = 97, .tabOrder = 64, .hint = "色選択ダイアログを開く", .font = &kWindowFont,
     .glyph = kColorDialogGlyph, .onClick = &F::OpenColorDialog},
    {.name = "StatusBar", .field = &F::StatusBar, .left = 0, .top = 314, .width = 362, .height = 24},
};

// The handlers address these panels by position, so their order is fixed: 0 takes the copied code
// or a note, 1 takes the time, and 2 keeps its text from here. The notes in StatusMessages.h are
// worded to fit the first panel, so narrowing its 100 pixels can cut them off.
const std::vector<TStatusPanel> kStatusPanels = {
    {100, taCenter, bvLowered, {}},
    {100, taCenter, bvLowered, {}},
    {60, taRightJustify, bvNone, QStringLiteral("(C) 2025-2026 Tintara ")},
};

// One entry of the menu table. The kind decides which of the two member pointers is used: a Menu
// row sets menuField and leaves itemField null, an Item row does the reverse. CreateMenu writes
// through the one that matches without testing it.
struct MenuRow {
    enum Kind { Menu, Item } kind;
    const char* name;
    // Otherwise the name of a Menu row that stands earlier in the table, because the parent is
    // looked up by name among the menus already made.
    const char* parent; // nullptr: the menu bar
    const char* caption;
    // Read back by the click handler through TagOf. For BitBtnCopyClick it selects the code to
    // copy, 1 to 3 here, the same numbers as on the three copy buttons; rows with other handlers
    // or none carry 0.
    int tag;
    // Null for Menu rows and for separators.
    void (TMainForm::*onClick)(QObject*);
    QMenu* TMainForm::*menuField;
    QAction* TMainForm::*itemField;
    // UnknownKey means that the row has no standard shortcut.
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    const char* keys = nullptr; // a shortcut that is no standard key
};

// Rows are worked through from top to bottom, so a menu has to precede its entries. For example,
// MnuEdit is made first, then MnuCopy inside it, then MnuHTML inside that, with tag 1. MnuRecent
// has no rows of its own, since FillRecentMenu supplies its items.
const MenuRow kMenu[] = {
    {MenuRow::Menu, "MnuFile", nullptr, "ファイル(&F)", 0, nullptr, &F::MnuFile, nullptr},
    {MenuRow::Item, "MnuNew", "MnuFile", "Tintara を起動する(&N)", 0, &F::MnuNewClick, nullptr, &F::MnuNew},
    {MenuRow::Item, "MnuSeparate", "MnuFile", "-", 0, nullptr, nullptr, &F::MnuSeparate},
    {MenuRow::Item, "MnuClose", "MnuFile", "Tintara を閉じる(&X)", 0, &F::MnuCloseClick, nullptr, &F::MnuClose},
    {MenuRow::Menu, "MnuEdit", nullptr, "編集(&E)", 0, nullptr, &F::MnuEdit, nullptr},
    {MenuRow::Menu, "MnuCopy", "MnuEdit", "コピー(&C)", 0, nullptr, &F::MnuCopy, nullptr},
    {MenuRow::Item, "MnuHTML", "MnuCopy", "HTML(&T)", 1, &F::BitBtnCopyClick, nullptr, &F::MnuHTML},
    {MenuRow::Item, "MnuVB", "MnuCopy", "Visual Basic(&V)", 2, &F::BitBtnCopyClick, nullptr, &F::MnuVB},
    {MenuRow::Item, "MnuDelphi", "MnuCopy", "Delphi(&D)", 3, &F::BitBtnCopyClick, nullptr, &F::MnuDelphi},
    {MenuRow::Item, "MnuColorDialogBox", "MnuEdit", "色選択ダイアログを開く(&B)", 0, &F::OpenColorDialog, nullptr,
     &F::MnuColorDialogBox},
    {MenuRow::Item, "MnuSeparatePaste", "MnuEdit", "-", 0, nullptr, nullptr, &F::MnuSeparatePaste},
    {MenuRow::Item, "MnuPaste", "MnuEdit", "貼り付け(&P)", 0, &F::MnuPasteClick, nullptr, &F::MnuPaste,
     QKeySequence::Paste},
    {MenuRow::Item, "MnuScreenColor", "MnuEdit", "画面の色を取得(&S)", 0, &F::MnuScreenColorClick, nullptr,
     &F::MnuScreenColor, QKeySequence::UnknownKey, "Ctrl+Shift+C"},
    {MenuRow::Menu, "MnuRecent", "MnuEdit", "最近の色(&R)", 0, nullptr, &F::MnuRecent, nullptr},
    {MenuRow::Item, "MnuColorInfo", "MnuEdit", "色の情報(&I)...", 0, &F::MnuColorInfoClick, nullptr, &F::MnuColorInfo},
    {MenuRow::Menu, "MnuHelp", nullptr, "ヘルプ(&H)", 0, nullptr, &F::MnuHelp, nullptr},
    {MenuRow::Item, "MnuAbout", "MnuHelp", "バージョン情報(&A)", 0, &F::MnuAboutClick, nullptr, &F::MnuAbout},
};
// clang-format on

} // namespace

// Sets the control, menu and dialog pointers that the rest of the constructor and FormCreate
// dereference, so it has to run before them. The colour package does not exist yet: FormCreate
// makes it afterwards. A step added here must therefore not fire a handler that reads or changes
// the colour, such as a slider's OnChange.
void TMainForm::LoadFormDescription()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainFormClient"));
    // The size matches the form description: the status bar starts at 314 and is 24 high, which
    // ends at 338, and it is 362 wide. The window's own size follows from this one, because the
    // constructor gives its layout the SetFixedSize constraint.
    client->setFixedSize(362, 338);
    client->setAutoFillBackground(true);
    client->setFont(MakeQFont(kWindowFont));
    // Has to come before CreateSwatches, which takes its parent from Client(), and that is the
    // central widget.
    setCentralWidget(client);

    BuildForm<TMainForm>(*this, client, kControlsBeforeSwatches);
    CreateSwatches();
    BuildForm<TMainForm>(*this, client, kControlsAfterSwatches);
    // Made once and kept for the life of the window; OpenColorDialog runs this same object each
    // time.
    ColorDialog = std::make_unique<TColorDialog>(this);
    // The status bar comes from the second group of rows, so its panels cannot be set earlier.
    StatusBar->SetPanels(kStatusPanels);
    // Waits until the controls of both groups and the swatches exist, since their tab positions
    // interlock: 0 to 15 for the first group, 16 to 63 for the swatches and 64 for the colour
    // dialog button.
    ApplyTabOrder(client);
    CreateMenu();
    // Dropped text is parsed like pasted text, while a dropped colour is taken as it is. An empty
    // colour leaves the current one alone and only puts the cannot-read note in the status bar.
    AcceptTextDrops(
        this, [this](QObject* sender, const QString& text) { FormTextDrop(sender, text); },
        [this](QObject* sender, std::optional<TColor> color) { FormColorDrop(sender, color); });
    // FormCreate gives this object the program's path, so it must exist by the end of this method.
    VI = std::make_unique<TVersionInformation>();
}

// Builds the swatches in a loop instead of from rows, as name, place, colour and tab position all
// follow from the number n, which counts from 1.
void TMainForm::CreateSwatches()
{
    for (int n = 1; n <= kSwatchCount; ++n) {
        auto* swatch = new TPanel(Client());
        swatch->setObjectName(QStringLiteral("Panel%1").arg(n));
        swatch->setGeometry(SwatchBounds(n));
        swatch->SetBevel(bvLowered, 2);
        // The panel's colour is also the value a click selects: PanelClick reads it back from the
        // sender and keeps no number or table of its own.
        swatch->SetColor(SwatchColor(n));
        tintara::SetCursor(swatch, crHandPoint);
        // Continues the numbering of the rows: swatch 1 gets 16, just after BitBtnCopyDelphi at
        // 15, and swatch 48 gets 63, just before BitBtnOpenColorDialog at 64. Another swatch count
        // would mean renumbering that button.
        SetTabOrder(swatch, 15 + n);
        swatch->OnClick = [this](QObject* sender) { PanelClick(sender); };
        // The array counts from 0, so Panel1 is Swatches[0] and Panel48 is Swatches[47].
        Swatches[std::size_t(n - 1)] = swatch;
    }
}

// Turns the table into menus and actions and stores each in the member its row names, then lets
// CreateCodeMenu add the parts that depend on the format list and the colour history.
void TMainForm::CreateMenu()
{
    // QMainWindow creates its menu bar on the first call and owns it.
    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    for (const MenuRow& row : kMenu) {
        const QString name = QString::fromUtf8(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        // The search goes down through nested menus, so MnuCopy is found although it sits inside
        // MnuEdit. A name that is not found gives null, which for a Menu row means a place on the
        // menu bar.
        QMenu* parent = row.parent ? MainMenu->findChild<QMenu*>(QString::fromUtf8(row.parent)) : nullptr;
        if (row.kind == MenuRow::Menu) {
            this->*row.menuField = parent ? AddSubmenu(parent, name, caption) : AddSubmenu(MainMenu, name, caption);
            // A Menu row has a null itemField, so it must not reach the lines below.
            continue;
        }
        // Separators take this path too, with the caption "-" and a null handler.
        this->*row.itemField = AddMenuItem(parent, name, caption, row.tag, BindHandler(*this, row.onClick));
        // A standard key can stand for several key combinations on a platform; setShortcuts
        // installs the whole list.
        if (row.shortcut != QKeySequence::UnknownKey)
            (this->*row.itemField)->setShortcuts(row.shortcut);
        // setShortcut replaces what was set before, so a row that gave both kinds would keep only
        // this one.
        if (row.keys)
            (this->*row.itemField)->setShortcut(QKeySequence(QString::fromLatin1(row.keys)));
    }
    // Comes last because it appends to MnuCopy, behind the Delphi item, and fills MnuRecent; both
    // menus come from the loop above.
    CreateCodeMenu();
}

} // namespace tintara
