// Pasting a colour code: the Edit menu's paste command, its key, and text
// dropped on the window; codes that read and texts that do not.

#include "MainFormFixture.h"
#include "WindowState.h"

#include "gui/MainUnit.h"
#include "gui/StatusMessages.h"
#include "toolkit/core/Clipboard.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QWindow>
#include <QtTest>

using namespace tintara;

namespace {

// The same string the window's message table holds, so the test of unreadable texts follows a
// rewording of the note by itself.
const char* const kNotACode = kCannotRead.Shown;

// The paste command reads what the fake desktop's clipboard holds, so a copy
// and a paste meet in one place.
class ClipboardReaderOf {
public:
    // SetReader hands back the reader that was in use, kept here for the destructor. The new
    // reader captures the string by reference: a later change to it is what the next paste reads,
    // and the string must outlive this object.
    explicit ClipboardReaderOf(const QString& clipboard)
        : old_(TClipboard::SetReader([&clipboard] { return clipboard; }))
    {}
    // Puts the earlier reader back, which is also how a test gets to the platform's own clipboard:
    // it destroys this object early.
    ~ClipboardReaderOf() { TClipboard::SetReader(old_); }
    // A copy would put the old reader back when it died, while the other object still counted on
    // its own.
    ClipboardReaderOf(const ClipboardReaderOf&) = delete;
    ClipboardReaderOf& operator=(const ClipboardReaderOf&) = delete;

private:
    TClipboard::Reader old_;
};

// How a text reaches the window.
enum class Way { Menu, Key, Drop };

// The data functions cross this table with their rows, and the name becomes the first half of the
// row's tag, as in "menu/vb".
const struct {
    const char* name;
    Way way;
} kWays[] = {{"menu", Way::Menu}, {"key", Way::Key}, {"drop", Way::Drop}};

} // namespace

// QTest::addColumn and QFETCH carry a Way inside a QVariant, which needs the type declared, and
// the macro must stand outside any namespace.
Q_DECLARE_METATYPE(Way)

class TestPaste : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editMenuEndsWithSeparatorAndPaste();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there, with init and cleanup around each run. Rename both together.
    void readableCodeBecomesTheColour_data();
    void readableCodeBecomesTheColour();
    void unreadableTextChangesOnlyStatusPanel0_data();
    void unreadableTextChangesOnlyStatusPanel0();
    void statusNoteFitsAndIsHeardWhole();
    void ownStatusNotesFit_data();
    void ownStatusNotesFit();
    void gamutNoteFitsAndIsHeardWhole();
    void longCodeShowsAsToolTip();
    void pasteKeyWorksWhereverTheFocusIs_data();
    void pasteKeyWorksWhereverTheFocusIs();
    void pastedColourIsCopiedInEachLanguage();
    void pasteReadsTheSystemClipboard();
    void pasteReadsAnHtmlOnlyClipboardByItsText();
    void dropOfHtmlOnlyIsReadByItsText();
    void pasteRunsIndicateAsASwatchClickDoes();
    void dropLandsAnywhereOnTheWindow_data();
    void dropLandsAnywhereOnTheWindow();
    void dropIsTakenAsACopy();
    void dropOfferingOnlyAMoveIsRefused();
    void dropWithoutTextIsRefused();

private:
    void Activate();
    void Paste(Way way, const QString& text);
    WindowState Shown() const;
    QPoint CentreOf(const char* name) const;
    // Drags the data over the window and drops it at pos (window coordinates);
    // returns the drop event as the window answered it.
    std::unique_ptr<QDropEvent> Drop(QPoint pos, const QMimeData& data, Qt::DropActions actions);

    MainFormFixture fixture_;
    // These two refer to the fixture's own pointers, not to the objects behind them, so they show
    // whatever the fixture holds after a start or a stop. The fixture must be declared before
    // them.
    std::unique_ptr<FakeDesktop>& desktop_ = fixture_.desktop;
    std::unique_ptr<TMainForm>& form_ = fixture_.form;
    // Declared last and so destroyed first, since its reader refers to a string inside the fake
    // desktop.
    std::unique_ptr<ClipboardReaderOf> reader_;
};

