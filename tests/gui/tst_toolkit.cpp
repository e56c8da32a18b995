// The toolkit layer: what the forms rely on from panels, labels, sliders,
// glyph buttons, fonts, the status bar, the time text and the error box.

#include "FakeDesktop.h"
#include "ModalDriver.h"

#include "toolkit/BitBtn.h"
#include "toolkit/Clipboard.h"
#include "toolkit/Events.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/StatusBar.h"
#include "toolkit/TimeText.h"

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

using namespace tintara;

// Checks the toolkit controls and helpers one at a time, without a main form. Control tests build
// the widget on the stack, set it up and read back its geometry, position or event count; the
// text, font and time tests compare a helper's result with a table of expected values. Error
// reporting is checked along two routes, once with a fake desktop that records the boxes and once
// with a real message box closed by a modal driver. The application title and the clipboard
// outlive a single test, so tests that depend on them set them first.
class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    void sliderRaisesOnChangeOnlyOnChange();
    void sliderClamps_data();
    void sliderClamps();
    void sliderThumbIsStandardSize();
    void panelClickNeedsPressAndReleaseInside();
    void labelAccessKeys_data();
    void labelAccessKeys();
    void labelDocksInsideParentFace();
    void glyphButtonCentresGlyphAndCaption();
    void glyphBottomLeftColourIsTransparent();
    void statusBarLastPanelReachesRightEnd();
    void faces_data();
    void faces();
    void longTimeFormat_data();
    void longTimeFormat();
    void errorBoxText_data();
    void errorBoxText();
    void escapingExceptionIsShownAndProgramCarriesOn();
    void defaultErrorBoxIsAStopBox();
    void systemClipboardHoldsTheText();
};

void TestToolkit::sliderRaisesOnChangeOnlyOnChange()
{
    TScrollBar slider(nullptr);
    int changes = 0;
    int seenInHandler = -1;
    // The handler reads the position back through the sender, which proves that the new value is
    // already stored when OnChange runs.
    slider.OnChange = [&](QObject* sender) {
        ++changes;
        seenInHandler = static_cast<TScrollBar*>(sender)->Position();
    };
    slider.SetPosition(40);
    QCOMPARE(changes, 1); // synchronously, before the setter returned
    QCOMPARE(seenInHandler, 40);
    // Setting the same value again must stay silent; otherwise handlers that set sliders in turn
    // would run needlessly.
    slider.SetPosition(40);
    QCOMPARE(changes, 1);
}

void TestToolkit::sliderClamps_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");
    // No range is set in this test, so 0 to 255 is what a newly built slider has to bring along.
    QTest::newRow("AboveMax") << 300 << 255;
    QTest::newRow("BelowMin") << -5 << 0;
    QTest::newRow("Inside") << 17 << 17;
}

void TestToolkit::sliderClamps()
{
    QFETCH(int, set);
    QFETCH(int, expected);
    TScrollBar slider(nullptr);
    slider.SetPosition(set);
    QCOMPARE(slider.Position(), expected);
}

// The thumb does not grow with the page size: all 256 positions are reachable
// and the thumb stays the style's standard size.
void TestToolkit::sliderThumbIsStandardSize()
{
    TScrollBar slider(nullptr);
    // The page change of 16 must not end up in Qt's pageStep, which is expected to remain 0 below.
    // Qt's common style sizes the thumb in proportion to pageStep and falls back to its minimum
    // length when that comes out smaller.
    slider.SetChanges(1, 16);
    slider.resize(257, 16);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 255;
    option.pageStep = slider.pageStep();
    option.rect = slider.rect();
    const QRect thumb = slider.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &slider);
    QCOMPARE(slider.pageStep(), 0);
    QCOMPARE(thumb.width(), slider.style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, &option, &slider));
}

void TestToolkit::panelClickNeedsPressAndReleaseInside()
{
    QWidget parent;
    parent.resize(100, 100);
    // Owned by parent, which deletes it at the end of the test.
    auto* panel = new TPanel(&parent);
    panel->setGeometry(0, 0, 40, 40);
    int clicks = 0;
    panel->OnClick = [&clicks](QObject*) { ++clicks; };
    parent.show();
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks, 1);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    // The position is local to the panel, so (60, 60) is outside its 40 by 40 area although still
    // inside the parent. The count has to stay at 1.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(clicks, 1);
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicks, 1);
}

void TestToolkit::labelAccessKeys_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("visible");
    // A doubled ampersand shows as one and a single one disappears. Undoubled, the code =
    // &H00808080& would therefore lose both its ampersands on screen.
    QTest::newRow("DoubledAmpersands") << "= &&H00808080&&" << "= &H00808080&";
    QTest::newRow("AccessKey") << "ファイル(&F)" << "ファイル(F)";
    QTest::newRow("Plain") << "=    #808080" << "=    #808080";
    // An ampersand with no character after it is dropped too, so the scan must not read past the
    // end.
    QTest::newRow("TrailingSingle") << "a&" << "a";
}

