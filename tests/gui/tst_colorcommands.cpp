// The Edit menu's further colour commands: the eight more codes to copy,
// Ctrl+C, pasting every form people paste, colours dragged from other
// programs, the colours of this session and the colour information dialog.

#include "MainFormFixture.h"
#include "ModalDriver.h"

#include "gui/ColorInfoDialog.h"
#include "gui/MainUnit.h"
#include "toolkit/controls/Tags.h"
#include "toolkit/core/Clipboard.h"

#include <QAction>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <array>
#include <cstring>

using namespace tintara;

namespace {

// TColor has red in its lowest byte: 0xFF901E is blue FF, green 90, red 1E, which HTML writes as
// #1E90FF.
constexpr TColor kDodgerBlue = 0xFF901E;

// Packs in the same order: Rgb(0x1F, 0x8F, 0xFF) gives 0xFF8F1F. Each channel must be 0 to 255, as
// a larger one would spill into its neighbour.
constexpr TColor Rgb(int red, int green, int blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// Everything the window shows of the colour.
struct ColourShown {
    TColor preview;
    int red, green, blue;
    QString html;
    // Compares all five members, so one QCOMPARE covers the preview, the sliders and the label
    // together.
    bool operator==(const ColourShown&) const = default;
};

} // namespace

// Each test and each data row gets a new main window on a fake desktop. The helpers act on it
// through sliders, keys and drops, while Shown and RecentTexts read what came of it.
class TestColorCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copySubmenuKeepsTheThreeThenAddsEight();
    void eachNewItemCopiesItsCode_data();
    void eachNewItemCopiesItsCode();
    void ctrlCCopiesInTheLastCopysLanguage();
    void everyFormPastedGivesDodgerBlue_data();
    void everyFormPastedGivesDodgerBlue();
    void translucentCodesChangeNothing_data();
    void translucentCodesChangeNothing();
    void draggedColourIsTaken_data();
    void draggedColourIsTaken();
    void translucentDraggedColourIsRefused();
    void editMenuEndsWithRecentAndInfo();
    void recentListsTakenColoursNewestFirst();
    void recentDropsDuplicatesAndStopsAtTwelve();
    void recentIsUntouchedBySliderMoves();
    void recentTakesCopiesPastesDropsAndTheDialog();
    void infoDialogShowsTheColoursValues_data();
    void infoDialogShowsTheColoursValues();
    void infoDialogClosesOnOkAndEscape_data();
    void infoDialogClosesOnOkAndEscape();

private:
    void Activate();
    void SetColour(int red, int green, int blue);
    void PasteKey(const QString& text);
    ColourShown Shown() const;
    QStringList RecentTexts() const;
    std::unique_ptr<QDropEvent> Drop(const QMimeData& data);

    MainFormFixture fixture_;
    // References to the fixture's pointers, so they follow Start and Stop without being set again.
    // Both pointers are null until Start has run. fixture_ has to stay declared above them, since
    // members are initialised in the order of declaration.
    std::unique_ptr<FakeDesktop>& desktop_ = fixture_.desktop;
    std::unique_ptr<TMainForm>& form_ = fixture_.form;
    // Holds what SetReader handed back in init, so that cleanup can restore it.
    TClipboard::Reader oldReader_;
};

void TestColorCommands::init()
{
    // If the window does not come up, init fails here and QtTest leaves out the test function.
    QVERIFY(fixture_.Start());
    // Paste reads what the fake desktop's clipboard holds.
    oldReader_ = TClipboard::SetReader([this] { return desktop_->clipboard; });
}

void TestColorCommands::cleanup()
{
    // The reader goes back first, because the lambda from init reads through desktop_, which Stop
    // empties.
    TClipboard::SetReader(oldReader_);
    fixture_.Stop();
}

