// 色の情報 with two colours: the pair with its ground, swap, the ratio's
// copy button, the nearest passing colour and a shade taken as a swatch
// click takes a colour, the ground from 最近の色 and from a paste, every row
// one text for a screen reader and one stop of Tab; and a paste of a colour
// outside sRGB in the main window.

#include "MainFormFixture.h"
#include "ModalDriver.h"

#include "gui/ColorInfoDialog.h"
#include "gui/ColorInfoRows.h"
#include "gui/MainUnit.h"
#include "toolkit/core/Clipboard.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <functional>

using namespace tintara;

namespace {

// Packs red into the low byte, green into the next and blue above them, so Rgb(0x1E, 0x90, 0xFF)
// is 0xFF901E. The arguments are not masked: a value above 255 would run into the next channel.
constexpr TColor Rgb(int red, int green, int blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

constexpr TColor kDodgerBlue = Rgb(0x1E, 0x90, 0xFF);

// A label that is not found gives its name in the text instead of a null pointer, so the
// comparison fails with a message that says which label it was.
QString TextOf(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(missing %1)").arg(QString::fromLatin1(name));
}

// Asks the row's accessible interface for its Name, the text a screen reader gets, and not the
// labels inside the row. A missing row and a missing interface give different texts.
QString SpeechOf(QWidget* dialog, const char* name)
{
    auto* row = dialog->findChild<TInfoRow*>(QString::fromLatin1(name));
    if (!row)
        return QStringLiteral("(missing %1)").arg(QString::fromLatin1(name));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row);
    return face ? face->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

} // namespace

// Apart from the paste in the main window, each test does its work inside InDialog. What must
// outlast the dialog is copied to locals and compared after it has closed.
class TestColorInfo : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test, and around each data row too, so no colour,
    // history or clipboard text is meant to pass from one row to the next.
    void init();
    void cleanup();

    void pairStartsOnWhite();
    void rowsReadWhole_data();
    void rowsReadWhole();
    void everyRowIsReachedByTab();
    void swapMakesTheGroundCurrent();
    void copyButtonCopiesTheRatioLine();
    void nearestChoiceIsTakenAsASwatchClick();
    void noPassingColourIsSaid();
    void shadeClickIsTakenAsASwatchClick();
    void groundFromRecentColours();
    void groundFromAPaste_data();
    void groundFromAPaste();
    void fitsTheScreen();
    void mappedPasteSaysSo();

private:
    // Opens the dialog on the colour, runs the action in it, and closes it.
    void InDialog(TColor color, const std::function<void(TColorInfoDialog*)>& action);

    MainFormFixture fixture_;
    // References to the fixture's own pointers, not copies: they give whatever object the fixture
    // holds at the moment of use.
    std::unique_ptr<FakeDesktop>& desktop_ = fixture_.desktop;
    std::unique_ptr<TMainForm>& form_ = fixture_.form;
    TClipboard::Reader oldReader_;
};

void TestColorInfo::init()
{
    QVERIFY(fixture_.Start());
    // The reader looks up the fake desktop's clipboard at each call, so a test may set the text at
    // any time before it pastes.
    oldReader_ = TClipboard::SetReader([this] { return desktop_->clipboard; });
}

void TestColorInfo::cleanup()
{
    // Put back before the fixture stops, because the test's reader goes through desktop_.
    TClipboard::SetReader(oldReader_);
    fixture_.Stop();
}

void TestColorInfo::InDialog(TColor color, const std::function<void(TColorInfoDialog*)>& action)
{
    // The dialog opens on the main window's current colour, so the three bars are set first, red
    // from the low byte.
    form_->ScrollBarRED->SetPosition(int(color & 0xFF));
    form_->ScrollBarGRN->SetPosition(int((color >> 8) & 0xFF));
    form_->ScrollBarBLU->SetPosition(int((color >> 16) & 0xFF));
    bool ran = false;
    // Must be armed before the trigger below, which comes back only once the modal dialog has
    // closed. A failed check in the action returns from the action alone: the failure is recorded,
    // and the dialog is still accepted and does not hang the run.
    WhenModal<TColorInfoDialog>([&](TColorInfoDialog* dialog) {
        action(dialog);
        ran = true;
        dialog->accept();
    });
    form_->MnuColorInfo->trigger();
    // Catches a dialog that never opened, in which case the checks in the action would have been
    // skipped without a word.
    QVERIFY(ran);
}

