// The 48 preset swatches: their places, sizes and colours, which swatch a
// click at a given pixel selects, and how the grid looks.

#include "MainFormFixture.h"

#include "gui/MainUnit.h"
#include "toolkit/controls/Cursors.h"
#include "toolkit/core/Colors.h"

#include <QtTest>

using namespace tintara;

// Drives the swatch grid of a main form with simulated mouse clicks and checks the outcome in the
// sliders, the code labels and the package colour. init() and cleanup() run around every test
// function and every data row, so a test begins at the start colour #808080 and not where the
// previous clicks ended. Swatches[n - 1] is the panel whose name ends in n, and the numbers run
// down a column before moving right. Neighbours overlap by one pixel, so hit testing and painting
// are both checked at the shared edges.
class TestSwatches : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void table_data();
    void table();
    void clickAt_data();
    void clickAt();
    void panel18GivesItsCodes();
    void whiteAndBlackMoveAllSliders();
    void clickNestsIndicateOncePerMovingSlider();
    void clickOnCurrentColourRunsIndicateOnce();
    void rowRendering();

private:
    // Takes a point in the client area's coordinates and returns the topmost child there, or null
    // where there is none, so the stacking order decides between overlapping swatches.
    QWidget* WidgetAt(QPoint point) const { return form_->Client()->childAt(point); }

    MainFormFixture fixture_;
    // Refers to the fixture's unique_ptr, not to the form, so it follows whichever form that
    // pointer holds. fixture_ has to stay declared above it, because members are initialised in
    // declaration order.
    std::unique_ptr<TMainForm>& form_ = fixture_.form;
};

void TestSwatches::init()
{
    QVERIFY(fixture_.Start());
}

void TestSwatches::cleanup()
{
    fixture_.Stop();
}

void TestSwatches::table_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("html"); // #RRGGBB, as the colour table of the grid gives it

    // Column by column, top to bottom; columns at x 88 + 32c, rows at y 200 + 16r.
    const char* const colours[6][8] = {
        {"#FFFFFF", "#FFC0C0", "#FFE0C0", "#FFFFC0", "#C0FFC0", "#C0FFFF", "#C0C0FF", "#FFC0FF"},
        {"#E0E0E0", "#FF8080", "#FFC080", "#FFFF80", "#80FF80", "#80FFFF", "#8080FF", "#FF80FF"},
        {"#C0C0C0", "#FF0000", "#FF8000", "#FFFF00", "#00FF00", "#00FFFF", "#0000FF", "#FF00FF"},
        {"#808080", "#C00000", "#C04000", "#C0C000", "#00C000", "#00C0C0", "#0000C0", "#C000C0"},
        {"#404040", "#800000", "#804000", "#808000", "#008000", "#008080", "#000080", "#800080"},
        {"#000000", "#400000", "#804040", "#404000", "#004000", "#004040", "#000040", "#400040"},
    };
    const int xs[8] = {88, 120, 152, 184, 216, 248, 280, 312};
    const int ys[6] = {200, 216, 232, 248, 264, 280};
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 6; ++row) {
            // Column 2, row 5, for example, gives 2 * 6 + 5 + 1 = 18.
            const int number = column * 6 + row + 1;
            // Panel40 (column 6, row 3) covers y 248 to 272 and so reaches nine rows into Panel41,
            // which starts at 264.
            const int height = number == 40 ? 25 : 17;
            QTest::addRow("Panel%d", number)
                << number << QRect(xs[column], ys[row], 33, height) << QString::fromLatin1(colours[row][column]);
        }
}

void TestSwatches::table()
{
    QFETCH(int, number);
    QFETCH(QRect, bounds);
    QFETCH(QString, html);
    const auto* swatch = form_->findChild<TPanel*>(QStringLiteral("Panel%1").arg(number));
    QVERIFY(swatch);
    QCOMPARE(swatch, form_->Swatches[std::size_t(number - 1)]);
    QCOMPARE(swatch->geometry(), bounds);
    // QColor::name() writes its hex digits in lower case, the table in upper case.
    QCOMPARE(ToQColor(swatch->Color()).name().toUpper(), html);
    QCOMPARE(swatch->Caption(), QString());
    QCOMPARE(swatch->BevelOuter(), bvLowered);
    QCOMPARE(swatch->BevelWidth(), 2);
    QCOMPARE(CursorOf(swatch), crHandPoint);
    QCOMPARE(swatch->focusPolicy(), Qt::NoFocus);
    QCOMPARE(swatch->toolTip(), QString());
    QCOMPARE(swatch->property("TabOrder").toInt(), 15 + number);
}

void TestSwatches::clickAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("swatch");
    QTest::newRow("Face") << QPoint(100, 208) << "Panel1";
    // Panel1 ends at y 216 (200 + 17 - 1), the row where Panel2 begins; the higher number lies on
    // top.
    QTest::newRow("SharedRowLowerWins") << QPoint(100, 216) << "Panel2";
    QTest::newRow("SharedColumnRightWins") << QPoint(120, 208) << "Panel7";
    QTest::newRow("LastRowBottomEdge") << QPoint(100, 296) << "Panel6";
    QTest::newRow("LastColumnRightEdge") << QPoint(344, 208) << "Panel43";
    // 264 and 272 are the first and last rows that Panel40 and Panel41 share.
    QTest::newRow("Column7At264") << QPoint(290, 264) << "Panel41";
    QTest::newRow("Column7At272") << QPoint(290, 272) << "Panel41";
    QTest::newRow("Panel40Above") << QPoint(290, 263) << "Panel40";
    QTest::newRow("FrameOuterShadow") << QPoint(152, 232) << "Panel15";
    // Panel15 spans x 152 to 184 and y 232 to 248, but Panel21 covers its last column and Panel16
    // its last row, which leaves (183, 247) as its exposed corner.
    QTest::newRow("FrameInnerHighlight") << QPoint(183, 247) << "Panel15";
}