void TestToolkit::labelAccessKeys()
{
    QFETCH(QString, caption);
    QFETCH(QString, visible);
    QCOMPARE(VisibleText(caption), visible);
}

void TestToolkit::labelDocksInsideParentFace()
{
    TPanel panel(nullptr);
    panel.SetBevel(bvLowered, 2);
    panel.setGeometry(0, 0, 193, 25);
    // The labels are declared after the panel so that they are destroyed first and leave its child
    // list; in the other order the panel would try to delete objects on the stack.
    TLabel left(&panel);
    TLabel right(&panel);
    for (TLabel* label : {&left, &right})
        label->SetAutoSize(false);
    left.resize(63, 5);
    right.resize(129, 5);
    left.SetAlign(alLeft);
    right.SetAlign(alRight);
    // The bevel of 2 leaves a face of 189 by 21 at (2, 2). Docking keeps a label's width and
    // stretches its height from 5 to 21.
    QCOMPARE(left.geometry(), QRect(2, 2, 63, 21));
    // The right label ends at the face's edge, 2 + 189 = 191, and so starts at 191 - 129 = 62.
    // Together the labels are 192 wide, so they overlap by 3 pixels instead of shrinking.
    QCOMPARE(right.geometry(), QRect(62, 2, 129, 21));
}

void TestToolkit::glyphButtonCentresGlyphAndCaption()
{
    TBitBtn button(nullptr);
    button.resize(65, 97);
    button.SetGlyph(QStringLiteral(":/pictures/color-dialog-glyph.bmp"));
    // A carriage return alone separates the caption lines.
    button.SetCaption(QStringLiteral("COLOR\rDIALOG\rBOX"));
    const TBitBtn::Layout layout = button.ComputeLayout();
    QCOMPARE(layout.glyph.size(), QSize(32, 32));
    // QRect::bottom() is top + height - 1, hence the extra 1 here and in the margin below the
    // caption.
    QCOMPARE(layout.caption.top() - layout.glyph.bottom() - 1, TBitBtn::Spacing);
    QCOMPARE(layout.glyph.left(), (65 - 32) / 2);
    QVERIFY(qAbs(layout.caption.center().x() - 32) <= 1);
    QVERIFY(layout.caption.height() >= 3 * button.fontMetrics().height() - 2); // three lines
    const int above = layout.glyph.top();
    const int below = 97 - layout.caption.bottom() - 1;
    // Glyph, spacing and caption are centred as one block; an odd remainder may leave one side a
    // pixel larger.
    QVERIFY(qAbs(above - below) <= 1);

    button.SetCaption({});
    QCOMPARE(button.ComputeLayout().glyph.top(), (97 - 32) / 2); // no caption: no spacing
}

void TestToolkit::glyphBottomLeftColourIsTransparent()
{
    const QImage glyph = WithTransparentColor(QImage(QStringLiteral(":/pictures/copy-glyph.bmp"))).toImage();
    QCOMPARE(glyph.size(), QSize(16, 15));
    // Row 14 is the bottom row of an image 15 high, so this is the pixel whose colour is taken as
    // transparent. The next check shows that other pixels of that colour vanish as well.
    QCOMPARE(qAlpha(glyph.pixel(0, 14)), 0);
    QCOMPARE(qAlpha(glyph.pixel(0, 0)), 0);  // row 0 is background
    QCOMPARE(qAlpha(glyph.pixel(0, 5)), 255); // the rear sheet's black outline
}

void TestToolkit::statusBarLastPanelReachesRightEnd()
{
    TStatusBar bar(nullptr);
    bar.resize(362, 24);
    bar.SetPanels({{100, taCenter, bvLowered, {}}, {100, taCenter, bvLowered, {}}, {60, taRightJustify, bvNone, {}}});
    QCOMPARE(bar.PanelRect(0).left(), 0);
    QCOMPARE(bar.PanelRect(0).right(), 99);
    QCOMPARE(bar.PanelRect(1).left(), 100);
    QCOMPARE(bar.PanelRect(1).right(), 199);
    QCOMPARE(bar.PanelRect(2).left(), 200);
    // The last panel asks for 60 but gets 162, everything from x 200 to the end of the 362 wide
    // bar.
    QCOMPARE(bar.PanelRect(2).right(), 361);
}