void TestColorInfo::pairStartsOnWhite()
{
    QStringList shown;
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        QCOMPARE(dialog->Ground(), TColor(0xFFFFFF));
        for (const char* name : {"LabelGroundCode", "LabelPairRatio", "LabelPairAANormal", "LabelPairAAANormal",
                                 "LabelPairAALarge", "LabelPairAAALarge", "LabelPairNonText"})
            shown << TextOf(dialog, name);
    });
    // 3.23 lies between the limits: normal text needs 4.5 for AA and 7 for AAA, large text 3 and
    // 4.5, and non-text parts 3. So only AA for large text and the non-text line pass.
    QCOMPARE(shown, (QStringList{"#FFFFFF", "#1E90FF と #FFFFFF のコントラスト比 3.23 : 1", "AA 不合格", "AAA 不合格",
                                 "AA 合格", "AAA 不合格", "合格"}));
}

void TestColorInfo::rowsReadWhole_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("speech");
    // The expected ratios are cut to two decimals, not rounded. Dodger blue has a luminance of
    // about 0.2744, so white gives 1.05 / 0.3244 = 3.236, shown as 3.23, and black 0.3244 / 0.05 =
    // 6.488, shown as 6.48.
    const struct {
        const char* row;
        const char* speech;
    } rows[] = {
        {"RowInfoCode", "色 #1E90FF"},
        {"RowInfoName", "名前 dodgerblue"},
        {"RowInfoOklch", "OKLCH oklch(65.2% 0.19012 253.21)"},
        {"RowContrastRatio", "コントラスト比 白の背景 3.23 : 1 黒の背景 6.48 : 1"},
        {"RowContrastAANormal", "AA 通常の文字 白の背景 不合格 黒の背景 合格"},
        {"RowGround", "背景色 #FFFFFF"},
        {"RowSampleText", "見本: 背景色 #FFFFFF の上に #1E90FF の文字"},
        {"RowPairRatio", "#1E90FF と #FFFFFF のコントラスト比 3.23 : 1"},
        {"RowPairNormal", "通常の文字 AA 不合格 AAA 不合格"},
        {"RowPairNonText", "文字以外 (3 : 1) 合格"},
        {"RowNearestAA", "AA (4.5 : 1) を満たす最も近い色 #0075E2 (4.52 : 1)"},
        {"RowVisionAchromatopsia", "1 色覚 (全色盲) 3.23 : 1 この色 #8F8F8F 背景色 #FFFFFF"},
    };
    // The object name is also the data tag, so a failure names its row. The speech holds Japanese
    // and has to be read as UTF-8.
    for (const auto& row : rows)
        QTest::newRow(row.row) << QString::fromLatin1(row.row) << QString::fromUtf8(row.speech);
}

void TestColorInfo::rowsReadWhole()
{
    QFETCH(QString, row);
    QFETCH(QString, speech);
    QString heard;
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) { heard = SpeechOf(dialog, row.toLatin1().constData()); });
    QCOMPARE(heard, speech);
}

// Tab from the first row visits every row and every button, and comes round.
void TestColorInfo::everyRowIsReachedByTab()
{
    QStringList missed;
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        // Focus is looked up through the application, which needs the dialog to be the active
        // window.
        QApplication::setActiveWindow(dialog);
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first && first->objectName() == QStringLiteral("RowInfoCode"));
        QSet<QWidget*> reached;
        // Ends when focus lands on a widget already seen, be it a full round or a widget that does
        // not let go of Tab; 200 is the upper bound if neither happens.
        for (int i = 0; i < 200 && !reached.contains(QApplication::focusWidget()); ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Hidden rows and rows that take no focus are passed over. The buttons below get no such
        // allowance: a visible one that Tab does not reach counts as missed.
        for (TInfoRow* row : dialog->findChildren<TInfoRow*>())
            if (row->isVisible() && row->focusPolicy() != Qt::NoFocus && !reached.contains(row))
                missed << row->objectName();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && !reached.contains(button))
                missed << button->objectName();
    });
    QCOMPARE(missed, QStringList());
}