// Qt matches window shortcuts against the active window, so tests that press such keys call this
// first.
void TestColorCommands::Activate()
{
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// As the user drags the sliders: nothing taken.
void TestColorCommands::SetColour(int red, int green, int blue)
{
    // One channel moves at a time, so the sliders pass through colours in between: from the grey
    // #808080 at the start over #1E8080 and #1E9080 to #1E90FF.
    form_->ScrollBarRED->SetPosition(red);
    form_->ScrollBarGRN->SetPosition(green);
    form_->ScrollBarBLU->SetPosition(blue);
}

void TestColorCommands::PasteKey(const QString& text)
{
    // The text has to be in place before the key, because the reader set in init is asked for it
    // while the paste runs. Going by Ctrl+V tests the key binding as well.
    desktop_->clipboard = text;
    Activate();
    QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
}

ColourShown TestColorCommands::Shown() const
{
    return {form_->MainPanel->Color(), form_->ScrollBarRED->Position(), form_->ScrollBarGRN->Position(),
            form_->ScrollBarBLU->Position(), form_->LabelHTML->Caption()};
}

// Skips disabled items, because an empty submenu holds one disabled line that is not a colour. The
// order is that of the menu, newest first.
QStringList TestColorCommands::RecentTexts() const
{
    QStringList texts;
    for (const QAction* item : form_->MnuRecent->actions())
        if (item->isEnabled())
            texts << item->text();
    return texts;
}

// Plays a whole drag: first the enter event, then the drop, which is sent only if the enter was
// accepted. The returned event tells by isAccepted() whether the drop was taken. It keeps a
// pointer to data, so data has to live as long as the event.
std::unique_ptr<QDropEvent> TestColorCommands::Drop(const QMimeData& data)
{
    // The events go to the window, not to the panel, so Qt itself has to find the widget under the
    // point, as in a real drag.
    QWindow* window = form_->windowHandle();
    const QPoint pos = form_->MainPanel->mapTo(form_.get(), form_->MainPanel->rect().center());
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    auto drop = std::make_unique<QDropEvent>(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts as refused, so that true can only come from a receiver that took the drop.
    drop->setAccepted(false);
    if (enter.isAccepted())
        QCoreApplication::sendEvent(window, drop.get());
    return drop;
}

void TestColorCommands::copySubmenuKeepsTheThreeThenAddsEight()
{
    const QList<QAction*> items = form_->MnuCopy->actions();
    // 3 languages, 1 separator and 13 further codes make 17.
    QCOMPARE(items.size(), 17);
    QCOMPARE(items[0], form_->MnuHTML);
    QCOMPARE(items[1], form_->MnuVB);
    QCOMPARE(items[2], form_->MnuDelphi);
    QCOMPARE(items[0]->text(), QStringLiteral("HTML(&T)"));
    QCOMPARE(items[1]->text(), QStringLiteral("Visual Basic(&V)"));
    QCOMPARE(items[2]->text(), QStringLiteral("Delphi(&D)"));
    QVERIFY(items[3]->isSeparator());
    QCOMPARE(items[3]->objectName(), QStringLiteral("MnuSeparateCodes"));
    QStringList captions;
    for (int i = 4; i < items.size(); ++i) {
        captions << items[i]->text();
        // The tag equals the item's place in the submenu with the separator counted: 4 for the
        // first code after it, 16 for hwb().
        QCOMPARE(TagOf(items[i]), i);
    }
    // The letter after each & is the item's access key. eachNewItemCopiesItsCode_data lists the
    // same letters in the same order, so the two have to change together.
    QCOMPARE(captions, (QStringList{"HTML 小文字(&L)", "CSS rgb()(&R)", "CSS hsl()(&H)", "C/C++ Win32 RGB()(&W)",
                                    "C# / .NET(&N)", "Qt(&Q)", "Flutter(&F)", "Python(&P)", "CSS oklch()(&O)",
                                    "CSS oklab()(&K)", "CSS lab()(&A)", "CSS lch()(&C)", "CSS hwb()(&B)"}));
    // No menu item shows a shortcut; Ctrl+C belongs to the window.
    for (const QAction* item : items)
        QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
}

void TestColorCommands::eachNewItemCopiesItsCode_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("code");
    // The colour that pasting the copied code gives. Only the hsl row differs from the original,
    // because whole degrees and percents lose a little: hsl(210, 100%, 56%) has red 0.12 * 255 =
    // 30.6, rounded to 31 or 1F, and green 0.56 * 255 = 142.8, rounded to 143 or 8F. The other
    // rows carry enough digits to come back exactly.
    QTest::addColumn<TColor>("pastedBack");
    const struct {
        const char* name;
        Qt::Key key;
        const char* code;
        TColor pastedBack;
    } rows[] = {
        {"htmlLowerCase", Qt::Key_L, "#1e90ff", kDodgerBlue},
        {"cssRgb", Qt::Key_R, "rgb(30, 144, 255)", kDodgerBlue},
        {"cssHsl", Qt::Key_H, "hsl(210, 100%, 56%)", Rgb(0x1F, 0x8F, 0xFF)},
        {"win32Rgb", Qt::Key_W, "RGB(30, 144, 255)", kDodgerBlue},
        {"dotNet", Qt::Key_N, "Color.FromArgb(30, 144, 255)", kDodgerBlue},
        {"qt", Qt::Key_Q, "QColor(30, 144, 255)", kDodgerBlue},
        {"flutter", Qt::Key_F, "Color(0xFF1E90FF)", kDodgerBlue},
        {"python", Qt::Key_P, "(30, 144, 255)", kDodgerBlue},
        {"oklch", Qt::Key_O, "oklch(65.2% 0.19012 253.21)", kDodgerBlue},
        {"oklab", Qt::Key_K, "oklab(65.2% -0.05493 -0.18201)", kDodgerBlue},
        {"lab", Qt::Key_A, "lab(58.36 0.89 -64.78)", kDodgerBlue},
        {"lch", Qt::Key_C, "lch(58.36 64.79 270.79)", kDodgerBlue},
        {"hwb", Qt::Key_B, "hwb(209.6 11.8% 0%)", kDodgerBlue},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << int(row.key) << QString::fromUtf8(row.code) << row.pastedBack;
}

// Alt+E, C and the item's key, as a user would; then the code pasted back.
void TestColorCommands::eachNewItemCopiesItsCode()
{
    QFETCH(int, key);
    QFETCH(QString, code);
    QFETCH(TColor, pastedBack);
    // Set by the sliders, so the code copied is made from a colour that did not come from a paste.
    SetColour(30, 144, 255);
    Activate();
    QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
    // Each menu has to be open before the next key, since that key is sent to the menu itself.
    QTRY_VERIFY(form_->MnuEdit->isVisible());
    QTest::keyClick(form_->MnuEdit, Qt::Key_C);
    QTRY_VERIFY(form_->MnuCopy->isVisible());
    QTest::keyClick(form_->MnuCopy, Qt::Key(key));
    // Choosing an item closes the whole chain of menus; waiting for that keeps the later Ctrl+V
    // from going to an open menu.
    QTRY_VERIFY(!form_->MnuEdit->isVisible());

    QCOMPARE(desktop_->clipboard, code);
    QCOMPARE(form_->StatusBar->PanelText(0), code);
    QVERIFY(!form_->StatusBar->PanelText(1).isEmpty());
    QVERIFY(desktop_->boxes.empty());

    // Pastes exactly what was copied, so each row is a round trip from colour to code and back.
    PasteKey(desktop_->clipboard);
    QCOMPARE(form_->Package().Color, pastedBack);
    // The first panel holds the code as written and not the colour's HTML form: in the hsl row it
    // reads hsl(210, 100%, 56%), although the colour is now #1F8FFF.
    QCOMPARE(form_->StatusBar->PanelText(0), code);
}

void TestColorCommands::ctrlCCopiesInTheLastCopysLanguage()
{
    Activate();
    QTest::keyClick(form_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(desktop_->clipboard, QStringLiteral("#808080")); // HTML until another copy
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#808080"));

    QTest::mouseClick(form_->BitBtnCopyVB, Qt::LeftButton);
    // The colour changes after the Visual Basic copy, so Ctrl+C has to remember the language but
    // make the code anew; repeating the old text would fail below.
    SetColour(30, 144, 255);
    // Clipboard and status are emptied so that only a new copy can satisfy the checks that follow.
    desktop_->clipboard.clear();
    form_->StatusBar->SetPanelText(0, {});
    // This time the key goes to a focused scroll bar, to show that the shortcut also works while a
    // child of the window has the focus.
    form_->ScrollBarGRN->setFocus();
    QTest::keyClick(form_->ScrollBarGRN, Qt::Key_C, Qt::ControlModifier);
    // Visual Basic's code has the byte order of TColor, 00 FF 90 1E, with blue ahead of red.
    QCOMPARE(desktop_->clipboard, QStringLiteral("&H00FF901E&"));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("&H00FF901E&"));
    QVERIFY(!form_->StatusBar->PanelText(1).isEmpty());

    // MnuCodes begins after the separator and counts from 0, so index 6 is the seventh code, which
    // is item 10 of the submenu.
    form_->MnuCodes[6]->trigger(); // Flutter
    desktop_->clipboard.clear();
    QTest::keyClick(form_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(desktop_->clipboard, QStringLiteral("Color(0xFF1E90FF)"));
}

void TestColorCommands::everyFormPastedGivesDodgerBlue_data()
{
    QTest::addColumn<QString>("text");
    // Each text has to give exactly 30, 144, 255. The Visual Basic and Delphi forms put blue
    // first, 0x1E90FF puts red first. A full alpha, written 1, 100% or FF, changes nothing. Other
    // units have to be converted: 0.70336turn * 360 = 253.21 degrees, and in lab() 100% stands for
    // 125 on both axes, so 0.712% is 0.89 and -51.824% is -64.78.
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"html", "#1E90FF"},
        {"htmlLowerCase", "#1e90ff"},
        {"vb", "&H00FF901E&"},
        {"delphi", "$00FF901E"},
        {"cssRgb", "rgb(30, 144, 255)"},
        {"cssRgbBlanks", "rgb(30 144 255)"},
        {"win32Rgb", "RGB(30, 144, 255)"},
        {"dotNet", "Color.FromArgb(30, 144, 255)"},
        {"qt", "QColor(30, 144, 255)"},
        {"flutter", "Color(0xFF1E90FF)"},
        {"python", "(30, 144, 255)"},
        {"name", "dodgerblue"},
        {"sixHexDigits", "1E90FF"},
        {"zeroX", "0x1E90FF"},
        {"doubleQuotes", "\"#1E90FF\""},
        {"singleQuotes", "'#1E90FF'"},
        {"semicolon", "#1E90FF;"},
        {"declaration", "color: #1E90FF;"},
        {"rgbDeclaration", "background-color: rgb(30, 144, 255);"},
        {"rgbaOpaque", "rgba(30, 144, 255, 1)"},
        {"rgbSlashOpaque", "rgb(30 144 255 / 100%)"},
        {"eightDigitsOpaque", "#1E90FFFF"},
        {"fullWidth", "＃１Ｅ９０ＦＦ"},
        {"fullWidthBlanksAround", "\u3000＃１Ｅ９０ＦＦ\u3000"},
        {"oklchWithAngle", "oklch(65.2% 0.19012 0.70336turn)"},
        {"oklabDeclaration", "color: oklab(65.2% -0.05493 -0.18201);"},
        {"labPercent", "lab(58.36% 0.712% -51.824%)"},
        {"hwbNumbers", "hwb(209.6 11.8 0 / 1)"},
    };
    // Some texts hold full-width characters, so the bytes have to be read as UTF-8.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromUtf8(row.text);
}

void TestColorCommands::everyFormPastedGivesDodgerBlue()
{
    QFETCH(QString, text);
    PasteKey(text);
    // Checks the colour the form holds; the next line checks what its widgets show, so that the
    // two cannot drift apart unnoticed.
    QCOMPARE(form_->Package().Color, kDodgerBlue);
    QCOMPARE(Shown(), (ColourShown{kDodgerBlue, 30, 144, 255, QStringLiteral("=    #1E90FF")}));
}

// Codes that are well formed but not fully opaque. In #18F8 each digit is doubled, giving 11 88 FF
// with alpha 88. #1E90FF80 has its alpha last, while the Flutter form has the 80 in front.
void TestColorCommands::translucentCodesChangeNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("rgbaHalf") << QStringLiteral("rgba(30, 144, 255, 0.5)");
    QTest::newRow("hslaHalf") << QStringLiteral("hsla(210, 100%, 56%, 0.5)");
    QTest::newRow("eightDigits") << QStringLiteral("#1E90FF80");
    QTest::newRow("fourDigits") << QStringLiteral("#18F8");
    QTest::newRow("flutter") << QStringLiteral("Color(0x801E90FF)");
}