void TestPaste::init()
{
    QVERIFY(fixture_.Start());
    // The desktop exists only after a successful start; a failed check above returns before this
    // line.
    reader_ = std::make_unique<ClipboardReaderOf>(desktop_->clipboard);
}

void TestPaste::cleanup()
{
    // The reader goes first, while the string it refers to is still there. Where a test has
    // already reset it, this does nothing.
    reader_.reset();
    fixture_.Stop();
}

// Qt delivers shortcuts and keeps a focus widget only for an active window, so tests that send
// keys come through here first. A failed check leaves this helper, not the test that called it.
void TestPaste::Activate()
{
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Brings a text in by one of the three ways. Menu and Key set the fake clipboard and so need the
// reader that init installs; Drop carries the text in its own data and does not touch the
// clipboard.
void TestPaste::Paste(Way way, const QString& text)
{
    switch (way) {
    case Way::Menu:
        desktop_->clipboard = text;
        Activate();
        // Alt+E goes to the window, but P goes to the open menu, where it is the paste item's
        // access key. Waiting for the menu to open and to close keeps the keys in order and the
        // caller's checks after the command.
        QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(form_->MnuEdit->isVisible());
        QTest::keyClick(form_->MnuEdit, Qt::Key_P);
        QTRY_VERIFY(!form_->MnuEdit->isVisible());
        break;
    case Way::Key:
        desktop_->clipboard = text;
        Activate();
        QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        // The events only point to the data, which lives on this stack, so the answer is read
        // before the block ends.
        QVERIFY(Drop(CentreOf("MainPanel"), data, Qt::CopyAction | Qt::MoveAction)->isAccepted());
        break;
    }
    }
}

// A snapshot to hold against a later one: taken before and after an action, equal states mean that
// nothing recorded in it changed.
WindowState TestPaste::Shown() const
{
    return WindowShown(*form_);
}

QPoint TestPaste::CentreOf(const char* name) const
{
    // Looks the widget up by object name. The result is used unchecked, so the name must belong to
    // a child of the form.
    const auto* widget = form_->findChild<QWidget*>(QString::fromLatin1(name));
    // The centre in the form's own coordinates, which is what Drop expects.
    return widget->mapTo(form_.get(), widget->rect().center());
}

// The events go to the native window's QWindow, not to a widget, so Qt itself finds the widget
// under pos and passes them on, as it does for a real drag. The data must outlive the returned
// event, which keeps a pointer to it.
std::unique_ptr<QDropEvent> TestPaste::Drop(QPoint pos, const QMimeData& data, Qt::DropActions actions)
{
    QWindow* window = form_->windowHandle();
    QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    auto drop = std::make_unique<QDropEvent>(QPointF(pos), actions, &data, Qt::LeftButton, Qt::NoModifier);
    // If the drag is refused on entry this event is never sent, and it must then read as refused
    // to the caller.
    drop->setAccepted(false);
    // As in a real drag, a drop follows only where the enter was accepted; otherwise the drag
    // leaves the window.
    if (enter.isAccepted()) {
        QCoreApplication::sendEvent(window, drop.get());
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
    return drop;
}

void TestPaste::editMenuEndsWithSeparatorAndPaste()
{
    const QList<QAction*> items = form_->MnuEdit->actions();
    // Also guards the indexes 0 to 3 used below, since a failed check returns at once.
    QVERIFY(items.size() >= 4); // further commands follow the paste command
    QCOMPARE(items[0], form_->MnuCopy->menuAction());
    QCOMPARE(items[0]->text(), QStringLiteral("コピー(&C)"));
    QCOMPARE(items[1], form_->MnuColorDialogBox);
    QCOMPARE(items[1]->text(), QStringLiteral("色選択ダイアログを開く(&B)"));
    QCOMPARE(items[1]->shortcut(), QKeySequence());
    QCOMPARE(items[2], form_->MnuSeparatePaste);
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[2]->objectName(), QStringLiteral("MnuSeparatePaste"));
    QCOMPARE(items[3], form_->MnuPaste);
    QCOMPARE(items[3]->objectName(), QStringLiteral("MnuPaste"));
    QCOMPARE(items[3]->text(), QStringLiteral("貼り付け(&P)"));
    // The whole list of the platform's paste keys must be there. That list differs between
    // platforms, so Ctrl+V is asked for by name as well.
    QCOMPARE(items[3]->shortcuts(), QKeySequence::keyBindings(QKeySequence::Paste));
    QVERIFY(items[3]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_V)));
    QVERIFY(items[3]->isEnabled() && items[3]->isVisible() && !items[3]->isCheckable());
    // The copy submenu keeps its three items and their access keys.
    QStringList copyItems;
    for (const QAction* item : form_->MnuCopy->actions().mid(0, 3))
        copyItems << item->text();
    QCOMPARE(copyItems, (QStringList{"HTML(&T)", "Visual Basic(&V)", "Delphi(&D)"}));
}

