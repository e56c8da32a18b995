// The main window: start state, Indicate's re-entry, the sliders, copying,
// the colour dialog, the File menu, what the window looks like and what a
// screen reader hears.

#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "Pixels.h"

#include "gui/MainUnit.h"
#include "toolkit/controls/Tags.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Colors.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

using namespace tintara;

// Runs the real main window on a fake desktop and checks what a user would see, copy or hear. The
// fixture starts a window before each test and stops it afterwards. Tests act through keys, mouse,
// menu actions or direct calls, then read the sliders, the captions, Package and what the fake
// desktop recorded. Most colour changes are followed through Trace, which counts the runs of
// Indicate and their depth and is cleared just before the action. Dialogs block their caller, so
// the code that answers one is handed to WhenModal before the dialog is opened.
class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState();
    void indicateRunsOnceWhenNoSliderMoves();
    void indicateNestsOncePerSliderThatMoves();
    void userSliderChangeRunsIndicateOnce();
    void sliderKeys_data();
    void sliderKeys();
    void sliderMouse_data();
    void sliderMouse();
    void dragToFullRed();
    void wheelMovesTheSliderUnderThePointer();
    void tabOrderVisitsTheSevenControls();
    void copyByButtonAndByMenuAgree_data();
    void copyByButtonAndByMenuAgree();
    void copyByAltECV();
    void copyWithUnknownTagCopiesEmptyText();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void clipboardFailureShowsErrorBoxAndKeepsStatusBar();
    void colorDialogOpensBlackThenWithLastConfirmed();
    void cancelledColorDialogChangesNothing();
    void colorDialogIsInJapanese();
    void newStartsOwnProgramWithoutArguments();
    void closeEndsTheWindow();
    void aboutCommandShowsTheAboutBox();
    void f10SelectsTheFirstMenu_data();
    void f10SelectsTheFirstMenu();
    void minimisedModalBoxComesBackWhenOwnerIsActivated();
    void windowFrameIsCentredOnTheDesktop();
    void codePanelLabelsShowTheirPanelsHint();
    void windowIsFixedWithoutMaximiseBox();
    void renderingProvesTheLayout();
    void focusedSliderIsMarked();
    void readoutDigitsSitUnderTopFrame_data();
    void readoutDigitsSitUnderTopFrame();
    void accessibleNames_data();
    void accessibleNames();
    void slidersTellTheirValue();

private:
    QString Caption(const char* panelName) const;
    void ChooseInDialog(QColor color);

    MainFormFixture fixture_;
    // Bound to the fixture's pointers, not to the objects behind them, so they stay right when
    // Start and Stop replace those objects. They must be declared after fixture_, which has to
    // exist first.
    std::unique_ptr<FakeDesktop>& desktop_ = fixture_.desktop;
    std::unique_ptr<TMainForm>& form_ = fixture_.form;
};

void TestMainForm::init()
{
    QVERIFY(fixture_.Start());
}

void TestMainForm::cleanup()
{
    fixture_.Stop();
}

// The argument has to be the object name of a TPanel in the window, since the result of the search
// is used at once.
QString TestMainForm::Caption(const char* panelName) const
{
    return form_->findChild<TPanel*>(QString::fromLatin1(panelName))->Caption();
}

void TestMainForm::ChooseInDialog(QColor color)
{
    // Registered first, because OpenColorDialog returns only after the dialog has been closed. The
    // colour is captured by value.
    WhenModal<QColorDialog>([color](QColorDialog* dialog) {
        dialog->setCurrentColor(color);
        dialog->accept();
    });
    form_->OpenColorDialog(form_->BitBtnOpenColorDialog);
}