void TestSwatches::clickAt()
{
    QFETCH(QPoint, point);
    QFETCH(QString, swatch);
    QWidget* hit = WidgetAt(point);
    QVERIFY(hit);
    QCOMPARE(hit->objectName(), swatch);
    // mouseClick() expects a position local to the widget, while point is in client coordinates.
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(form_->Client(), point));
    QCOMPARE(form_->Package().Color, qobject_cast<TPanel*>(hit)->Color());
    QCOMPARE(form_->MainPanel->Color(), form_->Package().Color);
}

void TestSwatches::panel18GivesItsCodes()
{
    QTest::mouseClick(form_->Swatches[17], Qt::LeftButton);
    QCOMPARE(form_->ScrollBarRED->Position(), 128);
    QCOMPARE(form_->ScrollBarGRN->Position(), 64);
    QCOMPARE(form_->ScrollBarBLU->Position(), 64);
    QCOMPARE(form_->LabelHTML->Caption(), QStringLiteral("=    #804040"));
    // This code and the next order the bytes blue, green, red, so #804040 reads 404080.
    QCOMPARE(VisibleText(form_->LabelVB->Caption()), QStringLiteral("= &H00404080&"));
    QCOMPARE(form_->LabelDelphi->Caption(), QStringLiteral("=  $00404080"));
}

void TestSwatches::whiteAndBlackMoveAllSliders()
{
    QTest::mouseClick(form_->Swatches[0], Qt::LeftButton);
    for (auto* slider : {form_->ScrollBarRED, form_->ScrollBarGRN, form_->ScrollBarBLU})
        QCOMPARE(slider->Position(), 255);
    QTest::mouseClick(form_->Swatches[5], Qt::LeftButton);
    for (auto* slider : {form_->ScrollBarRED, form_->ScrollBarGRN, form_->ScrollBarBLU})
        QCOMPARE(slider->Position(), 0);
}

void TestSwatches::clickNestsIndicateOncePerMovingSlider()
{
    form_->Trace() = {};
    QTest::mouseClick(form_->Swatches[17], Qt::LeftButton); // #804040 from #808080: green and blue move
    // One run for the click itself plus one for each slider that moves; red is already at 128.
    QCOMPARE(form_->Trace().runs, 3);
    QTest::mouseClick(form_->Swatches[0], Qt::LeftButton); // white: all three move
    QCOMPARE(form_->Trace().runs, 3 + 4);
    // The runs nest: a slider moves while the run that set it is still active, so 1 + 3 runs also
    // give a depth of 4.
    QCOMPARE(form_->Trace().maxDepth, 4);
    QCOMPARE(form_->LabelREDInt->Caption(), QStringLiteral("255"));
}

void TestSwatches::clickOnCurrentColourRunsIndicateOnce()
{
    int sliderEvents = 0;
    // valueChanged is emitted only when the value differs, so this counts real moves and not mere
    // assignments.
    for (auto* slider : {form_->ScrollBarRED, form_->ScrollBarGRN, form_->ScrollBarBLU})
        connect(slider, &QAbstractSlider::valueChanged, this, [&sliderEvents] { ++sliderEvents; });
    form_->Trace() = {};
    QTest::mouseClick(form_->Swatches[3], Qt::LeftButton); // Panel4 is #808080, the start colour
    QCOMPARE(form_->Trace().runs, 1);
    QCOMPARE(sliderEvents, 0);
}

// Row 4 (y 248): each swatch shows its colour inside, two shadow rows and
// columns, one highlight column and row; Panel40 shows its own colour at y 263.
void TestSwatches::rowRendering()
{
    const QImage image = form_->Client()->grab().toImage();
    const QRgb shadow = ToQColor(clBtnShadow).rgb();
    const QRgb highlight = ToQColor(clBtnHighlight).rgb();
    for (int column = 0; column < 8; ++column) {
        const int number = column * 6 + 4;
        const int x = 88 + 32 * column;
        const QRgb colour = ToQColor(form_->Swatches[std::size_t(number - 1)]->Color()).rgb();
        QCOMPARE(image.pixel(x + 10, 255), colour);
        QCOMPARE(image.pixel(x, 255), shadow);
        QCOMPARE(image.pixel(x + 1, 255), shadow);
        QCOMPARE(image.pixel(x + 10, 248), shadow);
        QCOMPARE(image.pixel(x + 10, 249), shadow);
        // With a bevel of 2 the highlight takes x + 31 and x + 32, but up to the last column the
        // right-hand neighbour paints its shadow over x + 32.
        QCOMPARE(image.pixel(x + 31, 255), highlight);
        // Row 263 is the upper highlight row of a swatch 17 high. Panel40's highlight would be at
        // 271 and 272, under Panel41, so its face still shows here.
        QCOMPARE(image.pixel(x + 10, 263), number == 40 ? colour : highlight);
    }
}

QTEST_MAIN(TestSwatches)
#include "tst_swatches.moc"
