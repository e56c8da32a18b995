// The user's colour scheme: under a dark scheme every text of the main
// window and the About box stays readable against its own ground, as a
// person sees it on screen; under Qt's own light scheme every control shows
// exactly the colours it was designed with.

#include "MainFormFixture.h"
#include "ModalDriver.h"

#include "gui/AppIcon.h"
#include "gui/ColorInfoDialog.h"
#include "gui/FormVersionDialog.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Colors.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <map>

using namespace tintara;

namespace {

// A dark scheme as KDE's Breeze Dark sets it.
QPalette DarkPalette()
{
    // This constructor takes the button colour first and the window colour second and derives the
    // other roles from them; the lines below then replace the roles that need exact values.
    QPalette palette(QColor(0x31, 0x36, 0x3B), QColor(0x2A, 0x2E, 0x32));
    palette.setColor(QPalette::WindowText, QColor(0xFC, 0xFC, 0xFC));
    palette.setColor(QPalette::ButtonText, QColor(0xFC, 0xFC, 0xFC));
    palette.setColor(QPalette::Text, QColor(0xFC, 0xFC, 0xFC));
    palette.setColor(QPalette::Base, QColor(0x1B, 0x1E, 0x20));
    palette.setColor(QPalette::Light, QColor(0x40, 0x46, 0x4C));
    palette.setColor(QPalette::Dark, QColor(0x19, 0x1B, 0x1D));
    return palette;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Alpha is ignored.
double Luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        // Undoes the sRGB curve. Channel values up to 10 fall in the straight part, since 10 / 255
        // is 0.0392; larger ones take the power curve.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The WCAG contrast ratio of two colours.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The order of the arguments does not matter. The result runs from 1 for equal colours to 21
    // for black and white, which is 1.05 / 0.05.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text as seen in a grab: its ground is the commonest colour of its area,
// its colour the one that stands out most from that ground (the glyphs'
// core; their smoothed edges lie between the two).
struct SeenText {
    QRgb ground = 0;
    QRgb text = 0;
    // 1.0 is the lowest possible ratio, so an area in which nothing is found fails a readability
    // check.
    double contrast = 1.0;
};

// Counts the colours in the area, takes the commonest as ground and then looks for the strongest
// contrast to it. The area must lie inside the image and hold little besides the text, because a
// single stray pixel can win the second search.
SeenText Seen(const QImage& image, QRect area)
{
    std::map<QRgb, int> counts;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive comparisons. The alpha bits are forced on so that equal colours share one count.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    SeenText seen;
    int most = 0;
    for (const auto& [rgb, count] : counts)
        if (count > most) {
            most = count;
            seen.ground = rgb;
        }
    // Needs the final ground, so it cannot be merged with the loop above. In an area of one colour
    // that colour meets the starting 1.0 through >=, and text equals ground.
    for (const auto& [rgb, count] : counts)
        if (Contrast(rgb, seen.ground) >= seen.contrast) {
            seen.contrast = Contrast(rgb, seen.ground);
            seen.text = rgb;
        }
    return seen;
}

QString Describe(const QString& name, const SeenText& seen)
{
    return QStringLiteral("%1: text %2 on %3, contrast %4")
        .arg(name, QColor(seen.text).name(), QColor(seen.ground).name())
        .arg(seen.contrast, 0, 'f', 2);
}

// Where each text of a window stands, in the window's coordinates.
using TextAreas = std::vector<std::pair<QString, QRect>>;

QRect AreaIn(const QWidget* window, const QWidget* widget, QRect rect)
{
    // Only the corner is mapped; the size stays, since child widgets are shifted within their
    // window and not scaled.
    return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
}

} // namespace

class TestColorScheme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pairsTakeTheirSystemColourFromTheLightScheme_data();
    void pairsTakeTheirSystemColourFromTheLightScheme();
    void defaultSchemeIsTheLightScheme();
    void mainWindowTextsReadableOnDarkScheme();
    void aboutBoxTextsReadableOnDarkScheme();
    void colorInfoTextsReadableOnDarkScheme();
    void defaultSchemeGivesTheDesignedColours();

private:
    TextAreas MainWindowTexts() const;
    QImage AboutBox(TextAreas* areas);