void TestMainForm::startState()
{
    for (auto* slider : {form_->ScrollBarRED, form_->ScrollBarGRN, form_->ScrollBarBLU}) {
        QCOMPARE(slider->Position(), 128);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 255);
    }
    for (const char* name : {"LabelREDInt", "LabelGRNInt", "LabelBLUInt"})
        QCOMPARE(Caption(name), QStringLiteral("128"));
    for (const char* name : {"LabelREDHex", "LabelGRNHex", "LabelBLUHex"})
        QCOMPARE(Caption(name), QStringLiteral("80"));
    QCOMPARE(form_->LabelHTML->Caption(), QStringLiteral("=    #808080"));
    // A caption writes each ampersand twice to have it drawn instead of marking a shortcut key.
    // VisibleText gives the text as drawn, with single ones.
    QCOMPARE(form_->LabelVB->Caption(), QStringLiteral("= &&H00808080&&"));
    QCOMPARE(VisibleText(form_->LabelVB->Caption()), QStringLiteral("= &H00808080&"));
    QCOMPARE(form_->LabelDelphi->Caption(), QStringLiteral("=  $00808080"));
    // All three channels are equal at the start, so this value cannot show the byte order; later
    // tests use unequal channels for that.
    QCOMPARE(form_->MainPanel->Color(), TColor(0x808080));
    QCOMPARE(form_->StatusBar->PanelText(0), QString());
    QCOMPARE(form_->StatusBar->PanelText(1), QString());
    QCOMPARE(form_->BitBtnOpenColorDialog->Caption(), QStringLiteral("COLOR\rDIALOG\rBOX"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tintara"));
    QCOMPARE(QApplication::focusWidget(), form_->ScrollBarRED);
}

void TestMainForm::indicateRunsOnceWhenNoSliderMoves()
{
    // Clears what was counted while the window started.
    form_->Trace() = {};
    form_->Indicate();
    QCOMPARE(form_->Trace().runs, 1);
    // A depth of 1 means that no run was started from within another.
    QCOMPARE(form_->Trace().maxDepth, 1);
}

void TestMainForm::indicateNestsOncePerSliderThatMoves()
{
    form_->Trace() = {};
    ChooseInDialog(QColor(0x11, 0x22, 0x33));
    // All three sliders leave 128, so three runs join the outer one. A depth of 4 shows that they
    // form a chain: each nested run moves the next slider before it returns. Moving all three from
    // the outer run would give a depth of 2.
    QCOMPARE(form_->Trace().runs, 4);
    QCOMPARE(form_->Trace().maxDepth, 4);
    // TColor keeps red in the lowest byte and blue in the highest of the three: red 0x11, green
    // 0x22 and blue 0x33 read as 0x332211.
    QCOMPARE(form_->Package().Color, TColor(0x332211));
    QCOMPARE(form_->ScrollBarRED->Position(), 0x11);
    QCOMPARE(form_->ScrollBarGRN->Position(), 0x22);
    QCOMPARE(form_->ScrollBarBLU->Position(), 0x33);
    QCOMPARE(form_->LabelHTML->Caption(), QStringLiteral("=    #112233"));

    form_->Trace() = {};
    ChooseInDialog(QColor(0x11, 0x99, 0x33)); // only green moves
    // Red and blue already stand at their values and cause no run, which leaves the outer one and
    // the one for green.
    QCOMPARE(form_->Trace().runs, 2);
    QCOMPARE(form_->Trace().maxDepth, 2);
}

void TestMainForm::userSliderChangeRunsIndicateOnce()
{
    form_->Trace() = {};
    QTest::keyClick(form_->ScrollBarGRN, Qt::Key_Right);
    // The slider already stands at the new value when Indicate runs, so nothing moves again and no
    // nested run follows.
    QCOMPARE(form_->Trace().runs, 1);
    QCOMPARE(form_->Package().GetGreen(), 129);
}

void TestMainForm::sliderKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("Home") << 128 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 128 << int(Qt::Key_End) << 255;
    // A page is 16 steps: 128 - 16 = 112, and 128 + 16 = 144 in the next row.
    QTest::newRow("PageUp") << 128 << int(Qt::Key_PageUp) << 112;
    QTest::newRow("PageDown") << 128 << int(Qt::Key_PageDown) << 144;
    // 250 + 16 would be 266 and stops at 255; in the next row 5 - 16 would be -11 and stops at 0.
    QTest::newRow("PageDownStopsAtEnd") << 250 << int(Qt::Key_PageDown) << 255;
    QTest::newRow("PageUpStopsAtStart") << 5 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Left") << 128 << int(Qt::Key_Left) << 127;
    // Up lowers the value and Down raises it, as Left and Right do.
    QTest::newRow("Up") << 128 << int(Qt::Key_Up) << 127;
    QTest::newRow("Right") << 128 << int(Qt::Key_Right) << 129;
    QTest::newRow("Down") << 128 << int(Qt::Key_Down) << 129;
    QTest::newRow("RightAtEndStays") << 255 << int(Qt::Key_Right) << 255;
}

void TestMainForm::sliderKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    // Changes nothing for the rows starting at 128, where the slider already stands; the others
    // move it first.
    form_->ScrollBarBLU->SetPosition(start);
    QTest::keyClick(form_->ScrollBarBLU, Qt::Key(key));
    QCOMPARE(form_->ScrollBarBLU->Position(), expected);
    QCOMPARE(form_->Package().GetBlue(), expected);
    QCOMPARE(form_->LabelBLUInt->Caption(), QString::number(expected));
}