void TestPaste::readableCodeBecomesTheColour_data()
{
    // Each row gives the text, the channels it must become and what panel 0 must show, which is
    // the text without the blanks around it.
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("status");

    // The Visual Basic and Delphi hex forms put blue first: &H00C0FFFF& is blue C0, green FF, red
    // FF, so 255, 255, 192. Three HTML digits are doubled: #f80 is FF 88 00, so 255, 136, 0.
    // Percentages round to the nearest step: 50% of 255 is 127.5 and gives 128, and 11.8% is 30.09
    // and gives 30. In the hsl row red is 0.12 of 255, or 30.6, which gives 31.
    const struct {
        const char* name;
        const char* text;
        int red, green, blue;
        const char* status;
    } rows[] = {
        {"vb", "&H00C0FFFF&", 255, 255, 192, "&H00C0FFFF&"},
        {"vbBlanksAndLineBreak", "  &H00C0FFFF&\r\n", 255, 255, 192, "&H00C0FFFF&"},
        {"vbShort", "&HFF8000", 0, 128, 255, "&HFF8000"},
        {"html", "#1E90FF", 30, 144, 255, "#1E90FF"},
        {"htmlThreeDigits", "#f80", 255, 136, 0, "#f80"},
        {"cssRgbBlanks", "rgb(30 144 255)", 30, 144, 255, "rgb(30 144 255)"},
        {"cssPercent", "rgb(100%, 50%, 0%)", 255, 128, 0, "rgb(100%, 50%, 0%)"},
        {"cssName", "\tRebeccaPurple", 102, 51, 153, "RebeccaPurple"},
        {"vbRgb", "RGB(1, 2, 3)", 1, 2, 3, "RGB(1, 2, 3)"},
        {"delphi", "$00FF8000", 0, 128, 255, "$00FF8000"},
        {"delphiConstant", "clTeal", 0, 128, 128, "clTeal"},
        {"threeNumbers", "30, 144, 255", 30, 144, 255, "30, 144, 255"},
        {"black", "#000000", 0, 0, 0, "#000000"},
        {"white", "white", 255, 255, 255, "white"},
        // Forms real programs produce
        {"hslDegrees", "hsl(210deg 100% 56%)", 31, 143, 255, "hsl(210deg 100% 56%)"},
        {"cssImportant", "color: #1E90FF !important;", 30, 144, 255, "color: #1E90FF !important;"},
        {"qtString", "QColor(\"#1E90FF\")", 30, 144, 255, "QColor(\"#1E90FF\")"},
        {"argb", "0xFF1E90FF", 30, 144, 255, "0xFF1E90FF"},
        {"percentDecimals", "rgb(11.8%, 56.5%, 100%)", 30, 144, 255, "rgb(11.8%, 56.5%, 100%)"},
        {"quotedListItem", "\"#1E90FF\",", 30, 144, 255, "\"#1E90FF\","},
        {"hexBytes", "Color.FromArgb(0x1E, 0x90, 0xFF)", 30, 144, 255, "Color.FromArgb(0x1E, 0x90, 0xFF)"},
        {"flutterFromRgbo", "Color.fromRGBO(30, 144, 255, 1.0)", 30, 144, 255, "Color.fromRGBO(30, 144, 255, 1.0)"},
        {"vclSkyBlue", "clSkyBlue", 166, 202, 240, "clSkyBlue"},
        {"vclMoneyGreen", "clMoneyGreen", 192, 220, 192, "clMoneyGreen"},
        {"vclCream", "clCream", 255, 251, 240, "clCream"},
        {"vclMedGray", "clMedGray", 160, 160, 164, "clMedGray"},
    };
    for (const auto& way : kWays)
        for (const auto& row : rows)
            QTest::addRow("%s/%s", way.name, row.name) << way.way << QString::fromUtf8(row.text) << row.red << row.green
                                                       << row.blue << QString::fromUtf8(row.status);
}