void TestColorCommands::translucentCodesChangeNothing()
{
    QFETCH(QString, text);
    const ColourShown before = Shown();
    const auto recentBefore = RecentTexts();
    // Reset so that runs counts from the paste on. Equal states before and after would not show a
    // change that was made and then undone; a count of 0 does.
    form_->Trace() = {};
    PasteKey(text);
    QCOMPARE(Shown(), before);
    QCOMPARE(form_->Trace().runs, 0);
    QCOMPARE(RecentTexts(), recentBefore);
}

void TestColorCommands::draggedColourIsTaken_data()
{
    QTest::addColumn<bool>("raw");
    QTest::newRow("gtkChannels") << true;
    QTest::newRow("qtColour") << false;
}

// GTK and Qt drag four 16-bit channels in the machine's byte order.
void TestColorCommands::draggedColourIsTaken()
{
    QFETCH(bool, raw);
    QMimeData data;
    if (raw) {
        // An 8-bit channel becomes 16 bits by repeating its byte: 0x1E turns into 0x1E1E. The
        // fourth channel is alpha, here full.
        const std::array<quint16, 4> channels = {0x1E1E, 0x9090, 0xFFFF, 0xFFFF};
        QByteArray bytes(sizeof channels, '\0');
        // Copies the 8 bytes as they lie in memory, which gives the machine's own byte order
        // without a choice in the code.
        std::memcpy(bytes.data(), channels.data(), sizeof channels);
        data.setData(QStringLiteral("application/x-color"), bytes);
    } else {
        // Here Qt stores the colour itself, so this row does without hand-made bytes.
        data.setColorData(QColor(30, 144, 255));
    }
    QVERIFY(Drop(data)->isAccepted());
    QCOMPARE(form_->Package().Color, kDodgerBlue);
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#1E90FF"));
    // A drop also enters the recent colours, once.
    QCOMPARE(RecentTexts(), QStringList{"#1E90FF"});
}