void TestMainForm::sliderMouse_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    // An arrow moves by one step, the trough by a page of 16, from the starting value of 128.
    QTest::newRow("LeftArrow") << 3 << 127;
    QTest::newRow("RightArrow") << 253 << 129;
    QTest::newRow("TroughLeftOfThumb") << 40 << 112;
    QTest::newRow("TroughRightOfThumb") << 220 << 144;
}

// Clicks at the slider's ends hit the arrow buttons, between them the trough.
void TestMainForm::sliderMouse()
{
    QFETCH(int, x);
    QFETCH(int, expected);
    TScrollBar* slider = form_->ScrollBarRED;
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
    QCOMPARE(slider->Position(), expected);
    QCOMPARE(form_->Package().GetRed(), expected);
}

void TestMainForm::dragToFullRed()
{
    TScrollBar* slider = form_->ScrollBarRED;
    form_->Trace() = {};
    int changes = 0;
    connect(slider, &QAbstractSlider::valueChanged, this, [&changes] { ++changes; });
    // Plays a drag: with the slider held down, each new position counts as a movement of the
    // thumb. The value follows at once only while tracking is on; otherwise it would change a
    // single time, on release.
    slider->setSliderDown(true);
    for (int position = 129; position <= 255; ++position)
        slider->setSliderPosition(position);
    slider->setSliderDown(false);
    // The positions 129 to 255 are 127 different values, each giving one change and one run of
    // Indicate.
    QCOMPARE(changes, 127);
    QCOMPARE(form_->Trace().runs, 127);
    QCOMPARE(form_->Trace().maxDepth, 1);
    QCOMPARE(form_->LabelREDInt->Caption(), QStringLiteral("255"));
    QCOMPARE(form_->LabelREDHex->Caption(), QStringLiteral("FF"));
    QCOMPARE(form_->LabelHTML->Caption(), QStringLiteral("=    #FF8080"));
    // Blue comes first here and red last, so full red ends up in the two rightmost digits.
    QCOMPARE(VisibleText(form_->LabelVB->Caption()), QStringLiteral("= &H008080FF&"));
    QCOMPARE(form_->LabelDelphi->Caption(), QStringLiteral("=  $008080FF"));
}

// A notch of the wheel over a slider moves it by wheel-scroll-lines steps
// towards the right for a turn towards the user, and the colour follows.
void TestMainForm::wheelMovesTheSliderUnderThePointer()
{
    // Fixed here so that the result does not depend on the desktop's setting.
    QApplication::setWheelScrollLines(3);
    TScrollBar* slider = form_->ScrollBarGRN; // not the focused one
    form_->Trace() = {};
    const QPointF at(100, 8);
    // An angle of -120 is one notch towards the user. Three lines of one step each take the slider
    // from 128 to 131.
    QWheelEvent down(at, slider->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(slider, &down);
    QCOMPARE(slider->Position(), 131);
    QCOMPARE(form_->Package().GetGreen(), 131);
    QCOMPARE(form_->LabelGRNInt->Caption(), QStringLiteral("131"));
    // The three steps arrive as one change, not as three.
    QCOMPARE(form_->Trace().runs, 1);
    // The focused slider stays put: the wheel acts on the slider it is sent to.
    QCOMPARE(form_->ScrollBarRED->Position(), 128);
}

void TestMainForm::tabOrderVisitsTheSevenControls()
{
    // Widgets get the keyboard focus only in an active window, so the test activates it and waits.
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // The first slider stands at the end again, to show that Tab wraps round after the seventh
    // control.
    const QList<QWidget*> expected = {form_->ScrollBarRED,          form_->ScrollBarGRN, form_->ScrollBarBLU,
                                      form_->BitBtnCopyHTML,        form_->BitBtnCopyVB, form_->BitBtnCopyDelphi,
                                      form_->BitBtnOpenColorDialog, form_->ScrollBarRED};
    form_->ScrollBarRED->setFocus();
    for (int i = 1; i < expected.size(); ++i) {
        // Sent to the widget that has the focus now, so each step starts where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->BitBtnOpenColorDialog);
}

void TestMainForm::copyByButtonAndByMenuAgree_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");
    // Red 0x80, green 0x40 and blue 0x20 differ, so a wrong order shows. HTML puts red first; the
    // two other notations put blue first after a leading 00.
    QTest::newRow("HTML") << "BitBtnCopyHTML"
                          << "MnuHTML"
                          << "#804020";
    QTest::newRow("VisualBasic") << "BitBtnCopyVB"
                                 << "MnuVB"
                                 << "&H00204080&";
    QTest::newRow("Delphi") << "BitBtnCopyDelphi"
                            << "MnuDelphi"
                            << "$00204080";
}

void TestMainForm::copyByButtonAndByMenuAgree()
{
    QFETCH(QString, button);
    QFETCH(QString, item);
    QFETCH(QString, expected);
    ChooseInDialog(QColor(0x80, 0x40, 0x20));

    QTest::mouseClick(form_->findChild<TBitBtn*>(button), Qt::LeftButton);
    QCOMPARE(desktop_->clipboard, expected);
    QCOMPARE(form_->StatusBar->PanelText(0), expected);
    QVERIFY(!form_->StatusBar->PanelText(1).isEmpty());

    // Emptied so that the menu command cannot pass on what the button left behind.
    desktop_->clipboard.clear();
    form_->StatusBar->SetPanelText(0, {});
    form_->findChild<QAction*>(item)->trigger();
    QCOMPARE(desktop_->clipboard, expected);
    QCOMPARE(form_->StatusBar->PanelText(0), expected);
    // The label shows the code after an equals sign; the copied text leaves that part out.
    QCOMPARE(VisibleText(form_->LabelVB->Caption()), QStringLiteral("= &H00204080&"));
}

void TestMainForm::copyByAltECV()
{
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Each key goes to the menu opened by the one before: Alt+E opens Edit, C its Copy submenu, V
    // picks Visual Basic. The waits are needed because a menu may appear a little later than its
    // key.
    QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(form_->MnuEdit->isVisible());
    QTest::keyClick(form_->MnuEdit, Qt::Key_C);
    QTRY_VERIFY(form_->MnuCopy->isVisible());
    QTest::keyClick(form_->MnuCopy, Qt::Key_V);
    QTRY_COMPARE(desktop_->clipboard, QStringLiteral("&H00808080&"));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("&H00808080&"));
}

