// The main window on a HiDPI screen (run with QT_SCALE_FACTOR set): the
// layout stays in logical pixels, frames and swatch overlaps scale with it,
// glyphs and icons come from drawings made for the larger size, the focused
// slider stays marked and the readouts' digits keep their place.

#include "FakeDesktop.h"
#include "Pixels.h"

#include "gui/AppIcon.h"
#include "gui/MainUnit.h"
#include "toolkit/core/Colors.h"

#include <QFontMetrics>
#include <QtTest>

using namespace tintara;

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void layoutStaysInLogicalPixels();
    void codeTextsAreNotClipped();
    void framesAndOverlapsScale();
    void glyphsAndIconsUseLargerDrawings();
    void focusedSliderIsMarked();
    void readoutDigitsSitUnderTopFrame_data();
    void readoutDigitsSitUnderTopFrame();

private:
    qreal Scale() const { return form_->devicePixelRatioF(); }
    // The device pixel `sub` pixels right of and below a logical pixel's first one.
    QRgb At(const QImage& image, QPoint logical, int sub) const
    {
        return image.pixel((QPointF(logical) * Scale()).toPoint() + QPoint(sub, sub));
    }

    std::unique_ptr<FakeDesktop> desktop_;
    std::unique_ptr<TMainForm> form_;
};

void TestHiDpi::initTestCase()
{
    desktop_ = std::make_unique<FakeDesktop>();
    form_ = std::make_unique<TMainForm>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY2(Scale() > 1.0, "run with QT_SCALE_FACTOR above 1");
}

void TestHiDpi::cleanupTestCase()
{
    form_.reset();
    desktop_.reset();
}

void TestHiDpi::layoutStaysInLogicalPixels()
{
    QCOMPARE(form_->Client()->size(), QSize(362, 338));
    QCOMPARE(form_->MainPanel->geometry(), QRect(16, 16, 97, 89));
    QCOMPARE(form_->Swatches[39]->geometry(), QRect(280, 248, 33, 25));
    QCOMPARE(form_->StatusBar->geometry(), QRect(0, 314, 362, 24));
    const QImage image = form_->Client()->grab().toImage();
    QCOMPARE(image.size(), (QSizeF(362, 338) * Scale()).toSize());
}

void TestHiDpi::codeTextsAreNotClipped()
{
    for (TLabel* label : {form_->LabelHTML, form_->LabelVB, form_->LabelDelphi, form_->LabelDelphiIndex}) {
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(VisibleText(label->Caption())) <= label->width(),
                 qPrintable(label->objectName()));
        QVERIFY(metrics.height() <= label->height());
    }
}

// Every logical pixel of a frame covers whole device pixels of its colour.
void TestHiDpi::framesAndOverlapsScale()
{
    if (Scale() != 2.0)
        QSKIP("pixel positions are checked at scale 2");
    const QImage image = form_->Client()->grab().toImage();
    const QRgb shadow = ToQColor(clBtnShadow).rgb();
    const QRgb highlight = ToQColor(clBtnHighlight).rgb();
    for (int sub : {0, 1}) {
        QCOMPARE(At(image, QPoint(16, 16), sub), shadow); // preview frame
        QCOMPARE(At(image, QPoint(112, 60), sub), highlight);
        QCOMPARE(At(image, QPoint(50, 50), sub), qRgb(0x80, 0x80, 0x80));
        QCOMPARE(At(image, QPoint(88, 200), sub), shadow);            // Panel1's frame
        QCOMPARE(At(image, QPoint(119, 208), sub), highlight);        // its inner right column
        QCOMPARE(At(image, QPoint(120, 208), sub), shadow);           // Panel7 lies over its outer one
        QCOMPARE(At(image, QPoint(100, 216), sub), shadow);           // Panel2 lies over the bottom row
        QCOMPARE(At(image, QPoint(290, 263), sub), qRgb(0, 0, 0xC0)); // Panel40's own colour
        QCOMPARE(At(image, QPoint(290, 264), sub), shadow);           // Panel41 above it
    }
}

void TestHiDpi::glyphsAndIconsUseLargerDrawings()
{
    const QPixmap copy = form_->BitBtnCopyHTML->Glyph(Scale());
    QCOMPARE(copy.deviceIndependentSize(), QSizeF(16, 15));
    QCOMPARE(copy.size(), QSize(32, 30));
    const QPixmap chooser = form_->BitBtnOpenColorDialog->Glyph(Scale());
    QCOMPARE(chooser.size(), QSize(64, 64));
    QCOMPARE(form_->windowIcon().pixmap(QSize(32, 32), Scale()).size(), (QSizeF(32, 32) * Scale()).toSize());
    const QIcon mainIcon = LoadMainIcon(QStringLiteral(TINTARA_PROGRAM_FILE));
    QCOMPARE(mainIcon.pixmap(QSize(32, 32), Scale()).size(), (QSizeF(32, 32) * Scale()).toSize());
    QCOMPARE(mainIcon.pixmap(QSize(32, 32), 1.0).size(), QSize(32, 32));
}

// The focused slider's thumb is drawn inverted at every scale.
void TestHiDpi::focusedSliderIsMarked()
{
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    form_->ScrollBarRED->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form_->ScrollBarRED);
    const QImage redFocused = form_->Client()->grab().toImage();
    form_->ScrollBarGRN->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form_->ScrollBarGRN);
    const QImage greenFocused = form_->Client()->grab().toImage();
    form_->ScrollBarRED->setFocus();
    const TScrollBar* red = form_->ScrollBarRED;
    const QRect thumb = DeviceInside(red->ThumbRect().translated(red->pos()), Scale());
    QVERIFY(thumb.width() > 20 * Scale());
    QCOMPARE(InversionError(redFocused, greenFocused, thumb), 0);
    QVERIFY(MeanDifference(redFocused, greenFocused, thumb) > 100);
}

// The digits stand right under the top frame, whole. Drawn finer, they are
// a pixel taller than on a plain screen (12 pixels, not 11, of the face's 13),
// so the face shows 1 pixel, not 2, between them and the bottom frame.
void TestHiDpi::readoutDigitsSitUnderTopFrame_data()
{
    QTest::addColumn<QString>("readout");
    for (const char* name : {"LabelREDInt", "LabelGRNHex", "LabelBLUInt"})
        QTest::newRow(name) << name;
}

void TestHiDpi::readoutDigitsSitUnderTopFrame()
{
    QFETCH(QString, readout);
    const TPanel* panel = form_->findChild<TPanel*>(readout);
    const QImage image = form_->Client()->grab().toImage();
    const QRect face = panel->FaceRect().translated(panel->pos()).adjusted(1, 0, -1, 0);
    const Rows ink = InkRows(image, DeviceInside(face, Scale()), ToQColor(panel->Color()).rgb());
    QCOMPARE(ink.first, int(face.top() * Scale()));
    QCOMPARE(ink.last - ink.first + 1, InkHeight(panel->font(), panel->Caption(), Scale())); // nothing cut off
    const int faceBottom = int((face.bottom() + 1) * Scale()) - 1;
    QCOMPARE(faceBottom - ink.last, int(Scale())); // one pixel of face above the bottom frame
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
