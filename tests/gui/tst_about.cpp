// The About box: what Execute shows for the program's own file, the label
// settings, the hot links, a file without the Japanese table, and how the
// dialog closes.

#include "FakeDesktop.h"
#include "ModalDriver.h"

#include "gui/AppIcon.h"
#include "gui/FormVersionDialog.h"
#include "gui/VersionInformation.h"
#include "toolkit/core/Colors.h"

#include <QPointer>
#include <QtTest>

using namespace tintara;

// Each test works on a TVersionInformation that init has just made. ExecuteAndRead opens its
// dialog for real and carries the findings out in Shown, because the dialog itself no longer
// exists once Execute has returned.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void constructorDefaults();
    void showsTheProgramsOwnVersion();
    void closeActions_data();
    void closeActions();
    void autoFillingOff_data();
    void autoFillingOff();
    void hotLinks();
    void fileWithoutJapaneseTable();
    void rendering();

private:
    // Copies of the dialog's properties, keyed by objectName, so they outlive the widgets. A key
    // that was not stored reads as a default value, since QMap's operator[] on a const map gives
    // one.
    struct Shown {
        QString title;
        QString accessibleName;
        QMap<QString, QString> texts;
        QMap<QString, QFont> fonts;
        QMap<QString, TColor> colours;
        QMap<QString, TAlignment> alignments;
        QMap<QString, QPoint> linkPlaces;
        QMap<QString, bool> linkVisible;
        QMap<QString, QString> linkCaptions;
        QImage picture;
    };
    // Runs Execute, notes what the dialog shows, then closes it with OK.
    Shown ExecuteAndRead(bool* result = nullptr);

    std::unique_ptr<TVersionInformation> vi_;
    // QPointer turns null by itself when the dialog is destroyed, which is how the tests see that
    // Execute leaves no dialog behind.
    QPointer<TFormVersionDialog> lastDialog_;
};

// Runs once, ahead of the first init. Title and icon belong to the shared Application object, so
// they hold for every test here.
void TestAbout::initTestCase()
{
    Application().SetTitle(QStringLiteral("Tintara"));
    Application().SetIcon(LoadMainIcon(QStringLiteral(TINTARA_PROGRAM_FILE)));
    // If this fails, QtTest runs none of the test functions.
    QVERIFY(!Application().Icon().isNull());
}

// QtTest calls this before each test function and each data row, so a setting changed through vi_
// in one does not reach the next.
void TestAbout::init()
{
    vi_ = std::make_unique<TVersionInformation>();
    vi_->SetFullPath(QStringLiteral(TINTARA_PROGRAM_FILE));
}

// Execute does not return while its modal dialog is open, so the reading has to be queued first.
// WhenModal's timer looks every 10 ms for the dialog, and the action then runs inside Execute.
TestAbout::Shown TestAbout::ExecuteAndRead(bool* result)
{
    Shown shown;
    // The reference to shown holds because the action runs during Execute, while this function is
    // still on the stack.
    WhenModal<TFormVersionDialog>([this, &shown](TFormVersionDialog* dialog) {
        lastDialog_ = dialog;
        shown.title = dialog->windowTitle();
        shown.accessibleName = dialog->accessibleName();
        for (TLabel* label :
             {dialog->LabelProductName, dialog->LabelVersion, dialog->LabelCopyright, dialog->LabelComments}) {
            shown.texts[label->objectName()] = label->Caption();
            shown.fonts[label->objectName()] = label->font();
            shown.colours[label->objectName()] = label->FontColor();
            shown.alignments[label->objectName()] = label->Alignment();
        }
        for (TLinkLabel* link : {dialog->LinkLabel1, dialog->LinkLabel2}) {
            shown.linkPlaces[link->objectName()] = link->pos();
            // isVisibleTo tells whether the link itself is hidden, whatever the state of the
            // windows above it.
            shown.linkVisible[link->objectName()] = link->isVisibleTo(dialog);
            shown.linkCaptions[link->objectName()] = link->Caption();
        }
        shown.picture = dialog->grab().toImage();
        // The click has to come last: it ends the modal dialog, and nothing may be read from the
        // widgets after that.
        QTest::mouseClick(dialog->ButtonOK, Qt::LeftButton);
    });
    const bool ok = vi_->Execute();
    if (result)
        *result = ok;
    return shown;
}