void TestMainForm::copyWithUnknownTagCopiesEmptyText()
{
    // A known old text shows that the clipboard really is overwritten.
    desktop_->clipboard = QStringLiteral("old");
    QObject stranger;
    // No copy command is expected to carry this tag. The handler still runs to its end: it
    // replaces the clipboard text and fills the second status panel.
    SetTag(&stranger, 99);
    form_->BitBtnCopyClick(&stranger);
    QCOMPARE(desktop_->clipboard, QString());
    QCOMPARE(form_->StatusBar->PanelText(0), QString());
    QVERIFY(!form_->StatusBar->PanelText(1).isEmpty());
}

// Return and keypad Enter press the focused copy button as Space does.
void TestMainForm::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("copied");
    QTest::newRow("HTMLByReturn") << "BitBtnCopyHTML" << int(Qt::Key_Return) << "#808080";
    QTest::newRow("VBByEnter") << "BitBtnCopyVB" << int(Qt::Key_Enter) << "&H00808080&";
    QTest::newRow("DelphiByReturn") << "BitBtnCopyDelphi" << int(Qt::Key_Return) << "$00808080";
    QTest::newRow("DelphiBySpace") << "BitBtnCopyDelphi" << int(Qt::Key_Space) << "$00808080";
}

void TestMainForm::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, copied);
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* target = form_->findChild<TBitBtn*>(button);
    target->setFocus();
    // A real Enter key on the keypad comes with this modifier, while Return comes without it.
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCOMPARE(desktop_->clipboard, copied);
    QCOMPARE(form_->StatusBar->PanelText(0), copied);
}

void TestMainForm::clipboardFailureShowsErrorBoxAndKeepsStatusBar()
{
    // A copy that succeeds fills both status panels first, so that the failing one has something
    // to leave untouched.
    QTest::mouseClick(form_->BitBtnCopyHTML, Qt::LeftButton);
    const QString time = form_->StatusBar->PanelText(1);
    desktop_->clipboardFails = true;
    Application().SetTitle(QStringLiteral("Tintara"));

    QTest::mouseClick(form_->BitBtnCopyDelphi, Qt::LeftButton);

    QCOMPARE(int(desktop_->boxes.size()), 1);
    QCOMPARE(desktop_->boxes[0].text, QStringLiteral("クリップボードを開くことができません."));
    QCOMPARE(desktop_->boxes[0].caption, QStringLiteral("Tintara"));
    QCOMPARE(desktop_->boxes[0].flags, MB_OK | MB_ICONSTOP);
    // Still the HTML code of the first copy, although the Delphi button was pressed last.
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#808080"));
    QCOMPARE(form_->StatusBar->PanelText(1), time);
    QVERIFY(form_->isVisible()); // the program carries on
}