void TestToolkit::faces_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("WindowFont") << "ＭＳ Ｐゴシック" << "IPAPGothic" << false;
    QTest::newRow("ReadoutFont") << "ＭＳ ゴシック" << "IPAGothic" << true;
    QTest::newRow("CodeFont") << "ＭＳ 明朝" << "IPAMincho" << true;
    QTest::newRow("IndexFont") << "ＭＳ Ｐ明朝" << "IPAPMincho" << false;
}

void TestToolkit::faces()
{
    QFETCH(QString, face);
    QFETCH(QString, family);
    QFETCH(bool, fixedPitch);
    const QFont font = MakeQFont(TFont{face, 15, fsBold, clBlack});
    const QFontInfo info(font);
    // QFontInfo reports the font actually used, not the one requested, so this row fails where the
    // expected family is not installed.
    QCOMPARE(info.family(), family);
    // Fixed pitch where the code lines need it: every character of a code the same width.
    const QFontMetrics metrics(font);
    bool sameWidths = true;
    for (QChar c : QStringLiteral("#$&H0123456789ABCDEF= "))
        sameWidths = sameWidths && metrics.horizontalAdvance(c) == metrics.horizontalAdvance(QLatin1Char('W'));
    QCOMPARE(sameWidths, fixedPitch);
    QCOMPARE(info.pixelSize(), 15);
    QVERIFY(info.bold());
    // At 96 dots per inch a point is 96 / 72 pixels, so 9 points make 12 pixels.
    QCOMPARE(PointsToPixels(9), 12);
    QCOMPARE(PointsToPixels(18), 24);
}

void TestToolkit::longTimeFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening");
    // The morning time shows whether the locale pads the hour, the evening time whether it counts
    // to 12 or 24. None of the expected texts names a time zone.
    QTest::newRow("ja_JP") << "ja_JP" << "9:05:07" << "21:05:07";
    QTest::newRow("C") << "C" << "09:05:07" << "21:05:07";
    QTest::newRow("en_US") << "en_US" << "9:05:07 AM" << "9:05:07 PM";
    QTest::newRow("de_DE") << "de_DE" << "09:05:07" << "21:05:07";
}

void TestToolkit::longTimeFormat()
{
    QFETCH(QString, locale);
    QFETCH(QString, morning);
    QFETCH(QString, evening);
    QCOMPARE(LongTimeText(QTime(9, 5, 7), QLocale(locale)), morning);
    QCOMPARE(LongTimeText(QTime(21, 5, 7), QLocale(locale)), evening);
}

void TestToolkit::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese") << "クリップボードを開くことができません" << "クリップボードを開くことができません.";
    QTest::newRow("EndsInFullStop") << "Done." << "Done.";
    // The hyphen comes just before the full stop in character order and gets none added, whereas
    // the letter c comes after it and does.
    QTest::newRow("EndsBeforeFullStop") << "a-" << "a-";
    QTest::newRow("EndsInLetter") << "abc" << "abc.";
    // An empty message has no last character to look at and must stay empty, not turn into a lone
    // full stop.
    QTest::newRow("Empty") << "" << "";
}

void TestToolkit::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void TestToolkit::escapingExceptionIsShownAndProgramCarriesOn()
{
    FakeDesktop desktop;
    Application().SetTitle(QStringLiteral("Tintara"));
    // Fire() has to catch whatever the handler throws; an exception that got through would end
    // this test here. The second call covers a standard exception that is not the toolkit's own
    // type.
    Fire([](QObject*) { throw Exception(QStringLiteral("failed")); }, nullptr);
    Fire([](QObject*) { throw std::runtime_error("plain"); }, nullptr);
    QCOMPARE(int(desktop.boxes.size()), 2);
    QCOMPARE(desktop.boxes[0].text, QStringLiteral("failed."));
    QCOMPARE(desktop.boxes[0].caption, QStringLiteral("Tintara"));
    QCOMPARE(desktop.boxes[1].text, QStringLiteral("plain."));
}

void TestToolkit::defaultErrorBoxIsAStopBox()
{
    Application().SetTitle(QStringLiteral("Tintara"));
    QString text, title;
    // These start values differ from the expected ones, so the checks also fail if the callback
    // never runs.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Has to be set up before ShowException(), which does not return until the box is closed.
    // accept() closes it; without that call the test would hang.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->accept();
    });
    Application().ShowException(QStringLiteral("クリップボードを開くことができません"));
    QCOMPARE(text, QStringLiteral("クリップボードを開くことができません."));
    QCOMPARE(title, QStringLiteral("Tintara"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

void TestToolkit::systemClipboardHoldsTheText()
{
    // The ampersands must arrive single and unchanged, since doubling is only for captions. This
    // replaces whatever the clipboard held.
    TClipboard::SetAsText(QStringLiteral("&H00808080&"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("&H00808080&"));
}

// The generated moc file is included below because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