    QPalette defaultPalette_;
    MainFormFixture fixture_;
};

void TestColorScheme::initTestCase()
{
    // Must be read before the first test changes the palette; later resets use this copy.
    defaultPalette_ = QApplication::palette();
    Application().SetIcon(LoadMainIcon(QStringLiteral(TINTARA_PROGRAM_FILE)));
}

void TestColorScheme::init()
{
    QApplication::setPalette(defaultPalette_);
}

void TestColorScheme::cleanup()
{
    // The form goes before the palette changes back, so it does not live through a change of
    // scheme.
    fixture_.Stop();
    QApplication::setPalette(defaultPalette_);
}

void TestColorScheme::cleanupTestCase()
{
    // Leaves the application object without a pointer to a form that the fixture has already
    // stopped.
    Application().SetMainWindow(nullptr);
}

// A fixed colour beside a system colour takes the light scheme's value for
// the system one; two system colours follow the user's scheme.
void TestColorScheme::pairsTakeTheirSystemColourFromTheLightScheme_data()
{
    // Colours travel through the table as plain uint and are cast back to TColor in the test.
    QTest::addColumn<uint>("ground");
    QTest::addColumn<uint>("text");
    QTest::addColumn<QColor>("groundShown");
    QTest::addColumn<QColor>("textShown");
    const QPalette dark = DarkPalette();
    // The dark palette's window text is near white and would vanish on the fixed white field; the
    // light scheme's black is expected instead.
    QTest::newRow("WhiteFieldWindowText")
        << uint(clWhite) << uint(clWindowText) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("BlueFieldWindowColour") << uint(clBlue) << uint(clWindow) << QColor(Qt::blue) << QColor(Qt::white);
    // The roles are swapped here: the ground is the system colour, and it takes the light face EF
    // EF EF to suit the fixed navy text.
    QTest::newRow("FaceGroundNavyText") << uint(clBtnFace) << uint(clNavy) << QColor(0xEF, 0xEF, 0xEF)
                                        << QColor(0, 0, 0x80);
    // The expected colours are read from the dark palette itself. The face follows its Window
    // role, 2A 2E 32, and not its Button role.
    QTest::newRow("BothSystemFollowTheScheme")
        << uint(clBtnFace) << uint(clBtnText) << dark.color(QPalette::Window) << dark.color(QPalette::ButtonText);
    QTest::newRow("BothFixed") << uint(clRed) << uint(clBlack) << QColor(Qt::red) << QColor(Qt::black);
}

void TestColorScheme::pairsTakeTheirSystemColourFromTheLightScheme()
{
    QFETCH(uint, ground);
    QFETCH(uint, text);
    QFETCH(QColor, groundShown);
    QFETCH(QColor, textShown);
    // Set here and not in the data slot, which only describes the rows; cleanup() undoes it after
    // each row.
    QApplication::setPalette(DarkPalette());
    const ColorPair pair = ResolvePair(TColor(ground), TColor(text));
    QCOMPARE(pair.ground, groundShown);
    QCOMPARE(pair.text, textShown);
}

// Without a desktop theme the application has Qt's light scheme, so a pair
// looks the same as its two colours looked up on their own.
void TestColorScheme::defaultSchemeIsTheLightScheme()
{
    // Compares the lookup that follows the current palette with the fixed light-scheme one for six
    // system colours. rgb() reduces both to plain values.
    for (TColor color : {clBtnFace, clBtnShadow, clBtnHighlight, clBtnText, clWindow, clWindowText})
        QCOMPARE(ToQColor(color).rgb(), StandardColor(color).rgb());
}