void TestMainForm::colorDialogOpensBlackThenWithLastConfirmed()
{
    // Filled in while the dialog is open. Capturing it by reference works because the click below
    // returns only after the dialog has closed.
    QColor initial;
    WhenModal<QColorDialog>([&initial](QColorDialog* dialog) {
        initial = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    QTest::mouseClick(form_->BitBtnOpenColorDialog, Qt::LeftButton);
    // The window shows grey at this point, so the dialog did not take its colour from there.
    QCOMPARE(initial, QColor(Qt::black));
    QCOMPARE(form_->Package().Color, TColor(0x563412));

    // Home sets red to 0, so the window's colour now differs from the confirmed one and the two
    // can be told apart.
    QTest::keyClick(form_->ScrollBarRED, Qt::Key_Home); // the colour moves on; the dialog keeps its own
    WhenModal<QColorDialog>([&initial](QColorDialog* dialog) {
        initial = dialog->currentColor();
        dialog->reject();
    });
    form_->MnuColorDialogBox->trigger();
    // The same memory serves the menu command, though the colour was confirmed through the button.
    QCOMPARE(initial, QColor(0x12, 0x34, 0x56));
}

void TestMainForm::cancelledColorDialogChangesNothing()
{
    // Custom colours belong to the whole program, not to one dialog, so the test sets a known one
    // before opening it.
    QColorDialog::setCustomColor(0, Qt::white);
    WhenModal<QColorDialog>([](QColorDialog* dialog) {
        // Changes a custom colour as well as the current one, so that cancelling has both to undo.
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        dialog->setCurrentColor(Qt::red);
        dialog->reject();
    });
    form_->Trace() = {};
    form_->OpenColorDialog(form_->MnuColorDialogBox);
    // Indicate was not run at all, not merely run with the old colour.
    QCOMPARE(form_->Trace().runs, 0);
    QCOMPARE(form_->Package().Color, TColor(0x808080));
    QCOMPARE(QColorDialog::customColor(0), qRgb(255, 255, 255)); // back as at the last confirmation
}

// With Qt's Japanese texts loaded, as at start-up, the colour dialog opened
// by Enter on its button is titled in Japanese and so are its buttons.
void TestMainForm::colorDialogIsInJapanese()
{
    // Loaded before the dialog is opened, so that its texts are looked up in Japanese.
    QVERIFY(LoadQtJapanese());
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QString title;
    QStringList buttons;
    WhenModal<QColorDialog>([&](QColorDialog* dialog) {
        // Copied while the dialog exists; the checks come after it has closed.
        title = dialog->windowTitle();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << button->text();
        dialog->reject();
    });
    form_->BitBtnOpenColorDialog->setFocus();
    QTest::keyClick(form_->BitBtnOpenColorDialog, Qt::Key_Return);
    // Unloaded before the checks, since a failing check leaves the test at once and would keep
    // Japanese texts for the tests after it.
    UnloadQtJapanese();
    QCOMPARE(title, QStringLiteral("色を選択"));
    // On failure the report lists the texts that were found.
    QVERIFY2(buttons.contains(QStringLiteral("キャンセル")), qPrintable(buttons.join(QLatin1Char('|'))));
}

void TestMainForm::newStartsOwnProgramWithoutArguments()
{
    form_->MnuNew->trigger();
    // Comparing the whole list shows one start, with nothing after the program's path.
    QCOMPARE(desktop_->started, QStringList{QCoreApplication::applicationFilePath()});
}

void TestMainForm::closeEndsTheWindow()
{
    form_->MnuClose->trigger();
    QVERIFY(!form_->isVisible());
}

void TestMainForm::aboutCommandShowsTheAboutBox()
{
    // The version information has to describe the running program itself, here the test.
    QCOMPARE(QString::fromStdString(form_->VI->FullPath()), QCoreApplication::applicationFilePath());
    QString title;
    // Closing the box from here lets the trigger below return.
    WhenModal<QDialog>([&title](QDialog* dialog) {
        title = dialog->windowTitle();
        dialog->close();
    });
    form_->MnuAbout->trigger();
    QCOMPARE(title, QStringLiteral("バージョン情報"));
}

// F10 selects the File menu wherever the focus is, without opening it; Down
// then opens it, and Escape gives the focus back.
void TestMainForm::f10SelectsTheFirstMenu_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("Slider") << "ScrollBarRED";
    QTest::newRow("CopyButton") << "BitBtnCopyVB";
    QTest::newRow("ColourButton") << "BitBtnOpenColorDialog";
}

void TestMainForm::f10SelectsTheFirstMenu()
{
    QFETCH(QString, focus);
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* focused = form_->findChild<QWidget*>(focus);
    focused->setFocus();
    // Kept because Down would move a focused slider if the key reached it instead of the menu.
    const int position = form_->ScrollBarRED->Position();
    QTest::keyClick(focused, Qt::Key_F10);
    QCOMPARE(form_->MainMenu->activeAction(), form_->MnuFile->menuAction());
    QVERIFY(!form_->MnuFile->isVisible()); // selected, not yet open
    // F10 has moved the focus, so the key goes to its new holder and not to the former one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(form_->MnuFile->isVisible());
    QCOMPARE(form_->ScrollBarRED->Position(), position); // the keys went to the menu
    QTest::keyClick(form_->MnuFile, Qt::Key_Escape);
    QTRY_VERIFY(!form_->MnuFile->isVisible());
    // The first Escape closes the open menu, the second leaves the menu bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
}

// A modal box minimised by the window manager does not strand the window:
// activating the window brings the box back, raised and active.
void TestMainForm::minimisedModalBoxComesBackWhenOwnerIsActivated()
{
    Application().SetMainWindow(form_.get());
    // All start as false, so the test also fails if the code for the dialog never runs.
    bool minimised = false, restored = false, active = false;
    WhenModal<QDialog>([&](QDialog* dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->showMinimized();
        minimised = dialog->isMinimized();
        QApplication::setActiveWindow(form_.get());
        // Read right after the activation without waiting, so the box has to be restored within
        // that call; becoming active may take longer and is waited for.
        restored = !dialog->isMinimized() && dialog->isVisible();
        active = QTest::qWaitForWindowActive(dialog);
        dialog->close();
    });
    form_->MnuAbout->trigger();
    // Taken back before the checks, so that a failing one cannot leave the application pointing at
    // a window that cleanup destroys.
    Application().SetMainWindow(nullptr);
    QVERIFY(minimised);
    QVERIFY(restored);
    QVERIFY(active);
}

// The frame, title bar included, is centred on the desktop at the first
// showing (offscreen windows have no frame; under a window manager the
// frame is known once the window is first exposed).
void TestMainForm::windowFrameIsCentredOnTheDesktop()
{
    const QRect desktop = form_->screen()->availableGeometry();
    const QRect frame = form_->frameGeometry();
    // The sum of two opposite edges is twice the centre, which avoids halves. One unit is allowed
    // for an odd remainder: on a desktop from 0 to 799 (sum 799), a frame 363 wide from 218 to 580
    // gives 798.
    QVERIFY(qAbs((frame.left() + frame.right()) - (desktop.left() + desktop.right())) <= 1);
    QVERIFY(qAbs((frame.top() + frame.bottom()) - (desktop.top() + desktop.bottom())) <= 1);
}

void TestMainForm::codePanelLabelsShowTheirPanelsHint()
{
    QCOMPARE(form_->PanelVB->toolTip(), QStringLiteral("Visual Basic用カラーコード"));
    QCOMPARE(form_->LabelVB->toolTip(), QString()); // none of its own: the panel's hint is shown
    QCOMPARE(form_->LabelGRNInt->toolTip(), QStringLiteral("緑の明るさ ［10進］"));
    QCOMPARE(form_->LabelREDHex->toolTip(), QStringLiteral("赤の明るさ [16進]"));

    // The label does not handle the event, having no hint, and Qt then offers it to the parent,
    // whose hint appears.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form_->LabelVB->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form_->LabelVB, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Visual Basic用カラーコード"));
    // Hidden again so that it does not last into the next test.
    QToolTip::hideText();
}

void TestMainForm::windowIsFixedWithoutMaximiseBox()
{
    QCOMPARE(form_->Client()->size(), QSize(362, 338));
    // The client area starts right below the menu bar, so the layout's coordinates do not include
    // the bar.
    QCOMPARE(form_->Client()->y(), form_->menuBar()->height());
    // Equal limits are what keeps the user from resizing the window.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form_->windowFlags() & Qt::WindowCloseButtonHint);
}

// Pixels that prove the layout: the preview's face and sunken frame, the
// readout fills and the status bar's panel frames.
void TestMainForm::renderingProvesTheLayout()
{
    const QImage image = form_->Client()->grab().toImage();
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(362, 338));
    const QRgb shadow = ToQColor(clBtnShadow).rgb();
    const QRgb highlight = ToQColor(clBtnHighlight).rgb();
    const QRgb face = ToQColor(clBtnFace).rgb();
    // Reads device pixels, so the coordinates below match the layout at a ratio of 1.
    auto at = [&image](int x, int y) { return image.pixel(x, y); };

    // With its left column at 16 and its right one at 112, the preview is 97 pixels wide; rows 16
    // to 104 make it 89 high. Dark above and left with light below and right makes it look sunken.
    QCOMPARE(at(16, 16), shadow);                 // preview frame, outer ring
    QCOMPARE(at(17, 60), shadow);                 // inner ring, left
    QCOMPARE(at(60, 17), shadow);                 // inner ring, top
    QCOMPARE(at(112, 60), highlight);             // outer ring, right
    QCOMPARE(at(60, 104), highlight);             // outer ring, bottom
    QCOMPARE(at(111, 60), highlight);             // inner ring, right
    QCOMPARE(at(18, 18), qRgb(0x80, 0x80, 0x80)); // face starts inside the 2-pixel frame
    // The last face pixel before the two frame columns 111 and 112 and the two frame rows 103 and
    // 104.
    QCOMPARE(at(110, 102), qRgb(0x80, 0x80, 0x80));
    QCOMPARE(at(15, 60), face); // outside the panel

    QCOMPARE(at(283, 128), qRgb(255, 0, 0)); // LabelREDInt, left of its right-aligned text
    QCOMPARE(at(283, 152), qRgb(0, 255, 0)); // LabelGRNInt
    QCOMPARE(at(283, 176), qRgb(0, 0, 255)); // LabelBLUInt
    QCOMPARE(at(312, 120), shadow);          // the hex readout lies over the decimal one's last column
    QCOMPARE(at(341, 128), qRgb(255, 0, 0)); // LabelREDHex face, right of its centred text

    QCOMPARE(at(125, 19), qRgb(255, 255, 255)); // code panel labels: a white field
    QCOMPARE(at(120, 16), shadow);

    // The bar takes up the lowest 24 of the 338 rows, so it starts at 314.
    const int bar = 314;
    QCOMPARE(at(0, bar + 2), shadow); // status panel 0, lowered
    QCOMPARE(at(99, bar + 10), highlight);
    QCOMPARE(at(100, bar + 2), shadow); // panel 1 starts at x 100
    QCOMPARE(at(200, bar + 10), face);  // panel 2 has no frame
}

