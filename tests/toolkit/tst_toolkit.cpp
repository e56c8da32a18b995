// The toolkit layer: what the forms rely on from panels, labels, sliders,
// glyph buttons, fonts, the status bar, the time text, the error box, Qt's
// own texts and what a screen reader hears.

#include "FakeDesktop.h"
#include "ModalDriver.h"
#include "Pixels.h"

#include "toolkit/controls/BitBtn.h"
#include "toolkit/controls/Fonts.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/StatusBar.h"
#include "toolkit/controls/TimeText.h"
#include "toolkit/core/Clipboard.h"
#include "toolkit/core/Events.h"
#include "toolkit/window/WindowPosition.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QColorDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QtTest>

using namespace tintara;

namespace {

// Catches a widget's auto-repeat timer once it first fires, so that a test
// can run further repeats at once instead of waiting for them.
class RepeatTimer : public QObject {
public:
    explicit RepeatTimer(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }

    bool Caught() const { return id_ != 0; }
    void Repeat(int times)
    {
        for (int i = 0; i < times; ++i) {
            QTimerEvent event(id_);
            QCoreApplication::sendEvent(widget_, &event);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && !id_)
            id_ = static_cast<QTimerEvent*>(event)->timerId();
        return false;
    }

private:
    QWidget* widget_;
    int id_ = 0;
};

// A slider as the main window has it, shown in an active window of its own,
// with every position its OnChange saw.
struct ShownSlider {
    QWidget window;
    TScrollBar* slider = new TScrollBar(&window);
    std::vector<int> seen;

    explicit ShownSlider(int start)
    {
        window.resize(300, 40);
        slider->setGeometry(16, 10, 257, 16);
        slider->setMaximum(255); // the main window's range
        slider->SetChanges(1, 16);
        slider->SetPosition(start);
        slider->OnChange = [this](QObject*) { seen.push_back(slider->Position()); };
        window.show();
        QApplication::setActiveWindow(&window);
    }
    bool Ready() { return QTest::qWaitForWindowActive(&window); }
};

QWheelEvent Wheel(QWidget* widget, int angle, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    return QWheelEvent(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                       Qt::NoScrollPhase, false);
}

} // namespace

class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    void sliderRaisesOnChangeOnlyOnChange();
    void sliderClamps_data();
    void sliderClamps();
    void sliderThumbIsStandardSize_data();
    void sliderThumbIsStandardSize();
    void sliderWheel_data();
    void sliderWheel();
    void sliderHeldInTroughStopsUnderPointer_data();
    void sliderHeldInTroughStopsUnderPointer();
    void sliderHeldArrowRepeatsSingleSteps_data();
    void sliderHeldArrowRepeatsSingleSteps();
    void sliderFocusMarkIsTheInvertedThumb();
    void sliderTellsItsValue();
    void panelClickNeedsPressAndReleaseInside();
    void labelAccessKeys_data();
    void labelAccessKeys();
    void labelDocksInsideParentFace();
    void glyphButtonCentresGlyphAndCaption();
    void glyphBottomLeftColourIsTransparent();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void buttonAccessibleName_data();
    void buttonAccessibleName();
    void panelAccessibleName_data();
    void panelAccessibleName();
    void panelCaptionLineIsCentred_data();
    void panelCaptionLineIsCentred();
    void readoutDigitsSitUnderTopFrame();
    void statusBarLastPanelReachesRightEnd();
    void faces_data();
    void faces();
    void longTimeFormat_data();
    void longTimeFormat();
    void timeTextInEveryLocale();
    void frameCentredOverArea_data();
    void frameCentredOverArea();
    void errorBoxText_data();
    void errorBoxText();
    void escapingExceptionIsShownAndProgramCarriesOn();
    void defaultErrorBoxIsAStopBox();
    void systemClipboardHoldsTheText();
    void qtTextsInJapanese();
    void qtTextsStayEnglishWithoutTranslation();
};