void TestColorCommands::translucentDraggedColourIsRefused()
{
    const ColourShown before = Shown();
    QMimeData data;
    // Alpha is one step below full. Cut to 8 bits, 0xFFFE would become 0xFF and look opaque, so
    // the refusal has to rest on all 16 bits.
    const std::array<quint16, 4> channels = {0x1E1E, 0x9090, 0xFFFF, 0xFFFE};
    QByteArray bytes(sizeof channels, '\0');
    std::memcpy(bytes.data(), channels.data(), sizeof channels);
    data.setData(QStringLiteral("application/x-color"), bytes);
    // The returned event is not looked at; what counts is that the colour and the recent list stay
    // as they were.
    Drop(data);
    QCOMPARE(Shown(), before);
    QVERIFY(RecentTexts().isEmpty());
}

void TestColorCommands::editMenuEndsWithRecentAndInfo()
{
    const QList<QAction*> items = form_->MnuEdit->actions();
    // Other items may stand between Paste and the last two, so the start is checked from the front
    // and the end from the back.
    QVERIFY(items.size() >= 6);
    QCOMPARE(items[0], form_->MnuCopy->menuAction());
    QCOMPARE(items[1], form_->MnuColorDialogBox);
    QCOMPARE(items[2], form_->MnuSeparatePaste);
    QCOMPARE(items[3], form_->MnuPaste);
    QCOMPARE(items[items.size() - 2], form_->MnuRecent->menuAction());
    QCOMPARE(items[items.size() - 2]->text(), QStringLiteral("最近の色(&R)"));
    QCOMPARE(items.last(), form_->MnuColorInfo);
    QCOMPARE(items.last()->text(), QStringLiteral("色の情報(&I)..."));
    // Nothing taken yet: the submenu says so.
    QCOMPARE(form_->MnuRecent->actions().size(), 1);
    QVERIFY(!form_->MnuRecent->actions()[0]->isEnabled());
}