// The focused slider's thumb is drawn inverted; the mark follows the focus.
void TestMainForm::focusedSliderIsMarked()
{
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), form_->ScrollBarRED);
    // Nothing but the focus changes between the two pictures, so a difference in a thumb comes
    // from its mark.
    const QImage redFocused = form_->Client()->grab().toImage();
    QTest::keyClick(form_->ScrollBarRED, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->ScrollBarGRN);
    const QImage greenFocused = form_->Client()->grab().toImage();
    const qreal ratio = redFocused.devicePixelRatio();
    auto thumb = [ratio](const TScrollBar* slider) {
        return DeviceInside(slider->ThumbRect().translated(slider->pos()), ratio);
    };
    QCOMPARE(InversionError(redFocused, greenFocused, thumb(form_->ScrollBarRED)), 0);
    QCOMPARE(InversionError(greenFocused, redFocused, thumb(form_->ScrollBarGRN)), 0);
    // A thumb of middle grey would look almost the same when inverted. This makes sure that the
    // mark can be seen.
    QVERIFY(MeanDifference(redFocused, greenFocused, thumb(form_->ScrollBarRED)) > 100);
    // Blue has the focus in neither picture, so its thumb must be identical in both.
    QCOMPARE(MeanDifference(redFocused, greenFocused, thumb(form_->ScrollBarBLU)), 0.0);
}