void TestColorInfo::swapMakesTheGroundCurrent()
{
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        dialog->SetGround(Rgb(0x33, 0x33, 0x33));
        form_->Trace() = {};
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonSwap")), Qt::LeftButton);
        QCOMPARE(dialog->Color(), Rgb(0x33, 0x33, 0x33));
        QCOMPARE(dialog->Ground(), kDodgerBlue);
        QCOMPARE(TextOf(dialog, "LabelInfoCode"), QStringLiteral("#333333"));
        QCOMPARE(TextOf(dialog, "LabelGroundCode"), QStringLiteral("#1E90FF"));
        QCOMPARE(TextOf(dialog, "LabelPairRatio"), QStringLiteral("#333333 と #1E90FF のコントラスト比 3.90 : 1"));
    });
    // Read after the dialog has closed: the swapped colour is the main window's colour and stands
    // first in the history.
    QCOMPARE(form_->Package().Color, Rgb(0x33, 0x33, 0x33));
    QCOMPARE(form_->History().Colors().front(), Rgb(0x33, 0x33, 0x33));
}

void TestColorInfo::copyButtonCopiesTheRatioLine()
{
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        auto* ratio = dialog->findChild<QLabel*>(QStringLiteral("LabelPairRatio"));
        QVERIFY(ratio->textInteractionFlags() & Qt::TextSelectableByMouse);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonCopyRatio")), Qt::LeftButton);
    });
    QCOMPARE(desktop_->clipboard, QStringLiteral("#1E90FF と #FFFFFF のコントラスト比 3.23 : 1"));
}

void TestColorInfo::nearestChoiceIsTakenAsASwatchClick()
{
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        auto* aa = dialog->findChild<QPushButton*>(QStringLiteral("ButtonNearestAA"));
        auto* aaa = dialog->findChild<QPushButton*>(QStringLiteral("ButtonNearestAAA"));
        QVERIFY(aa->isVisible() && aaa->isVisible());
        QCOMPARE(aa->text(), QStringLiteral("#0075E2 にする(&A)"));
        QCOMPARE(aaa->text(), QStringLiteral("#0054BB にする(&B)"));
        // Cleared so that the runs counted below come from this click and not from setting up the
        // colour.
        form_->Trace() = {};
        QTest::mouseClick(aa, Qt::LeftButton);
        QCOMPARE(dialog->Color(), Rgb(0x00, 0x75, 0xE2));
        QVERIFY(form_->Trace().runs >= 1);
        // Now AA passes; AAA still offers its colour.
        QCOMPARE(TextOf(dialog, "LabelNearestAA"), QStringLiteral("AA (4.5 : 1) は合格しています"));
        // The colour taken has 4.52 : 1, enough for 4.5 but not for 7, so only the AA button goes.
        QVERIFY(!aa->isVisible());
        QVERIFY(aaa->isVisible());
    });
    QCOMPARE(form_->Package().Color, Rgb(0x00, 0x75, 0xE2));
    QCOMPARE(form_->LabelHTML->Caption(), QStringLiteral("=    #0075E2"));
    QCOMPARE(form_->History().Colors().front(), Rgb(0x00, 0x75, 0xE2));
}

void TestColorInfo::noPassingColourIsSaid()
{
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        // A middle grey near the turning point: white on #777777 gives about 4.48 and black about
        // 4.69. Black can still meet AA, but no colour gets near 7.
        dialog->SetGround(Rgb(0x77, 0x77, 0x77));
        QCOMPARE(TextOf(dialog, "LabelNearestAAA"), QStringLiteral("この背景色では AAA (7 : 1) を満たす色はありません"));
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("ButtonNearestAAA"))->isVisible());
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("ButtonNearestAA"))->isVisible());
    });
}