void TestToolkit::sliderRaisesOnChangeOnlyOnChange()
{
    TScrollBar slider(nullptr);
    int changes = 0;
    int seenInHandler = -1;
    slider.OnChange = [&](QObject* sender) {
        ++changes;
        seenInHandler = static_cast<TScrollBar*>(sender)->Position();
    };
    slider.SetPosition(40);
    QCOMPARE(changes, 1); // synchronously, before the setter returned
    QCOMPARE(seenInHandler, 40);
    slider.SetPosition(40);
    QCOMPARE(changes, 1);
}

void TestToolkit::sliderClamps_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");
    QTest::newRow("AboveMax") << 300 << 255;
    QTest::newRow("BelowMin") << -5 << 0;
    QTest::newRow("Inside") << 17 << 17;
}

void TestToolkit::sliderClamps()
{
    QFETCH(int, set);
    QFETCH(int, expected);
    TScrollBar slider(nullptr);
    slider.setMaximum(255);
    slider.SetPosition(set);
    QCOMPARE(slider.Position(), expected);
}

// The thumb does not grow with the page size: all 256 positions are reachable
// and the thumb stays the style's standard size, whatever the large change.
void TestToolkit::sliderThumbIsStandardSize_data()
{
    QTest::addColumn<int>("largeChange");
    QTest::newRow("LargeChange16") << 16;
    QTest::newRow("LargeChange200") << 200; // a page the style would draw as a long thumb
}

void TestToolkit::sliderThumbIsStandardSize()
{
    QFETCH(int, largeChange);
    TScrollBar slider(nullptr);
    slider.SetChanges(1, largeChange);
    slider.resize(257, 16);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 255;
    option.pageStep = slider.pageStep();
    option.rect = slider.rect();
    const QRect thumb =
        slider.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &slider);
    QCOMPARE(slider.LargeChange(), largeChange);
    QCOMPARE(slider.pageStep(), largeChange); // Qt pages by it
    QCOMPARE(thumb.width(), slider.style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, &option, &slider));
    QCOMPARE(slider.ThumbRect().width(), thumb.width());
}

// The wheel moves the slider as a plain Qt scroll bar with the same small and
// large change: wheel-scroll-lines small changes per notch, high-resolution
// deltas added up, at most a page per event; OnChange once per change.
void TestToolkit::sliderWheel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("angles"); // eighths of a degree; one notch is 120
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    QTest::newRow("NotchDownMovesRight") << 128 << QList<int>{-120} << 0 << 131;
    QTest::newRow("NotchUpMovesLeft") << 128 << QList<int>{120} << 0 << 125;
    QTest::newRow("TwoNotches") << 128 << QList<int>{-120, -120} << 0 << 134;
    QTest::newRow("HighResolutionAddsUp") << 128 << QList<int>{-15, -15, -15, -15, -15, -15, -15, -15} << 0 << 131;
    QTest::newRow("TurnBackDropsTheRest") << 128 << QList<int>{-30, 30} << 0 << 128;
    QTest::newRow("CappedAtAPage") << 128 << QList<int>{-1200} << 0 << 144;
    QTest::newRow("ControlPagesOnce") << 128 << QList<int>{-120} << int(Qt::ControlModifier) << 144;
    QTest::newRow("StopsAtEnd") << 254 << QList<int>{-120, -120} << 0 << 255;
    QTest::newRow("StopsAtStart") << 1 << QList<int>{120} << 0 << 0;
}