// The six readouts: the digits, whole, right under the top frame and 2
// pixels above the bottom frame.
void TestMainForm::readoutDigitsSitUnderTopFrame_data()
{
    QTest::addColumn<QString>("readout");
    QTest::addColumn<int>("start"); // the channel, so that each caption has all three digits or two
    for (const char* name : {"LabelREDInt", "LabelGRNInt", "LabelBLUInt", "LabelREDHex", "LabelGRNHex", "LabelBLUHex"})
        QTest::newRow(name) << name << 128;
    // A single digit and the widest hex text are tried besides the usual captions.
    QTest::newRow("LabelREDIntAt0") << "LabelREDInt" << 0;
    QTest::newRow("LabelBLUHexAtFF") << "LabelBLUHex" << 255;
}

void TestMainForm::readoutDigitsSitUnderTopFrame()
{
    QFETCH(QString, readout);
    QFETCH(int, start);
    // All three are set, so one start value serves whichever readout the row names.
    for (TScrollBar* slider : {form_->ScrollBarRED, form_->ScrollBarGRN, form_->ScrollBarBLU})
        slider->SetPosition(start);
    const TPanel* panel = form_->findChild<TPanel*>(readout);
    const QImage image = form_->Client()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // The face without its first and last columns, which the neighbour's frame may cover.
    const QRect face = panel->FaceRect().translated(panel->pos()).adjusted(1, 0, -1, 0);
    // The panel's own colour counts as background; rows with other pixels hold the digits.
    const Rows ink = InkRows(image, DeviceInside(face, ratio), ToQColor(panel->Color()).rgb());
    QCOMPARE(ink.first, int(face.top() * ratio));
    // bottom() is the last row inside, so 1 is added to get the edge, then 2 rows are left free.
    // For a bottom of 135 the last ink row is 133 at ratio 1, and 134 * 2 - 1 = 267 at ratio 2.
    QCOMPARE(ink.last, int((face.bottom() + 1 - 2) * ratio) - 1);
    // Matching the height the font needs rules out digits that touch the right rows but are cut
    // off.
    QCOMPARE(ink.last - ink.first + 1, InkHeight(panel->font(), panel->Caption(), ratio));
}