// Three swatches and a pasted code: four colours, newest first; choosing one
// restores it as a swatch click does.
void TestColorCommands::recentListsTakenColoursNewestFirst()
{
    // Three clicks, oldest first. The swatches must differ in colour from each other and from
    // #1E90FF, because a repeated colour would not add an entry.
    QTest::mouseClick(form_->Swatches[0], Qt::LeftButton);
    QTest::mouseClick(form_->Swatches[5], Qt::LeftButton);
    QTest::mouseClick(form_->Swatches[47], Qt::LeftButton);
    PasteKey(QStringLiteral("#1E90FF"));
    QStringList expected{"#1E90FF"};
    // The clicks in reverse, behind the pasted code. The texts are worked out from the swatches'
    // own colours, so the test does not depend on particular palette values.
    for (int index : {47, 5, 0}) {
        TColorPackage swatch;
        swatch.Color = form_->Swatches[std::size_t(index)]->Color();
        expected << QString::fromStdString(swatch.GetHTMLCode());
    }
    QCOMPARE(RecentTexts(), expected);
    for (const QAction* item : form_->MnuRecent->actions())
        QVERIFY(!item->icon().isNull());

    const TColor first = form_->Swatches[0]->Color();
    form_->Trace() = {};
    // Index 3 is the oldest entry, swatch 0, so that taking it has to move it from the end to the
    // front.
    form_->MnuRecent->actions()[3]->trigger();
    QCOMPARE(form_->Package().Color, first);
    QCOMPARE(form_->MainPanel->Color(), first);
    QVERIFY(form_->Trace().runs >= 1);
    QCOMPARE(RecentTexts().first(), expected.last()); // taken again: newest now
    // Still four: the colour was moved, not added a second time.
    QCOMPARE(RecentTexts().size(), 4);
}