void TestToolkit::sliderWheel()
{
    QFETCH(int, start);
    QFETCH(QList<int>, angles);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    QApplication::setWheelScrollLines(3);
    TScrollBar slider(nullptr);
    slider.setMaximum(255); // the main window's range
    slider.resize(257, 16);
    slider.SetChanges(1, 16);
    slider.SetPosition(start);
    QScrollBar plain(Qt::Horizontal);
    plain.resize(257, 16);
    plain.setRange(0, 255);
    plain.setSingleStep(1);
    plain.setPageStep(16);
    plain.setValue(start);
    std::vector<int> seen;
    slider.OnChange = [&](QObject*) { seen.push_back(slider.Position()); };
    std::vector<int> changes;
    for (int angle : angles) {
        const int before = slider.Position();
        QWheelEvent event = Wheel(&slider, angle, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(&slider, &event);
        QWheelEvent plainEvent = Wheel(&plain, angle, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(&plain, &plainEvent);
        QCOMPARE(slider.Position(), plain.value());
        if (slider.Position() != before)
            changes.push_back(slider.Position());
    }
    QCOMPARE(slider.Position(), expected);
    QCOMPARE(seen, changes); // once per change, never without one
}

// Held in the trough, the button pages towards the pointer with Qt's
// auto-repeat until the thumb's centre is under the pointer; never past it.
void TestToolkit::sliderHeldInTroughStopsUnderPointer_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("x");
    QTest::newRow("RightOfThumb") << 128 << 184;
    QTest::newRow("LeftOfThumb") << 200 << 40;
    QTest::newRow("NearRightEnd") << 20 << 228;
}

void TestToolkit::sliderHeldInTroughStopsUnderPointer()
{
    QFETCH(int, start);
    QFETCH(int, x);
    ShownSlider shown(start);
    QVERIFY(shown.Ready());
    TScrollBar* slider = shown.slider;
    const QPoint pointer(x, slider->height() / 2);
    RepeatTimer timer(slider);
    const bool right = x > slider->ThumbRect().center().x();
    QTest::mousePress(slider, Qt::LeftButton, {}, pointer);
    QCOMPARE(slider->Position(), start + (right ? 16 : -16)); // the click: one page
    QVERIFY(QTest::qWaitFor([&timer] { return timer.Caught(); }, 5000));
    timer.Repeat(60); // far more repeats than the way to the pointer takes
    const int stopped = slider->Position();
    QTest::mouseRelease(slider, Qt::LeftButton, {}, pointer);

    QVERIFY2(qAbs(slider->ThumbRect().center().x() - x) <= 1, qPrintable(QString::number(stopped)));
    for (std::size_t i = 1; i < shown.seen.size(); ++i) // straight towards the pointer
        QVERIFY(right ? shown.seen[i] > shown.seen[i - 1] : shown.seen[i] < shown.seen[i - 1]);
    QVERIFY(!shown.seen.empty());
    QCOMPARE(shown.seen.back(), stopped);
    timer.Repeat(5);
    QCOMPARE(slider->Position(), stopped);
}

// The arrow buttons move by the small change, repeating while held.
void TestToolkit::sliderHeldArrowRepeatsSingleSteps_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("step");
    QTest::newRow("LeftArrow") << 3 << -1;
    QTest::newRow("RightArrow") << 253 << 1;
}

void TestToolkit::sliderHeldArrowRepeatsSingleSteps()
{
    QFETCH(int, x);
    QFETCH(int, step);
    ShownSlider shown(128);
    QVERIFY(shown.Ready());
    TScrollBar* slider = shown.slider;
    RepeatTimer timer(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, 8));
    QCOMPARE(slider->Position(), 128 + step);
    QVERIFY(QTest::qWaitFor([&timer] { return timer.Caught(); }, 5000));
    const int afterFirstRepeats = slider->Position();
    timer.Repeat(5);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, 8));
    QCOMPARE(slider->Position(), afterFirstRepeats + 5 * step);
    QCOMPARE(int(shown.seen.size()), qAbs(slider->Position() - 128)); // one OnChange per step
}