// What a screen reader hears for every focusable control and every display.
void TestMainForm::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("ScrollBarRED") << "ScrollBarRED"
                                  << "赤の明るさ";
    QTest::newRow("ScrollBarGRN") << "ScrollBarGRN"
                                  << "緑の明るさ";
    QTest::newRow("ScrollBarBLU") << "ScrollBarBLU"
                                  << "青の明るさ";
    QTest::newRow("BitBtnCopyHTML") << "BitBtnCopyHTML"
                                    << "Copy [HTML]";
    QTest::newRow("BitBtnCopyVB") << "BitBtnCopyVB"
                                  << "Copy [Visual Basic]";
    QTest::newRow("BitBtnCopyDelphi") << "BitBtnCopyDelphi"
                                      << "Copy [Delphi]";
    // The caption's line breaks are heard as blanks.
    QTest::newRow("BitBtnOpenColorDialog") << "BitBtnOpenColorDialog"
                                           << "COLOR DIALOG BOX";
    QTest::newRow("MainPanel") << "MainPanel"
                               << "#808080";
    QTest::newRow("LabelREDInt") << "LabelREDInt"
                                 << "128";
    QTest::newRow("LabelGRNHex") << "LabelGRNHex"
                                 << "80";
    // The panel speaks for the label in it: its name joins the notation with the code and reduces
    // the row of blanks after the equals sign to one.
    QTest::newRow("PanelHTML") << "PanelHTML"
                               << "HTML = #808080";
    QTest::newRow("PanelVB") << "PanelVB"
                             << "VB = &H00808080&";
    QTest::newRow("PanelDelphi") << "PanelDelphi"
                                 << "Delphi = $00808080";
    QTest::newRow("LabelVB") << "LabelVB"
                             << "= &H00808080&";
    // The swatches have no text, so their colour in HTML notation serves as the name.
    QTest::newRow("Panel1") << "Panel1"
                            << "#FFFFFF";
    QTest::newRow("Panel18") << "Panel18"
                             << "#804040";
    QTest::newRow("Panel40") << "Panel40"
                             << "#0000C0";
}

void TestMainForm::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // Checked before use, because a control without an accessible interface gives null here.
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// The sliders, the readouts, the preview and the code panels follow the colour.
void TestMainForm::slidersTellTheirValue()
{
    // Fetched once and read before and after the key, which shows that the interface reports the
    // current value and not the one it was created with.
    QAccessibleInterface* red = QAccessible::queryAccessibleInterface(form_->ScrollBarRED);
    QVERIFY(red && red->valueInterface());
    QCOMPARE(red->valueInterface()->currentValue().toInt(), 128);
    QTest::keyClick(form_->ScrollBarRED, Qt::Key_End);
    QCOMPARE(red->valueInterface()->currentValue().toInt(), 255);
    // Asks anew at each call, so the names are those after the slider has moved.
    auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    QCOMPARE(name(form_->LabelREDInt), QStringLiteral("255"));
    QCOMPARE(name(form_->LabelREDHex), QStringLiteral("FF"));
    QCOMPARE(name(form_->MainPanel), QStringLiteral("#FF8080"));
    QCOMPARE(name(form_->PanelHTML), QStringLiteral("HTML = #FF8080"));
    // The expected name is worked out from each swatch's own colour. QColor gives lower-case
    // digits, hence the conversion.
    for (TPanel* swatch : form_->Swatches)
        QCOMPARE(name(swatch), ToQColor(swatch->Color()).name().toUpper());
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