void TestPaste::readableCodeBecomesTheColour()
{
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, status);

    // Taken before the paste, because the menu and key ways overwrite the clipboard themselves.
    const QString clipboardBefore = desktop_->clipboard;
    Paste(way, text);

    // TColor keeps red in the low byte: 30, 144, 255 becomes 0xFF901E. The package, the preview
    // panel, the three sliders and the HTML label must then agree on the one colour.
    const TColor color = TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
    QCOMPARE(form_->Package().Color, color);
    QCOMPARE(form_->MainPanel->Color(), color);
    QCOMPARE(form_->ScrollBarRED->Position(), red);
    QCOMPARE(form_->ScrollBarGRN->Position(), green);
    QCOMPARE(form_->ScrollBarBLU->Position(), blue);
    QCOMPARE(form_->LabelHTML->Caption(),
             QStringLiteral("=    ") + QString::fromStdString(form_->Package().GetHTMLCode()));
    QCOMPARE(form_->StatusBar->PanelText(0), status);
    QVERIFY(!form_->StatusBar->PanelText(1).isEmpty());
    QVERIFY(desktop_->boxes.empty());
    if (way == Way::Drop)
        QCOMPARE(desktop_->clipboard, clipboardBefore); // a drop leaves the clipboard alone
}

void TestPaste::unreadableTextChangesOnlyStatusPanel0_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");

    // Many rows lie just beyond a readable form: a channel of 256, percentages mixed with plain
    // numbers, an alpha of 0.5 or 0x80, two codes on two lines. Their twins with an alpha of 1.0
    // or 0xFF stand among the readable rows, so change the two tables together.
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"empty", ""},
        {"blanks", " \r\n"},
        {"word", "hello"},
        {"vbSystemColour", "&H8000000F&"},
        {"delphiTopByte", "$01C0FFFF"},
        {"outOfRange", "rgb(256, 0, 0)"},
        {"mixedPercent", "rgb(100%, 0, 0)"},
        {"textAround", "colour #FFFFC0"},
        {"translucent", "rgba(30, 144, 255, 0.5)"},
        {"translucentArgb", "0x801E90FF"},
        {"translucentQtString", "QColor(\"#801E90FF\")"},
        {"translucentFromRgbo", "Color.fromRGBO(30, 144, 255, 0.5)"},
        {"twoLines", "#FFFFC0\n#000000"},
        {"labelText", "= &H00C0FFFF&"},
        {"japanese", "赤"},
    };
    for (const auto& way : kWays)
        for (const auto& row : rows)
            QTest::addRow("%s/%s", way.name, row.name) << way.way << QString::fromUtf8(row.text);
}

void TestPaste::unreadableTextChangesOnlyStatusPanel0()
{
    QFETCH(Way, way);
    QFETCH(QString, text);

    // A colour and a copy first, so there is something that must stay.
    QTest::mouseClick(form_->Swatches[12], Qt::LeftButton);
    QTest::mouseClick(form_->BitBtnCopyVB, Qt::LeftButton);
    // A marker that a paste must replace, which shows that panel 1 is written even when the text
    // cannot be read.
    form_->StatusBar->SetPanelText(1, QStringLiteral("earlier"));
    const WindowState before = Shown();
    // Cleared after the swatch click, so that the count below belongs to the paste alone.
    form_->Trace() = {};

    Paste(way, text);

    // Start from the state before and change only what may differ. Panel 0 must hold the note;
    // panel 1 has no fixed text, so it is checked for being new and not empty and then copied
    // over. The comparison is left with the rest of the window.
    WindowState expected = before;
    expected.status0 = QString::fromUtf8(kNotACode);
    WindowState shown = Shown();
    QVERIFY(shown.status1 != QStringLiteral("earlier") && !shown.status1.isEmpty());
    expected.status1 = shown.status1;
    QVERIFY(shown == expected);
    // No run at all: the text is turned down before the colour is set, not set again to the same
    // value.
    QCOMPARE(form_->Trace().runs, 0);
    QCOMPARE(form_->Package().Color, before.preview);
    QVERIFY(desktop_->boxes.empty());
}