// The focused slider shows its thumb in inverted colours, plainly visible;
// the mark goes when the focus leaves.
void TestToolkit::sliderFocusMarkIsTheInvertedThumb()
{
    ShownSlider shown(128);
    QVERIFY(shown.Ready());
    auto* other = new TScrollBar(&shown.window);
    other->setMaximum(255);
    other->setGeometry(16, 30, 257, 8);
    other->show();
    TScrollBar* slider = shown.slider;
    slider->setFocus();
    QTRY_VERIFY(slider->hasFocus());
    const QImage focused = slider->grab().toImage();
    other->setFocus();
    QTRY_VERIFY(!slider->hasFocus());
    const QImage plain = slider->grab().toImage();
    const QRect thumb = DeviceInside(slider->ThumbRect(), focused.devicePixelRatio());
    QCOMPARE(InversionError(focused, plain, thumb), 0);
    QVERIFY(MeanDifference(focused, plain, thumb) > 100); // clearly visible, not a faint change
    const QRect trough = DeviceInside(QRect(20, 0, slider->ThumbRect().left() - 20, 16), focused.devicePixelRatio());
    QCOMPARE(MeanDifference(focused, plain, trough), 0.0);
}

void TestToolkit::sliderTellsItsValue()
{
    TScrollBar slider(nullptr);
    slider.setMaximum(255); // the main window's range
    slider.setAccessibleName(QStringLiteral("赤の明るさ"));
    slider.SetPosition(128);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&slider);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("赤の明るさ"));
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 128);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 255);
    slider.SetPosition(200);
    QCOMPARE(value->currentValue().toInt(), 200);
}

void TestToolkit::panelClickNeedsPressAndReleaseInside()
{
    QWidget parent;
    parent.resize(100, 100);
    auto* panel = new TPanel(&parent);
    panel->setGeometry(0, 0, 40, 40);
    int clicks = 0;
    panel->OnClick = [&clicks](QObject*) { ++clicks; };
    parent.show();
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks, 1);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(clicks, 1);
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicks, 1);
}

void TestToolkit::labelAccessKeys_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("visible");
    QTest::newRow("DoubledAmpersands") << "= &&H00808080&&"
                                       << "= &H00808080&";
    QTest::newRow("AccessKey") << "ファイル(&F)"
                               << "ファイル(F)";
    QTest::newRow("Plain") << "=    #808080"
                           << "=    #808080";
    QTest::newRow("TrailingSingle") << "a&"
                                    << "a";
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
    TLabel left(&panel);
    TLabel right(&panel);
    for (TLabel* label : {&left, &right})
        label->SetAutoSize(false);
    left.resize(63, 5);
    right.resize(129, 5);
    left.SetAlign(alLeft);
    right.SetAlign(alRight);
    QCOMPARE(left.geometry(), QRect(2, 2, 63, 21));
    QCOMPARE(right.geometry(), QRect(62, 2, 129, 21));
}

void TestToolkit::glyphButtonCentresGlyphAndCaption()
{
    TBitBtn button(nullptr);
    button.resize(65, 97);
    button.SetGlyph(QStringLiteral(":/pictures/color-dialog-glyph.bmp"));
    button.SetCaption(QStringLiteral("COLOR\rDIALOG\rBOX"));
    const TBitBtn::Layout layout = button.ComputeLayout();
    QCOMPARE(layout.glyph.size(), QSize(32, 32));
    QCOMPARE(layout.caption.top() - layout.glyph.bottom() - 1, TBitBtn::Spacing);
    QCOMPARE(layout.glyph.left(), (65 - 32) / 2);
    QVERIFY(qAbs(layout.caption.center().x() - 32) <= 1);
    QVERIFY(layout.caption.height() >= 3 * button.fontMetrics().height() - 2); // three lines
    const int above = layout.glyph.top();
    const int below = 97 - layout.caption.bottom() - 1;
    QVERIFY(qAbs(above - below) <= 1);

    button.SetCaption({});
    QCOMPARE(button.ComputeLayout().glyph.top(), (97 - 32) / 2); // no caption: no spacing
}