void TestColorInfo::shadeClickIsTakenAsASwatchClick()
{
    TColor clicked = 0;
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        auto* current = dialog->findChild<TShadeButton*>(QStringLiteral("Shade6"));
        QCOMPARE(current->Color(), kDodgerBlue);
        QVERIFY(current->accessibleName().endsWith(QStringLiteral("現在の色")));
        auto* darkest = dialog->findChild<TShadeButton*>(QStringLiteral("Shade1"));
        // Kept outside the action, since the main window is compared with it after the dialog has
        // closed.
        clicked = darkest->Color();
        QCOMPARE(darkest->toolTip(), HtmlOf(clicked));
        QTest::mouseClick(darkest, Qt::LeftButton);
        QCOMPARE(dialog->Color(), clicked);
    });
    QCOMPARE(form_->Package().Color, clicked);
    QCOMPARE(form_->MainPanel->Color(), clicked);
    QCOMPARE(form_->History().Colors().front(), clicked);
}

void TestColorInfo::groundFromRecentColours()
{
    // Puts a known colour at the front of the history before the dialog is opened on another one.
    QTest::mouseClick(form_->Swatches[0], Qt::LeftButton);
    const TColor swatch = form_->Swatches[0]->Color();
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        auto* menu = dialog->findChild<QMenu*>(QStringLiteral("MenuGroundRecent"));
        // Emits the signal by hand in place of opening the menu, so no popup has to be shown; the
        // entries are read only after it.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QVERIFY(!menu->actions().isEmpty());
        QCOMPARE(menu->actions().front()->text(), HtmlOf(swatch));
        menu->actions().front()->trigger();
        QCOMPARE(dialog->Ground(), swatch);
    });
    QCOMPARE(form_->Package().Color, kDodgerBlue); // the ground is not taken
}

void TestColorInfo::groundFromAPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<TColor>("ground");
    QTest::addColumn<QString>("note");
    QTest::newRow("html") << "#333333" << Rgb(0x33, 0x33, 0x33) << QString();
    QTest::newRow("oklch") << "oklch(70% 0.1 200)" << Rgb(0x40, 0xB1, 0xB7) << QString();
    QTest::newRow("outsideSrgb") << "oklch(70% 0.4 150)" << Rgb(0x00, 0xC2, 0x48)
                                 << QStringLiteral("sRGB の範囲外の色を #00C248 に補正しました");
    // Text that is no colour leaves the ground at its starting white and gives a note.
    QTest::newRow("noCode") << "hello" << TColor(0xFFFFFF) << QStringLiteral("色コードとして読めません");
}

void TestColorInfo::groundFromAPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(TColor, ground);
    QFETCH(QString, note);
    desktop_->clipboard = clipboard;
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) {
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(dialog, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dialog->Ground(), ground);
        QCOMPARE(TextOf(dialog, "LabelPairNote"), note);
        // The note's row is shown only when there is a note, so a plain paste leaves it hidden.
        QCOMPARE(dialog->findChild<TInfoRow*>(QStringLiteral("RowPairNote"))->isVisible(), !note.isEmpty());
    });
    // Within the dialog Ctrl+V sets the ground alone; the main window's colour stays.
    QCOMPARE(form_->Package().Color, kDodgerBlue);
}

// At scale 1 within 1024 x 768; at scale 2 (this test runs at both) within
// 1920 x 1080 device pixels, 960 x 540 logical ones, title bar included.
void TestColorInfo::fitsTheScreen()
{
    QSize size;
    InDialog(kDodgerBlue, [&](TColorInfoDialog* dialog) { size = dialog->frameGeometry().size(); });
    const qreal scale = form_->devicePixelRatioF();
    const QSize limit = scale >= 2 ? QSize(960, 540) : QSize(1024, 768);
    constexpr int kTitleBar = 32;
    // The title bar is added to the measured height, which leaves the dialog 736 logical pixels at
    // scale 1 and 508 at scale 2. The message gives the size without it.
    QVERIFY2(size.width() <= limit.width() && size.height() + kTitleBar <= limit.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

void TestColorInfo::mappedPasteSaysSo()
{
    desktop_->clipboard = QStringLiteral("oklch(70% 0.4 150)");
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->Package().Color, Rgb(0x00, 0xC2, 0x48));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("補正 #00C248"));
    // A second paste, inside sRGB this time, shows that the correction message gives way to the
    // pasted text itself.
    desktop_->clipboard = QStringLiteral("oklch(70% 0.1 200)");
    QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("oklch(70% 0.1 200)"));
}

QTEST_MAIN(TestColorInfo)
#include "tst_colorinfo.moc"