// The note shows whole in panel 0, with no tool tip; a screen reader hears
// the whole sentence.
void TestPaste::statusNoteFitsAndIsHeardWhole()
{
    const QPoint panel0 = form_->StatusBar->PanelRect(0).center();
    Paste(Way::Key, QStringLiteral("no colour"));
    QCOMPARE(form_->StatusBar->ShownText(0), QString::fromUtf8(kCannotRead.Shown));
    QCOMPARE(form_->StatusBar->HintAt(panel0), QString());
    // The spoken text is looked for among the accessible names of the status bar's child widgets,
    // wherever it sits, and the short form must not be one of them.
    QStringList heard;
    for (const QWidget* part : form_->StatusBar->findChildren<QWidget*>())
        heard << part->accessibleName();
    QVERIFY2(heard.contains(QString::fromUtf8(kCannotRead.Spoken)), qPrintable(heard.join(QLatin1Char('|'))));
    QVERIFY(!heard.contains(QString::fromUtf8(kCannotRead.Shown)));
}

// Every note the window writes itself into panel 0 fits it whole, in the
// window's own face, and says that something failed.
void TestPaste::ownStatusNotesFit_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    for (const TStatusMessage& message : StatusMessages())
        QTest::newRow(message.Spoken) << QString::fromUtf8(message.Shown) << QString::fromUtf8(message.Spoken);
}

void TestPaste::ownStatusNotesFit()
{
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    const QFont face = form_->StatusBar->font();
    // The width below means something only in the intended face; with a substitute font the test
    // stops here and names the font it got.
    QVERIFY2(QFontInfo(face).family().startsWith(QStringLiteral("IPA")), qPrintable(QFontInfo(face).family()));
    const qreal width = QFontMetricsF(face).horizontalAdvance(shown);
    // Two separate measures: the text's advance against a fixed limit, then the status bar's own
    // judgement, which decides what the user sees.
    QVERIFY2(width <= 96, qPrintable(QStringLiteral("%1 px").arg(width)));
    QVERIFY(form_->StatusBar->Fits(0, shown));
    QVERIFY(shown.endsWith(QStringLiteral("ません"))); // it says it cannot
    QVERIFY(spoken.endsWith(QStringLiteral("ません")) && spoken.size() > shown.size());
}

// A code for a colour outside sRGB: the panel shows the colour it became,
// whole, with the widest code there is; a screen reader hears why.
void TestPaste::gamutNoteFitsAndIsHeardWhole()
{
    const QFont face = form_->StatusBar->font();
    // The digits and letters of a proportional face differ in width, so several codes are put in
    // the place of %1 rather than one.
    for (const char* code : {"#DDDDDD", "#00C248", "#888888", "#BBBBBB", "#000000"}) {
        const QString shown = QString::fromUtf8(kGamutMapped.Shown).arg(QLatin1String(code));
        const qreal width = QFontMetricsF(face).horizontalAdvance(shown);
        QVERIFY2(width <= 96, qPrintable(QStringLiteral("%1: %2 px").arg(shown).arg(width)));
    }
    Paste(Way::Key, QStringLiteral("oklch(70% 0.4 150)"));
    QCOMPARE(form_->StatusBar->ShownText(0), QStringLiteral("補正 #00C248"));
    QStringList heard;
    for (const QWidget* part : form_->StatusBar->findChildren<QWidget*>())
        heard << part->accessibleName();
    QVERIFY2(heard.contains(QStringLiteral("sRGB の範囲外の色を #00C248 に補正しました")),
             qPrintable(heard.join(QLatin1Char('|'))));
}