void TestToolkit::glyphBottomLeftColourIsTransparent()
{
    const QImage glyph = WithTransparentColor(QImage(QStringLiteral(":/pictures/copy-glyph.bmp"))).toImage();
    QCOMPARE(glyph.size(), QSize(16, 15));
    QCOMPARE(qAlpha(glyph.pixel(0, 14)), 0);
    QCOMPARE(qAlpha(glyph.pixel(0, 0)), 0);   // row 0 is background
    QCOMPARE(qAlpha(glyph.pixel(0, 5)), 255); // the rear sheet's black outline
}

// Return and keypad Enter press a focused glyph button as Space does: one
// click when the key is released, none for the key's auto-repeat.
void TestToolkit::enterPressesFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("KeypadEnter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 1;
    QTest::newRow("OtherKey") << int(Qt::Key_A) << 0 << 0;
}

void TestToolkit::enterPressesFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    QWidget window;
    auto* button = new TBitBtn(&window);
    button->resize(25, 25);
    int clicked = 0;
    button->OnClick = [&clicked](QObject*) { ++clicked; };
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(button, Qt::Key(key), mods);
    QCOMPARE(clicked, 0); // pressed, not yet clicked
    QCOMPARE(button->isDown(), clicks > 0);
    QKeyEvent repeat(QEvent::KeyPress, key, mods, QString(), true);
    QApplication::sendEvent(button, &repeat);
    QTest::keyRelease(button, Qt::Key(key), mods);
    QCOMPARE(clicked, clicks);
    QVERIFY(!button->isDown());
}

// A glyph button is named by its caption, read as one line, or else by its hint.
void TestToolkit::buttonAccessibleName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("name");
    QTest::newRow("HintWithoutCaption") << ""
                                        << "Copy [HTML]"
                                        << "Copy [HTML]";
    QTest::newRow("CaptionOnThreeLines") << "COLOR\rDIALOG\rBOX"
                                         << "色選択ダイアログを開く"
                                         << "COLOR DIALOG BOX";
}

void TestToolkit::buttonAccessibleName()
{
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, name);
    TBitBtn button(nullptr);
    button.setToolTip(hint);
    button.SetCaption(caption);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), hint);
    QCOMPARE(accessible->role(), QAccessible::Button);
}

// A panel is named by its caption, else by its labels' texts as shown, else,
// when it only shows a colour, by that colour's code.
void TestToolkit::panelAccessibleName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("name");
    QTest::newRow("Caption") << "128" << QStringList{} << uint(clRed) << "128";
    QTest::newRow("Labels") << "" << QStringList{" VB", "= &&H00808080&&"} << uint(clBtnFace) << "VB = &H00808080&";
    QTest::newRow("ColourOnly") << "" << QStringList{} << uint(0x404080) << "#804040";
    QTest::newRow("SystemColourOnly") << "" << QStringList{} << uint(clBtnFace) << "";
}

void TestToolkit::panelAccessibleName()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    QFETCH(uint, color);
    QFETCH(QString, name);
    TPanel panel(nullptr);
    panel.SetColor(TColor(color));
    panel.SetCaption(caption);
    for (const QString& text : labels)
        (new TLabel(&panel))->SetCaption(text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&panel);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// A caption's line is centred on the face in whole pixels: its top moves by
// half the difference in height, truncated towards zero, so a shorter line
// leaves the odd pixel below it and a taller one reaches it further down.
void TestToolkit::panelCaptionLineIsCentred_data()
{
    QTest::addColumn<int>("faceHeight");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("top");
    QTest::newRow("Even") << 20 << 16 << 2;
    QTest::newRow("OddShortLine") << 19 << 16 << 1;
    QTest::newRow("OddTallLine") << 13 << 16 << -1;
    QTest::newRow("EvenTallLine") << 12 << 16 << -2;
    QTest::newRow("Equal") << 16 << 16 << 0;
}