// Execute is not called here, so the values come from the constructor and SetFullPath alone.
void TestAbout::constructorDefaults()
{
    QCOMPARE(vi_->DialogProductName().FontSize, 18);
    QCOMPARE(vi_->DialogProductName().FontColor, clNavy);
    QCOMPARE(vi_->DialogProductName().FontStyles, TFontStyles(fsBold));
    QCOMPARE(vi_->DialogCopyright().FontStyles, TFontStyles(fsUnderline));
    QCOMPARE(vi_->DialogCopyright().Alignment, taCenter);
    for (TPropertyList* list : {&vi_->DialogVersion(), &vi_->DialogComments()}) {
        // The letters of the font name are full-width; the same name typed in ASCII letters would
        // not match.
        QCOMPARE(list->FontName, QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(list->FontSize, 9);
        QCOMPARE(list->FontColor, clBlack);
        QCOMPARE(list->FontStyles, TFontStyles(0));
        QCOMPARE(list->Alignment, taLeftJustify);
        QCOMPARE(list->Layout, tlTop);
        QVERIFY(list->AutoFilling);
        QCOMPARE(list->Caption, QString());
    }
    QCOMPARE(vi_->HotLink1().FileName, QString());
    QCOMPARE(vi_->HotLink2().Caption, QString());
}

void TestAbout::showsTheProgramsOwnVersion()
{
    bool ok = false;
    const Shown shown = ExecuteAndRead(&ok);
    QVERIFY(ok);
    QVERIFY(lastDialog_.isNull()); // destroyed when Execute returned
    QCOMPARE(shown.title, QStringLiteral("バージョン情報"));
    // The title, product name and version text joined by blanks.
    QCOMPARE(shown.accessibleName, QStringLiteral("バージョン情報 Tintara version 3.02.04.0023"));
    QCOMPARE(shown.texts["LabelProductName"], QStringLiteral("Tintara"));
    // At 96 pixels to the inch, 18 points make 18 * 96 / 72 = 24 pixels; the version label's 9
    // points make 12.
    QCOMPARE(shown.fonts["LabelProductName"].pixelSize(), 24); // 18 points
    QVERIFY(shown.fonts["LabelProductName"].bold());
    QCOMPARE(shown.colours["LabelProductName"], clNavy);
    QCOMPARE(shown.alignments["LabelProductName"], taLeftJustify);
    QCOMPARE(shown.texts["LabelVersion"], QStringLiteral("version 3.02.04.0023"));
    QCOMPARE(shown.fonts["LabelVersion"].pixelSize(), 12);
    QCOMPARE(shown.colours["LabelVersion"], clBlack);
    QVERIFY(shown.texts["LabelCopyright"].contains(QStringLiteral("Tintara")));
    QVERIFY(shown.fonts["LabelCopyright"].underline());
    QCOMPARE(shown.alignments["LabelCopyright"], taCenter);
    // The lines are parted by CR LF. With bare line feeds the split would give one piece and the
    // size check would fail.
    const QStringList comments = shown.texts["LabelComments"].split(QStringLiteral("\r\n"));
    QCOMPARE(comments.size(), 3);
    for (const QString& line : comments)
        QVERIFY2(line.startsWith(QStringLiteral("・ ")), qPrintable(line));
    // This test sets no HotLink, so both labels stay hidden.
    QVERIFY(!shown.linkVisible["LinkLabel1"]);
    QVERIFY(!shown.linkVisible["LinkLabel2"]);
}

// Every way to end the dialog: OK by mouse or Enter gives true, the close
// box false; Escape is ignored (the dialog has no cancel button). The dialog
// is destroyed on every path.
enum class CloseBy { ClickOk, EnterOnOk, CloseBox, EscapeThenCloseBox };
// Lets a QVariant hold the enum, which the test data table needs for its column.
Q_DECLARE_METATYPE(CloseBy)

void TestAbout::closeActions_data()
{
    QTest::addColumn<CloseBy>("closeBy");
    QTest::addColumn<bool>("result");
    QTest::newRow("ClickOk") << CloseBy::ClickOk << true;
    QTest::newRow("EnterOnOk") << CloseBy::EnterOnOk << true;
    QTest::newRow("CloseBox") << CloseBy::CloseBox << false;
    // Escape alone would leave Execute waiting, so this row uses the close box afterwards, and
    // false is the close box's result.
    QTest::newRow("EscapeDoesNotClose") << CloseBy::EscapeThenCloseBox << false;
}

// Uses WhenModal directly, because ExecuteAndRead can only end the dialog with OK.
void TestAbout::closeActions()
{
    QFETCH(CloseBy, closeBy);
    QFETCH(bool, result);
    bool openAfterEscape = false;
    WhenModal<TFormVersionDialog>([&](TFormVersionDialog* dialog) {
        lastDialog_ = dialog;
        // OK has the focus from the start, so a user's first Enter lands on it.
        QCOMPARE(dialog->focusWidget(), dialog->ButtonOK);
        switch (closeBy) {
        case CloseBy::ClickOk: QTest::mouseClick(dialog->ButtonOK, Qt::LeftButton); break;
        case CloseBy::EnterOnOk: QTest::keyClick(dialog->ButtonOK, Qt::Key_Return); break;
        case CloseBy::CloseBox: dialog->close(); break;
        case CloseBy::EscapeThenCloseBox:
            // Sent both to the dialog and to the focused button, since either could react to the
            // key.
            QTest::keyClick(dialog, Qt::Key_Escape);
            QTest::keyClick(dialog->ButtonOK, Qt::Key_Escape);
            // Has to be read before close(), which hides the dialog.
            openAfterEscape = dialog->isVisible();
            dialog->close();
            break;
        }
    });
    QCOMPARE(vi_->Execute(), result);
    QVERIFY(lastDialog_.isNull());
    // The flag stays false in the other three rows, so true is asked of the Escape row alone.
    QCOMPARE(openAfterEscape, closeBy == CloseBy::EscapeThenCloseBox);
}

void TestAbout::autoFillingOff_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("WithCaption") << "my own 1.0";
    // An empty caption has to stay empty and not bring back the version from the file.
    QTest::newRow("EmptyCaption") << "";
}