// Collects name and place of each text to be checked, all in form coordinates so that they fit a
// grab of the form. The form must have been started.
TextAreas TestColorScheme::MainWindowTexts() const
{
    TMainForm* form = fixture_.form.get();
    TextAreas areas;
    // One pixel is left out at either side, because Seen() would take any strongly contrasting
    // edge pixel for text.
    for (TPanel* readout : {form->LabelREDInt, form->LabelGRNInt, form->LabelBLUInt, form->LabelREDHex,
                            form->LabelGRNHex, form->LabelBLUHex})
        areas.emplace_back(readout->objectName(), AreaIn(form, readout, readout->FaceRect().adjusted(1, 0, -1, 0)));
    for (TLabel* label : {form->LabelHTMLIndex, form->LabelHTML, form->LabelVBIndex, form->LabelVB,
                          form->LabelDelphiIndex, form->LabelDelphi})
        areas.emplace_back(label->objectName(), AreaIn(form, label, label->rect().adjusted(0, 0, -3, 0)));
    for (int i = 0; i < form->StatusBar->PanelCount(); ++i)
        areas.emplace_back(QStringLiteral("StatusBar panel %1").arg(i),
                           AreaIn(form, form->StatusBar, form->StatusBar->PanelRect(i).adjusted(2, 2, -2, -2)));
    // Only the caption's rectangle is used, so the rest of the button face does not enter the
    // count.
    const TBitBtn* button = form->BitBtnOpenColorDialog;
    areas.emplace_back(QStringLiteral("BitBtnOpenColorDialog caption"),
                       AreaIn(form, button, button->ComputeLayout().caption));
    // The menu bar gives each title's place in its own coordinates; AreaIn() turns them into the
    // form's.
    for (QAction* menu : form->MainMenu->actions())
        areas.emplace_back(menu->text(), AreaIn(form, form->MainMenu, form->MainMenu->actionGeometry(menu)));
    return areas;
}

void TestColorScheme::mainWindowTextsReadableOnDarkScheme()
{
    QApplication::setPalette(DarkPalette());
    QVERIFY(fixture_.Start());
    QTest::mouseClick(fixture_.form->BitBtnCopyVB, Qt::LeftButton); // status panels 0 and 1 get their texts
    const QImage image = fixture_.form->grab().toImage();
    // An area without text would show a contrast of 1 and fail, which is why the status panels
    // have to be filled before the grab.
    for (const auto& [name, area] : MainWindowTexts()) {
        const SeenText seen = Seen(image, area);
        // 4.5 is the WCAG AA minimum for text of normal size.
        QVERIFY2(seen.contrast >= 4.5, qPrintable(Describe(name, seen)));
    }
}

// Opens the About box, grabs it, records its text areas and closes it again, all within one call.
// Image and areas are filled by the callback during trigger(), so both are ready when that
// returns.
QImage TestColorScheme::AboutBox(TextAreas* areas)
{
    QImage image;
    WhenModal<TFormVersionDialog>([&](TFormVersionDialog* dialog) {
        image = dialog->grab().toImage();
        // The order matters to a caller: the test of the designed colours reads entry 0 as the
        // product name and entry 1 as the version.
        for (TLabel* label :
             {dialog->LabelProductName, dialog->LabelVersion, dialog->LabelCopyright, dialog->LabelComments})
            areas->emplace_back(label->objectName(), AreaIn(dialog, label, label->rect()));
        // Leaves out four pixels on each side, so the button's frame is not mistaken for its
        // caption.
        areas->emplace_back(QStringLiteral("ButtonOK"),
                            AreaIn(dialog, dialog->ButtonOK, dialog->ButtonOK->rect().adjusted(4, 4, -4, -4)));
        dialog->ButtonOK->click();
    });
    fixture_.form->MnuAbout->trigger();
    return image;
}

void TestColorScheme::aboutBoxTextsReadableOnDarkScheme()
{
    QApplication::setPalette(DarkPalette());
    QVERIFY(fixture_.Start());
    fixture_.form->VI->SetFullPath(QStringLiteral(TINTARA_PROGRAM_FILE));
    TextAreas areas;
    const QImage image = AboutBox(&areas);
    // The image stays null when the callback did not run, and the area list would then be empty
    // and the loop below would check nothing.
    QVERIFY(!image.isNull());
    for (const auto& [name, area] : areas) {
        const SeenText seen = Seen(image, area);
        QVERIFY2(seen.contrast >= 4.5, qPrintable(Describe(name, seen)));
    }
}