void TestToolkit::panelCaptionLineIsCentred()
{
    QFETCH(int, faceHeight);
    QFETCH(int, lineHeight);
    QFETCH(int, top);
    const QRect face(2, 2, 29, faceHeight);
    const QRect line = CenteredLineBox(face, lineHeight);
    QCOMPARE(line.top(), face.top() + top);
    QCOMPARE(line.height(), lineHeight);
    QCOMPARE(line.left(), face.left());
    QCOMPARE(line.width(), face.width());
    const int above = line.top() - face.top();
    const int below = face.bottom() - line.bottom();
    QVERIFY(qAbs(above - below) <= 1); // centred to the pixel
}

// A readout as the main window has it: the digits stand right under the top
// frame, whole, with 2 pixels of face between them and the bottom frame.
void TestToolkit::readoutDigitsSitUnderTopFrame()
{
    QWidget window;
    auto* readout = new TPanel(&window);
    readout->setGeometry(0, 0, 33, 17);
    readout->SetBevel(bvLowered, 2);
    readout->SetColor(clRed);
    readout->SetFontColor(clBlack);
    readout->SetAlignment(taRightJustify);
    readout->setFont(MakeQFont(TFont{QStringLiteral("ＭＳ ゴシック"), 15, fsBold, clBlack}));
    readout->SetCaption(QStringLiteral("128"));
    const QImage image = readout->grab().toImage();
    const Rows ink = InkRows(image, QRect(2, 2, 29, 13), qRgb(255, 0, 0));
    QCOMPARE(ink.first, 2);
    QCOMPARE(ink.last, 12);
    QCOMPARE(ink.last - ink.first + 1, InkHeight(readout->font(), readout->Caption(), 1.0)); // nothing cut off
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
    QCOMPARE(bar.PanelRect(2).right(), 361);
}

void TestToolkit::faces_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("WindowFont") << "ＭＳ Ｐゴシック"
                                << "IPAPGothic" << false;
    QTest::newRow("ReadoutFont") << "ＭＳ ゴシック"
                                 << "IPAGothic" << true;
    QTest::newRow("CodeFont") << "ＭＳ 明朝"
                              << "IPAMincho" << true;
    QTest::newRow("IndexFont") << "ＭＳ Ｐ明朝"
                               << "IPAPMincho" << false;
}

void TestToolkit::faces()
{
    QFETCH(QString, face);
    QFETCH(QString, family);
    QFETCH(bool, fixedPitch);
    const QFont font = MakeQFont(TFont{face, 15, fsBold, clBlack});
    const QFontInfo info(font);
    QCOMPARE(info.family(), family);
    // Fixed pitch where the code lines need it: every character of a code the same width.
    const QFontMetrics metrics(font);
    bool sameWidths = true;
    for (QChar c : QStringLiteral("#$&H0123456789ABCDEF= "))
        sameWidths = sameWidths && metrics.horizontalAdvance(c) == metrics.horizontalAdvance(QLatin1Char('W'));
    QCOMPARE(sameWidths, fixedPitch);
    QCOMPARE(info.pixelSize(), 15);
    QVERIFY(info.bold());
    QCOMPARE(PointsToPixels(9), 12);
    QCOMPARE(PointsToPixels(18), 24);
}