void TestColorCommands::recentDropsDuplicatesAndStopsAtTwelve()
{
    // Three clicks on two colours leave two entries.
    QTest::mouseClick(form_->Swatches[1], Qt::LeftButton);
    QTest::mouseClick(form_->Swatches[2], Qt::LeftButton);
    QTest::mouseClick(form_->Swatches[1], Qt::LeftButton);
    QCOMPARE(RecentTexts().size(), 2);
    // Pastes reds 0 to 14, more than the list can hold. The newest is 14, or 0E, and the twelfth
    // from there is 14 - 11 = 3, so the list ends with #030000 and the swatches have dropped out.
    for (int n = 0; n < 15; ++n)
        PasteKey(QStringLiteral("rgb(%1, 0, 0)").arg(n));
    const QStringList texts = RecentTexts();
    QCOMPARE(texts.size(), 12);
    QCOMPARE(texts.first(), QStringLiteral("#0E0000"));
    QCOMPARE(texts.last(), QStringLiteral("#030000"));
}

void TestColorCommands::recentIsUntouchedBySliderMoves()
{
    // Puts one entry in the list first, so that a lost entry would show as well as an added one.
    QTest::mouseClick(form_->Swatches[3], Qt::LeftButton);
    const QStringList before = RecentTexts();
    Activate();
    form_->ScrollBarRED->setFocus();
    // Real key presses on two sliders, followed by positions set from code: neither way may add an
    // entry.
    QTest::keyClick(form_->ScrollBarRED, Qt::Key_Right);
    QTest::keyClick(form_->ScrollBarGRN, Qt::Key_PageUp);
    SetColour(1, 2, 3);
    QCOMPARE(RecentTexts(), before);
}

void TestColorCommands::recentTakesCopiesPastesDropsAndTheDialog()
{
    // Moving the sliders takes nothing; #010203 enters the list through the copy on the next line.
    SetColour(1, 2, 3);
    QTest::mouseClick(form_->BitBtnCopyHTML, Qt::LeftButton);
    QCOMPARE(RecentTexts(), QStringList{"#010203"});
    QMimeData data;
    // Plain text this time and not colour data, so the dropped text has to be read as a code.
    data.setText(QStringLiteral("#040506"));
    QVERIFY(Drop(data)->isAccepted());
    // Queued before the trigger, because the colour dialog is modal and the action has to be
    // waiting when it opens.
    WhenModal<QColorDialog>([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(7, 8, 9));
        dialog->accept();
    });
    form_->MnuColorDialogBox->trigger();
    QCOMPARE(RecentTexts(), (QStringList{"#070809", "#040506", "#010203"}));
}