void TestAbout::autoFillingOff()
{
    QFETCH(QString, caption);
    // Switched off for the version only; the product name still comes from the file, as the last
    // check shows.
    vi_->DialogVersion().AutoFilling = false;
    vi_->DialogVersion().Caption = caption;
    const Shown shown = ExecuteAndRead();
    QCOMPARE(shown.texts["LabelVersion"], caption); // no "version " prefix
    QCOMPARE(shown.texts["LabelProductName"], QStringLiteral("Tintara"));
}

void TestAbout::hotLinks()
{
    // The braces give the caption first, then the FileName.
    vi_->HotLink1() = {QStringLiteral("Home"), QStringLiteral("https://example.invalid/")};
    vi_->HotLink2() = {QStringLiteral("Readme"), QStringLiteral("/usr/share/doc/tintara/README")};
    Shown shown = ExecuteAndRead();
    QVERIFY(shown.linkVisible["LinkLabel1"]);
    QVERIFY(shown.linkVisible["LinkLabel2"]);
    // pos() counts from the corner of the label's parent; the second link stands 14 pixels below
    // the first.
    QCOMPARE(shown.linkPlaces["LinkLabel1"], QPoint(0, 0));
    QCOMPARE(shown.linkPlaces["LinkLabel2"], QPoint(0, 14));
    QCOMPARE(shown.linkCaptions["LinkLabel2"], QStringLiteral("Readme"));

    // Now each link has only one half. The one with a file name is shown even without a caption,
    // the other is hidden, so it is the file name that decides.
    vi_->HotLink1() = {QStringLiteral("Caption only"), QString()};
    vi_->HotLink2() = {QString(), QStringLiteral("https://example.invalid/")};
    shown = ExecuteAndRead();
    QVERIFY(!shown.linkVisible["LinkLabel1"]);
    QCOMPARE(shown.linkCaptions["LinkLabel1"], QStringLiteral("Caption only")); // set all the same
    QVERIFY(shown.linkVisible["LinkLabel2"]);
    QCOMPARE(shown.linkCaptions["LinkLabel2"], QString());
}