void TestToolkit::longTimeFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening");
    QTest::newRow("ja_JP") << "ja_JP"
                           << "9:05:07"
                           << "21:05:07";
    QTest::newRow("C") << "C"
                       << "09:05:07"
                       << "21:05:07";
    QTest::newRow("en_US") << "en_US"
                           << "9:05:07 AM"
                           << "9:05:07 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "09:05:07"
                           << "21:05:07";
    QTest::newRow("fr_CA") << "fr_CA"
                           << "09 h 05 min 07 s"
                           << "21 h 05 min 07 s"; // quoted 'h': the long form
    QTest::newRow("yo_NG") << "yo_NG"
                           << "9:05:07"
                           << "21:05:07"; // one-digit minutes in the short format
    // The day period ("B" in zh_TW) one blank apart from the digits.
    QTest::newRow("zh_TW") << "zh_TW"
                           << "上午 9:05:07"
                           << "下午 9:05:07";
    QTest::newRow("zh_HK") << "zh_HK"
                           << "上午 9:05:07"
                           << "下午 9:05:07";
    QTest::newRow("zh_MO") << "zh_MO"
                           << "上午 9:05:07"
                           << "下午 9:05:07";
    QTest::newRow("zh_SG") << "zh_SG"
                           << "上午 9:05:07"
                           << "下午 9:05:07";
    QTest::newRow("yue_HK") << "yue_HK"
                            << "上午 9:05:07"
                            << "下午 9:05:07";
    QTest::newRow("ko_KR") << "ko_KR"
                           << "오전 9:05:07"
                           << "오후 9:05:07";
    // Words between hour and minutes: the long format, whose seconds follow
    // a colon, not a second minute word.
    QTest::newRow("dz_BT") << "dz_BT"
                           << "ཆུ་ཚོད་ ༩ སྐར་མ་ ༠༥:༠༧ སྔ་ཆ་"
                           << "ཆུ་ཚོད་ ༩ སྐར་མ་ ༠༥:༠༧ ཕྱི་ཆ་";
    QTest::newRow("nds_DE") << "nds_DE"
                            << "Kl. 9.05.07"
                            << "Kl. 21.05.07"; // a quoted word before the hour
}

void TestToolkit::longTimeFormat()
{
    QFETCH(QString, locale);
    QFETCH(QString, morning);
    QFETCH(QString, evening);
    QCOMPARE(LongTimeText(QTime(9, 5, 7), QLocale(locale)), morning);
    QCOMPARE(LongTimeText(QTime(21, 5, 7), QLocale(locale)), evening);
}

namespace {

// The text with every decimal digit, of any script, as an ASCII digit.
// Some scripts' digits lie beyond 16 bits: whole code points are read.
QString AsciiDigits(const QString& text)
{
    QString ascii;
    for (char32_t c : text.toUcs4()) {
        if (QChar::isDigit(c))
            ascii += QChar(char16_t(u'0' + QChar::digitValue(c)));
        else
            ascii += QString::fromUcs4(&c, 1);
    }
    return ascii;
}

// The texts a format writes verbatim: what it quotes.
QStringList QuotedTexts(const QString& format)
{
    QStringList texts;
    static const QRegularExpression quoted(QStringLiteral("'((?:[^']|'')*)'"));
    for (const QRegularExpressionMatch& match : quoted.globalMatch(format))
        texts << match.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    return texts;
}

} // namespace

// For every locale Qt knows: the hour, then minutes and seconds with two
// digits, and no letter of a format left standing in the text.
void TestToolkit::timeTextInEveryLocale()
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QVERIFY(locales.size() > 300);
    static const QRegularExpression digitRuns(QStringLiteral("[0-9]+"));
    static const QRegularExpression asciiLetter(QStringLiteral("[A-Za-z]"));
    for (const QLocale& locale : locales) {
        const QString format = LongTimeFormat(locale);
        const QString text = LongTimeText(QTime(14, 5, 7), locale);
        const QString where = locale.name() + QStringLiteral(": ") + format + QStringLiteral(" -> ") + text;
        QStringList runs;
        for (const QRegularExpressionMatch& match : digitRuns.globalMatch(AsciiDigits(text)))
            runs << match.captured();
        QVERIFY2(runs.size() == 3, qPrintable(where));
        QVERIFY2(QStringList({QStringLiteral("14"), QStringLiteral("2"), QStringLiteral("02")}).contains(runs[0]),
                 qPrintable(where));
        QVERIFY2(runs[1] == QStringLiteral("05") && runs[2] == QStringLiteral("07"), qPrintable(where));
        QString rest = text;
        for (const QString& verbatim : QuotedTexts(format) + QStringList{locale.amText(), locale.pmText()})
            if (!verbatim.isEmpty())
                rest.remove(verbatim, Qt::CaseInsensitive); // "AP" writes the designator in capitals
        QVERIFY2(!rest.contains(asciiLetter), qPrintable(where));
        if (runs[0] == QStringLiteral("2") || runs[0] == QStringLiteral("02")) { // a 12-hour clock says which half
            const qsizetype at = text.indexOf(locale.pmText(), 0, Qt::CaseInsensitive);
            QVERIFY2(at >= 0, qPrintable(where));
            const qsizetype after = at + locale.pmText().size();
            const bool apart = (at > 0 && text[at - 1] == QLatin1Char(' ')) ||
                (after < text.size() && text[after] == QLatin1Char(' '));
            QVERIFY2(apart, qPrintable(where)); // one blank from the digits
        }
    }
}