// Every text of 色の情報, labels and buttons, against its own ground. The
// pair's samples are left out: they show the two colours as they are,
// readable or not.
void TestColorScheme::colorInfoTextsReadableOnDarkScheme()
{
    QApplication::setPalette(DarkPalette());
    QVERIFY(fixture_.Start());
    QImage image;
    TextAreas areas;
    WhenModal<TColorInfoDialog>([&](TColorInfoDialog* dialog) {
        dialog->findChild<QWidget*>(QStringLiteral("RowInfoName"))->setFocus();
        image = dialog->grab().toImage();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                areas.emplace_back(label->objectName() + QLatin1Char(' ') + label->text(),
                                   AreaIn(dialog, label, label->rect()));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible())
                areas.emplace_back(button->text(), AreaIn(dialog, button, button->rect().adjusted(4, 4, -4, -4)));
        dialog->accept();
    });
    fixture_.form->MnuColorInfo->trigger();
    QVERIFY(!image.isNull());
    QVERIFY(areas.size() > 40);
    for (const auto& [name, area] : areas) {
        const SeenText seen = Seen(image, area);
        QVERIFY2(seen.contrast >= 4.5, qPrintable(Describe(name, seen)));
    }
}

// Under the light scheme: black on the white code fields, white on blue,
// black on red and green, navy and black on the About box's face.
void TestColorScheme::defaultSchemeGivesTheDesignedColours()
{
    // No palette is set here; the form starts under the default that init() has just restored.
    QVERIFY(fixture_.Start());
    TMainForm* form = fixture_.form.get();
    const QImage image = form->grab().toImage();
    // Turned into a map so that the table below can pick areas by name; at() throws for a name
    // that was not collected.
    std::map<QString, QRect> areas;
    for (const auto& [name, area] : MainWindowTexts())
        areas[name] = area;
    struct Expected {
        const char* name;
        QRgb ground;
        QRgb text;
    };
    const Expected mainWindow[] = {
        {"LabelREDInt", qRgb(255, 0, 0), qRgb(0, 0, 0)},       {"LabelGRNHex", qRgb(0, 255, 0), qRgb(0, 0, 0)},
        {"LabelBLUInt", qRgb(0, 0, 255), qRgb(255, 255, 255)}, {"LabelBLUHex", qRgb(0, 0, 255), qRgb(255, 255, 255)},
        {"LabelHTML", qRgb(255, 255, 255), qRgb(0, 0, 0)},     {"LabelVBIndex", qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {"LabelDelphi", qRgb(255, 255, 255), qRgb(0, 0, 0)},
    };
    for (const Expected& expected : mainWindow) {
        const SeenText seen = Seen(image, areas.at(QString::fromLatin1(expected.name)));
        // Both colours must match exactly. This works on smoothed text because Seen() picks the
        // strongest pixel, so one fully covered glyph pixel is enough.
        QVERIFY2(seen.ground == expected.ground && seen.text == expected.text,
                 qPrintable(Describe(QString::fromLatin1(expected.name), seen)));
    }
    form->VI->SetFullPath(QStringLiteral(TINTARA_PROGRAM_FILE));
    TextAreas aboutAreas;
    const QImage about = AboutBox(&aboutAreas);
    // The face is looked up and not written out, so the check follows whatever the default scheme
    // gives for it.
    const QRgb face = ToQColor(clBtnFace).rgb();
    const SeenText name = Seen(about, aboutAreas[0].second);
    // The product name is navy, 0x80 in blue alone, while the version below it is black on the
    // same face.
    QVERIFY2(name.ground == face && name.text == qRgb(0, 0, 0x80), qPrintable(Describe(aboutAreas[0].first, name)));
    const SeenText version = Seen(about, aboutAreas[1].second);
    QVERIFY2(version.ground == face && version.text == qRgb(0, 0, 0),
             qPrintable(Describe(aboutAreas[1].first, version)));
}

QTEST_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