// The contrast rules are those of WCAG: AA asks 4.5 for normal and 3 for large text, AAA asks 7
// and 4.5. The grey lies close to a limit on both sides: 4.47 against white just misses 4.5, and
// 4.68 against black just reaches it. It has no name of its own, so the name carries the sign for
// nearly equal. Its lightness is 119 / 255, or 47%.
void TestColorCommands::infoDialogShowsTheColoursValues_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("values");
    // code, name, HSL, HSV, against white, AA normal, AA large, AAA normal,
    // AAA large, against black, AA normal, AA large, AAA normal, AAA large
    QTest::newRow("grey777777") << QStringLiteral("#777777")
                                << QStringList{"#777777",
                                               "≈ gray",
                                               "色相 0°  彩度 0%  輝度 47%",
                                               "色相 0°  彩度 0%  明度 47%",
                                               "4.47 : 1", "不合格",   "合格", "不合格", "不合格",
                                               "4.68 : 1", "合格",     "合格", "不合格", "合格"};
    // An exact name this time, without the sign. 3.23 passes for large AA text alone, and 6.48
    // passes all but normal AAA text. HSL and HSV differ in saturation: the HSV figure is (255 -
    // 30) / 255 = 88%, the HSL figure is 100%.
    QTest::newRow("dodgerBlue") << QStringLiteral("#1E90FF")
                                << QStringList{"#1E90FF",
                                               "dodgerblue",
                                               "色相 210°  彩度 100%  輝度 56%",
                                               "色相 210°  彩度 88%  明度 100%",
                                               "3.23 : 1", "不合格",     "合格", "不合格", "不合格",
                                               "6.48 : 1", "合格",       "合格", "不合格", "合格"};
}

void TestColorCommands::infoDialogShowsTheColoursValues()
{
    QFETCH(QString, code);
    QFETCH(QStringList, values);
    PasteKey(code);
    // In the same order as the values of each data row, since the two lists are compared place by
    // place.
    const char* names[] = {"LabelInfoCode",       "LabelInfoName",      "LabelInfoHsl",       "LabelInfoHsv",
                           "LabelContrastWhite",  "LabelAANormalWhite", "LabelAALargeWhite",  "LabelAAANormalWhite",
                           "LabelAAALargeWhite",  "LabelContrastBlack", "LabelAANormalBlack", "LabelAALargeBlack",
                           "LabelAAANormalBlack", "LabelAAALargeBlack"};
    QStringList shown;
    bool selectable = true;
    WhenModal<TColorInfoDialog>([&](TColorInfoDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("色の情報"));
        for (const char* name : names) {
            auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            // A label that is not found leaves its name in the list, so the comparison below names
            // it and the lists stay equally long.
            shown << (label ? label->text() : QStringLiteral("(missing %1)").arg(QString::fromLatin1(name)));
            // Once false it stays false, so a single label whose text cannot be selected fails the
            // test.
            selectable = selectable && label && (label->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        dialog->accept();
    });
    // Returns after the queued action has accepted the dialog, so shown is complete on the next
    // line.
    form_->MnuColorInfo->trigger();
    QCOMPARE(shown, values);
    QVERIFY(selectable);
}

void TestColorCommands::infoDialogClosesOnOkAndEscape_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("ok") << false;
    QTest::newRow("escape") << true;
}

void TestColorCommands::infoDialogClosesOnOkAndEscape()
{
    QFETCH(bool, escape);
    bool wasModal = false;
    // Must be queued before the menu keys, because the dialog opens while the last of them is
    // being handled.
    WhenModal<TColorInfoDialog>([&](TColorInfoDialog* dialog) {
        wasModal = dialog->isModal();
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
    });
    Activate();
    QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(form_->MnuEdit->isVisible());
    // This key opens the modal dialog and does not return until the queued action has closed it.
    // That is why wasModal can be checked right after it, with no wait.
    QTest::keyClick(form_->MnuEdit, Qt::Key_I);
    QVERIFY(wasModal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The grey a new window starts with, 128 in each channel.
    QCOMPARE(form_->Package().Color, TColor(0x808080)); // the dialog changes nothing
}

// The moc file included below holds the code behind the slots declared in this .cpp, through which
// QtTest finds and runs the tests.
QTEST_MAIN(TestColorCommands)
#include "tst_colorcommands.moc"