// The frame's centre is the area's centre; an odd pixel goes below and right.
void TestToolkit::frameCentredOverArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("Desktop") << QRect(0, 0, 1024, 768) << QSize(368, 381) << QPoint(328, 193);
    QTest::newRow("DesktopBelowPanel") << QRect(0, 30, 1024, 738) << QSize(368, 381) << QPoint(328, 208);
    QTest::newRow("OverMainWindow") << QRect(328, 193, 368, 381) << QSize(350, 234) << QPoint(337, 266);
    QTest::newRow("LargerThanArea") << QRect(10, 10, 100, 100) << QSize(120, 100) << QPoint(0, 10);
}

void TestToolkit::frameCentredOverArea()
{
    QFETCH(QRect, area);
    QFETCH(QSize, frame);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CentredFrameTopLeft(area, frame), topLeft);
    const QRect placed(topLeft, frame);
    QVERIFY(qAbs((placed.left() + placed.right()) - (area.left() + area.right())) <= 1);
    QVERIFY(qAbs((placed.top() + placed.bottom()) - (area.top() + area.bottom())) <= 1);
}

void TestToolkit::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese") << "クリップボードを開くことができません"
                              << "クリップボードを開くことができません.";
    QTest::newRow("EndsInFullStop") << "Done."
                                    << "Done.";
    QTest::newRow("EndsBeforeFullStop") << "a-"
                                        << "a-";
    QTest::newRow("EndsInLetter") << "abc"
                                  << "abc.";
    QTest::newRow("Empty") << ""
                           << "";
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
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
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
    TClipboard::SetAsText(QStringLiteral("&H00808080&"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("&H00808080&"));
}

// Qt's own texts come from its Japanese translation, whatever the locale.
void TestToolkit::qtTextsInJapanese()
{
    QVERIFY(LoadQtJapanese());
    QColorDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("色を選択"));
    QCOMPARE(QCoreApplication::translate("QScrollBar", "Scroll here"), QStringLiteral("ここにスクロール"));
    QCOMPARE(QCoreApplication::translate("QScrollBar", "Left edge"), QStringLiteral("左端にスクロール"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    QVERIFY(LoadQtJapanese()); // loading again replaces the translation
    QCOMPARE(QColorDialog().windowTitle(), QStringLiteral("色を選択"));
    UnloadQtJapanese();
    QCOMPARE(QColorDialog().windowTitle(), QStringLiteral("Select Color"));
}

// Without the translation Qt keeps its English texts and nothing fails.
void TestToolkit::qtTextsStayEnglishWithoutTranslation()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(!LoadQtJapanese(empty.path()));
    QCOMPARE(QColorDialog().windowTitle(), QStringLiteral("Select Color"));
    QCOMPARE(QCoreApplication::translate("QScrollBar", "Scroll here"), QStringLiteral("Scroll here"));
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