// A code pasted as it was typed may be wider than the panel: resting the
// pointer on it shows it whole. A code that fits has no tool tip.
void TestPaste::longCodeShowsAsToolTip()
{
    // The hint is asked for at a point, so the panel's centre stands for a resting pointer.
    const QPoint panel0 = form_->StatusBar->PanelRect(0).center();
    const QString code = QStringLiteral("rgba(30, 144, 255, 1.0)");
    Paste(Way::Key, code);
    QCOMPARE(form_->Package().Color, TColor(0xFF901E));
    QCOMPARE(form_->StatusBar->HintAt(panel0), code);
    // A shorter code after the long one also shows that the old hint does not linger.
    Paste(Way::Key, QStringLiteral("#FFFFC0"));
    QCOMPARE(form_->StatusBar->HintAt(panel0), QString());
    QCOMPARE(form_->StatusBar->HintAt(form_->StatusBar->PanelRect(2).center()), QString());
}

void TestPaste::pasteKeyWorksWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    for (const char* name : {"ScrollBarRED", "ScrollBarBLU", "BitBtnCopyHTML", "BitBtnOpenColorDialog"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPaste::pasteKeyWorksWhereverTheFocusIs()
{
    // The sliders and buttons named in the rows take keys of their own, so the window's shortcut
    // has to win over them.
    QFETCH(QString, focus);
    desktop_->clipboard = QStringLiteral("$00123456");
    Activate();
    // The focus is set after the window is active, because QApplication reports no focus widget
    // before that.
    auto* widget = form_->findChild<QWidget*>(focus);
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);

    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(form_->Package().Color, TColor(0x123456));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("$00123456"));
    // The paste must not pull the focus away from where the user was working.
    QCOMPARE(QApplication::focusWidget(), widget);
}

// The task the command was made for: a Visual Basic literal in, HTML out.
void TestPaste::pastedColourIsCopiedInEachLanguage()
{
    // The literal's bytes are blue C0, green FF, red FF; HTML writes red first, hence #FFFFC0,
    // while Delphi keeps the order and gives $00C0FFFF.
    Paste(Way::Key, QStringLiteral("&H00C0FFFF&"));
    QCOMPARE(form_->MainPanel->Color(), TColor(0x00C0FFFF));

    QTest::mouseClick(form_->BitBtnCopyHTML, Qt::LeftButton);
    QCOMPARE(desktop_->clipboard, QStringLiteral("#FFFFC0"));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#FFFFC0"));
    QTest::mouseClick(form_->BitBtnCopyDelphi, Qt::LeftButton);
    QCOMPARE(desktop_->clipboard, QStringLiteral("$00C0FFFF"));

    // And what was copied pastes back to the same colour.
    Paste(Way::Key, QStringLiteral("#FFFFFF"));
    QTest::mouseClick(form_->BitBtnCopyVB, Qt::LeftButton);
    // The argument is the fake clipboard itself, so Paste assigns the string to itself and the
    // copied text stays as it was.
    Paste(Way::Key, desktop_->clipboard);
    QCOMPARE(form_->MainPanel->Color(), TColor(0x00FFFFFF));
}

void TestPaste::pasteReadsTheSystemClipboard()
{
    reader_.reset(); // back to the real clipboard of the platform
    // The blanks around the name must be gone from panel 0. clNavy is blue 128 alone, and blue is
    // the high byte: 0x800000.
    QGuiApplication::clipboard()->setText(QStringLiteral(" clNavy "));
    Activate();
    QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->Package().Color, TColor(0x800000));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("clNavy"));
}

// A copy from a web page or a rich-text editor may offer only text/html:
// the text it shows is read.
void TestPaste::pasteReadsAnHtmlOnlyClipboardByItsText()
{
    reader_.reset(); // back to the real clipboard of the platform
    // Made on the heap and not deleted here, because the clipboard takes ownership in setMimeData.
    auto* data = new QMimeData;
    // The style attribute holds a readable colour of its own, black, so a reader that searched the
    // markup would go wrong. The no-break space before the code must be trimmed like any other
    // blank.
    data->setHtml(QStringLiteral("<html><body><!--StartFragment--><span style=\"color: rgb(0, 0, 0);\">"
                                 "&nbsp;#1E90FF</span><!--EndFragment--></body></html>"));
    QGuiApplication::clipboard()->setMimeData(data);
    // If the platform offered plain text beside the HTML, the paste could take that and this test
    // would prove nothing.
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasText());
    Activate();
    QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->Package().Color, TColor(0xFF901E));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#1E90FF"));
}