// Replaces the path set by init. The texts the file cannot supply come out empty, and the dialog
// still opens.
void TestAbout::fileWithoutJapaneseTable()
{
    vi_->SetFullPath(QStringLiteral(TINTARA_ENGLISH_FIXTURE));
    const Shown shown = ExecuteAndRead();
    QCOMPARE(shown.texts["LabelProductName"], QString());
    QCOMPARE(shown.texts["LabelCopyright"], QString());
    QCOMPARE(shown.texts["LabelComments"], QString());
    // The prefix is put before an empty version too, so its trailing blank remains.
    QCOMPARE(shown.texts["LabelVersion"], QStringLiteral("version "));
}

// The icon in its raised frame and the texts where the form places them.
void TestAbout::rendering()
{
    const Shown shown = ExecuteAndRead();
    const QImage& image = shown.picture;
    // grab() gives device pixels: at a ratio of 2 the picture would be 688 by 418 and still pass
    // here. The pixel checks below use raw coordinates, so they count on a ratio of 1.
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(344, 209));
    const QRgb shadow = ToQColor(clBtnShadow).rgb();
    const QRgb highlight = ToQColor(clBtnHighlight).rgb();
    // The panel covers 24 to 72 both ways, 49 pixels. Its left edge is 24 to 26 and its right edge
    // 70 to 72, so 26 and 70 are the innermost pixels of the frame.
    QCOMPARE(image.pixel(24, 24), highlight); // PanelIcon: raised, 3 pixels
    QCOMPARE(image.pixel(26, 50), highlight);
    QCOMPARE(image.pixel(72, 72), shadow);
    QCOMPARE(image.pixel(70, 50), shadow);
    // The icon stands at 8, 8 inside the panel: the red disc at the top, the
    // green one lower left, the blue one lower right, white in the middle.
    const QPoint icon(24 + 8, 24 + 8);
    // Offsets count from the icon's corner at 32, 32, so this reads pixel 48, 35.
    QCOMPARE(image.pixel(icon + QPoint(16, 3)), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(icon + QPoint(3, 22)), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(icon + QPoint(28, 22)), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(icon + QPoint(11, 17)), qRgb(255, 255, 255));
    // An etched line is a shadow pixel with a highlight pixel next to it, here one step further
    // in.
    QCOMPARE(image.pixel(8, 8), shadow); // Bevel1's etched frame
    QCOMPARE(image.pixel(9, 9), highlight);
    QCOMPARE(image.pixel(100, 79), shadow); // Bevel2's line under the version
    QCOMPARE(image.pixel(100, 80), highlight);

    // Navy pixels of the product name lie inside its label.
    bool navyInside = false, navyOutside = false;
    // Looks at the whole picture and sorts each pure navy pixel by the label's rectangle, x 88 to
    // 320 and y 24 to 56. Blended pixels at the edges of letters have other values and do not
    // count.
    for (int y = 0; y < 209; ++y)
        for (int x = 0; x < 344; ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 128))
                (QRect(88, 24, 233, 33).contains(x, y) ? navyInside : navyOutside) = true;
    // Without this check a picture with no product name at all would pass.
    QVERIFY(navyInside);
    QVERIFY(!navyOutside);
}

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is declared in a .cpp.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