// The same reading of HTML on the drop path, which takes its data from the event and not from the
// clipboard. clCream is 255, 251, 240, so 0xF0FBFF.
void TestPaste::dropOfHtmlOnlyIsReadByItsText()
{
    QMimeData data;
    data.setHtml(QStringLiteral("<b>clCream</b>"));
    QVERIFY(Drop(CentreOf("MainPanel"), data, Qt::CopyAction)->isAccepted());
    QCOMPARE(form_->Package().Color, TColor(0xF0FBFF));
}

void TestPaste::pasteRunsIndicateAsASwatchClickDoes()
{
    // From grey, a colour with all three channels different nests four runs.
    form_->Trace() = {};
    Paste(Way::Key, QStringLiteral("#102030"));
    // The pasted colour makes one run, and each of the three sliders it moves makes another inside
    // the one before. The depth back at 0 shows that the runs have all ended.
    QCOMPARE(form_->Trace().runs, 4);
    QCOMPARE(form_->Trace().maxDepth, 4);
    QCOMPARE(form_->Trace().depth, 0);

    // The current colour again: one run, no slider moves.
    form_->Trace() = {};
    // 16, 32, 48 are 0x10, 0x20, 0x30, the colour pasted above in another notation, so the sliders
    // already stand where they should.
    Paste(Way::Key, QStringLiteral("rgb(16, 32, 48)"));
    QCOMPARE(form_->Trace().runs, 1);
    QCOMPARE(form_->Package().Color, TColor(0x302010));
}

void TestPaste::dropLandsAnywhereOnTheWindow_data()
{
    QTest::addColumn<QString>("target");
    // Labels, a slider, buttons, panels, the status bar and the client area: a drop must work over
    // widgets that handle the mouse themselves too.
    for (const char* name : {"MainPanel", "LabelVB", "LabelREDHex", "ScrollBarGRN", "BitBtnCopyDelphi",
                             "BitBtnOpenColorDialog", "Panel1", "Panel48", "StatusBar", "MainFormClient"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPaste::dropLandsAnywhereOnTheWindow()
{
    QFETCH(QString, target);
    QMimeData data;
    data.setText(QStringLiteral("clFuchsia"));

    // The temporary byte array lives until the end of this statement, long enough for CentreOf to
    // look up the name.
    const auto drop = Drop(CentreOf(target.toLatin1().constData()), data, Qt::CopyAction);

    QVERIFY(drop->isAccepted());
    QCOMPARE(form_->Package().Color, TColor(0xFF00FF));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("clFuchsia"));
}

void TestPaste::dropIsTakenAsACopy()
{
    QMimeData data;
    data.setText(QStringLiteral("#00FF00"));
    const auto drop = Drop(CentreOf("MainPanel"), data, Qt::CopyAction | Qt::MoveAction);
    QVERIFY(drop->isAccepted());
    // With both actions offered the window must choose the copy. After a move the source would
    // delete the text that was dragged.
    QCOMPARE(drop->dropAction(), Qt::CopyAction);
    QCOMPARE(form_->Package().Color, TColor(0x00FF00));
}

void TestPaste::dropOfferingOnlyAMoveIsRefused()
{
    const WindowState before = Shown();
    QMimeData data;
    data.setText(QStringLiteral("#00FF00"));
    // Taking this drop would cost the source its text, so the window must turn it down and stay as
    // it was.
    const auto drop = Drop(CentreOf("MainPanel"), data, Qt::MoveAction);
    QVERIFY(!drop->isAccepted());
    QVERIFY(Shown() == before);
}

void TestPaste::dropWithoutTextIsRefused()
{
    const WindowState before = Shown();
    QMimeData data;
    // The bytes spell a readable code, but the type offered is not text, and it is the type that
    // must decide.
    data.setData(QStringLiteral("application/octet-stream"), QByteArray("#00FF00"));
    const auto drop = Drop(CentreOf("MainPanel"), data, Qt::CopyAction);
    QVERIFY(!drop->isAccepted());
    QVERIFY(Shown() == before);
}

// Makes the QApplication that the widgets need and runs the private slots of the class. The moc
// file included after it is needed because the class with Q_OBJECT is defined in a source file,
// not a header.
QTEST_MAIN(TestPaste)
#include "tst_paste.moc"
