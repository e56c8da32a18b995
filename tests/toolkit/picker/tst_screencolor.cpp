// Taking a colour off the screen in a Wayland session: the Edit menu's
// command and its key, through a stand-in desktop portal on the test's
// private session bus (the test runs under dbus-run-session): its colour
// picker, and where that fails its screenshot under the program's own picker.

#include "MainFormFixture.h"
#include "StandInPortal.h"
#include "WindowState.h"

#include "gui/MainUnit.h"
#include "gui/StatusMessages.h"
#include "toolkit/core/Colors.h"
#include "toolkit/picker/ScreenPicker.h"
#include "toolkit/picker/cover/ScreenPickerWindow.h"
#include "toolkit/picker/wayland/PortalBackEnd.h"
#include "toolkit/picker/wayland/PortalColorPick.h"
#include "toolkit/picker/wayland/PortalRequest.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace tintara;

namespace {

const QString kPickColor = QStringLiteral("PickColor");
const QString kScreenshot = QStringLiteral("Screenshot");

// Says what a pick may change: Taken the colour and the status bar, Cancelled nothing, Failed the
// two status texts alone.
enum class Ending { Taken, Cancelled, Failed };

QString CannotPick()
{
    return QString::fromUtf8(kCannotPick.Shown);
}

// A screenshot of the desktop whose every pixel has its own colour.
QRgb ShotPixel(int x, int y)
{
    // Red and green take the low bytes of x and y, blue the next four bits of each, so colours
    // stay distinct up to 4096 by 4096. For (300, 500): red 300 & 0xFF = 44, green 500 & 0xFF =
    // 244, blue (1 << 4) | 1 = 17.
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

QImage DesktopShot()
{
    // The picture spans the union of the screens. Tests look its pixels up by desktop coordinates,
    // which fits a desktop whose top left corner is (0, 0).
    QRect all;
    for (const QScreen* screen : QGuiApplication::screens())
        all |= screen->geometry();
    QImage image(all.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ShotPixel(x, y));
    return image;
}

// The program makes the picker itself, so the tests have no pointer to it and search the top-level
// windows. Null until one is visible, so callers poll.
TScreenPickerWindow* ShownPicker()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<TScreenPickerWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// QtTest's data columns pass values through QVariant, which needs both types known to the
// meta-object system.
Q_DECLARE_METATYPE(PortalScript)
Q_DECLARE_METATYPE(Ending)

class TestScreenColor : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once, and init and cleanup around each data row, so a row starts
    // with a newly started fixture and no portal of its own yet.
    void initTestCase();
    void init();
    void cleanup();

    void editMenuHasTheCommandAfterPaste();
    void pickThroughThePortal_data();
    void pickThroughThePortal();
    void keyWorksWhereverTheFocusIs_data();
    void keyWorksWhereverTheFocusIs();
    void menuItemStartsAPick();
    void portalThatNeverRepliesFails();
    void fallsBackToTheScreenshot_data();
    void fallsBackToTheScreenshot();
    void leavesAFileThatWasThere();
    void screenshotRefusedIsACancel();
    void answer2SoonAfterEscapeIsACancel();
    void answerFromAnotherConnectionIsIgnored();
    void portalBackEnd_data();
    void portalBackEnd();
    void windowAnswersWhileThePortalWaits();
    void secondCommandWhilePendingDoesNothing();
    void windowClosedWhilePendingIsSafe();
    void portalColourRounding_data();
    void portalColourRounding();

private:
    void Activate();
    void PressPickKey();
    WindowState Shown() const;
    void StartPortal(const PortalScript& script);

    MainFormFixture fixture_;
    std::unique_ptr<FakeDesktop>& desktop_ = fixture_.desktop;
    std::unique_ptr<TMainForm>& form_ = fixture_.form;
    // Null until StartPortal; a test that never calls it must not touch this.
    std::unique_ptr<StandInPortal> portal_;
    // One directory for the whole run, so tests that write a picture each use a file name of their
    // own.
    QTemporaryDir files_;
};

void TestScreenColor::initTestCase()
{
    // A Wayland session as the program sees it; Qt itself stays offscreen.
    qputenv("WAYLAND_DISPLAY", "tintara-test-no-such-socket");
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    // Without this the picks below would not take the portal's path at all.
    QVERIFY(InWaylandSession());
}

void TestScreenColor::init()
{
    QVERIFY(fixture_.Start());
}

void TestScreenColor::cleanup()
{
    // The window goes before the portal, so the program never sees its portal vanish in the middle
    // of a pick. After windowClosedWhilePendingIsSafe this is the second Stop in a row.
    fixture_.Stop();
    portal_.reset();
    // Undoes the short limit of portalThatNeverRepliesFails, even when that test stopped at a
    // failed check.
    SetPortalCallTimeout(kPortalCallTimeout);
}

void TestScreenColor::Activate()
{
    QApplication::setActiveWindow(form_.get());
    // Qt matches shortcuts against the active window, so a key sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestScreenColor::PressPickKey()
{
    // The key goes where a real one would, to the focused widget, and reaches the menu's shortcut
    // from there; the form stands in when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form_.get(), Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);
}

WindowState TestScreenColor::Shown() const
{
    return WindowShown(*form_);
}

void TestScreenColor::StartPortal(const PortalScript& script)
{
    portal_ = std::make_unique<StandInPortal>(script);
    // The portal must be on the bus before the pick key is pressed, so tests call this first.
    QVERIFY(portal_->Serve());
}

void TestScreenColor::editMenuHasTheCommandAfterPaste()
{
    const QList<QAction*> items = form_->MnuEdit->actions();
    const qsizetype paste = items.indexOf(form_->MnuPaste);
    // indexOf gives -1 for a missing item; both bounds are checked before items[paste + 1] is
    // read.
    QVERIFY(paste >= 0 && paste + 1 < items.size());
    QAction* pick = items[paste + 1];
    QCOMPARE(pick, form_->MnuScreenColor);
    QCOMPARE(pick->objectName(), QStringLiteral("MnuScreenColor"));
    QCOMPARE(pick->text(), QStringLiteral("画面の色を取得(&S)"));
    QCOMPARE(pick->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QVERIFY(pick->isEnabled() && pick->isVisible() && !pick->isCheckable());
}

void TestScreenColor::pickThroughThePortal_data()
{
    // With serve false no portal is on the bus, and the script and methods columns go unused. The
    // methods column lists the calls the portal must receive, in order.
    QTest::addColumn<bool>("serve");
    QTest::addColumn<PortalScript>("script");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<uint>("taken");
    QTest::addColumn<QStringList>("methods");

    const QStringList pick{kPickColor};
    const QStringList both{kPickColor, kScreenshot};
    const QStringList shot{kScreenshot};
    // A braced list cannot stand as an operand of <<, but it can initialise a parameter; passing
    // it through this function allows designated initialisers in the rows.
    const auto served = [](PortalScript script) { return script; };
    // clang-format off
    QTest::newRow("taken")           << true  << served({.color = PortalTriple(0.2, 0.4, 0.6)})           << Ending::Taken     << 0x996633u << pick;
    // Black is TColor 0, which must count as a colour and not as a missing one.
    QTest::newRow("black")           << true  << served({.color = PortalTriple(0, 0, 0)})                 << Ending::Taken     << 0x000000u << pick;
    QTest::newRow("white")           << true  << served({.color = PortalTriple(1, 1, 1)})                 << Ending::Taken     << 0xFFFFFFu << pick;
    // Times 255 the channels are 0.4999, 127.4999 and 254.4999, which round to 0, 127 and 254:
    // 0xFE7F00 with red in the low byte.
    QTest::newRow("justBelowHalves") << true  << served({.color = PortalTriple(0.4999/255, 127.4999/255, 254.4999/255)})
                                                                                                          << Ending::Taken     << 0xFE7F00u << pick;
    // Here they are 0.5001, 127.5001 and 254.5001, which round to 1, 128 and 255: 0xFF8001.
    QTest::newRow("justAboveHalves") << true  << served({.color = PortalTriple(0.5001/255, 127.5001/255, 254.5001/255)})
                                                                                                          << Ending::Taken     << 0xFF8001u << pick;
    // 0.5 * 255 is 127.5, and the half goes up to 128, or 0x80.
    QTest::newRow("exactHalfUp")     << true  << served({.color = PortalTriple(0.5, 0.5, 0.5)})           << Ending::Taken     << 0x808080u << pick;
    QTest::newRow("newerVersion")    << true  << served({.version = 4, .color = PortalTriple(0, 0, 1)})   << Ending::Taken     << 0xFF0000u << pick;
    QTest::newRow("otherHandle")     << true  << served({.color = PortalTriple(1, 0, 0), .otherHandle = true})
                                                                                                          << Ending::Taken     << 0x0000FFu << pick;
    QTest::newRow("cancel")          << true  << served({.response = 1})                                  << Ending::Cancelled << 0u << pick;
    // The response code decides before the results do: a colour sent along with a cancel is not
    // taken.
    QTest::newRow("cancelWithColor") << true  << served({.response = 1, .color = PortalTriple(1, 0, 0)})  << Ending::Cancelled << 0u << pick;
    // Response 2 sends the program on to the screenshot; this script supplies no picture, so the
    // pick fails after both calls.
    QTest::newRow("response2")       << true  << served({.response = 2, .color = PortalTriple(1, 0, 0)})  << Ending::Failed    << 0u << both;
    // At version 1 the program skips PickColor and goes straight to the screenshot, though the
    // script holds a colour.
    QTest::newRow("version1")        << true  << served({.version = 1, .color = PortalTriple(1, 0, 0)})   << Ending::Failed    << 0u << shot;
    QTest::newRow("noService")       << false << served({})                                               << Ending::Failed    << 0u << QStringList{};
    // From here on the portal reports success but sends no usable colour. That fails at once: the
    // methods column shows that no screenshot is asked for.
    QTest::newRow("noColor")         << true  << served({})                                               << Ending::Failed    << 0u << pick;
    QTest::newRow("colorAsText")     << true  << served({.color = QStringLiteral("#336699")})              << Ending::Failed    << 0u << pick;
    QTest::newRow("colorAsDouble")   << true  << served({.color = 0.5})                                   << Ending::Failed    << 0u << pick;
    QTest::newRow("colorOutOfRange") << true  << served({.color = PortalTriple(1.5, 0, 0)})               << Ending::Failed    << 0u << pick;
    QTest::newRow("colorNotANumber") << true  << served({.color = PortalTriple(std::nan(""), 0, 0)})      << Ending::Failed    << 0u << pick;
    // clang-format on
    QDBusArgument integers;
    // Three numbers in a structure, as expected, but of type (iii) and not (ddd); they must not be
    // read as channels.
    integers.beginStructure();
    integers << 255 << 0 << 0;
    integers.endStructure();
    QTest::newRow("colorAsIntegers") << true << served({.color = QVariant::fromValue(integers)}) << Ending::Failed << 0u
                                     << pick;
}

void TestScreenColor::pickThroughThePortal()
{
    QFETCH(bool, serve);
    QFETCH(PortalScript, script);
    QFETCH(Ending, ending);
    QFETCH(uint, taken);
    QFETCH(QStringList, methods);

    if (serve)
        StartPortal(script);
    // A colour and a copy first, so there is something that must stay.
    QTest::mouseClick(form_->Swatches[12], Qt::LeftButton);
    QTest::mouseClick(form_->BitBtnCopyVB, Qt::LeftButton);
    // A known text in panel 1 shows whether the pick wrote there: a cancel must keep it, the other
    // two endings must replace it.
    form_->StatusBar->SetPanelText(1, QStringLiteral("earlier"));
    const WindowState before = Shown();
    Activate();

    PressPickKey();
    // The pick begins within the key press but ends later, in the event loop that QTRY_VERIFY
    // runs.
    QVERIFY(form_->Picking());
    QTRY_VERIFY(!form_->Picking());

    const WindowState shown = Shown();
    switch (ending) {
    case Ending::Taken:
        QCOMPARE(form_->Package().Color, TColor(taken));
        QCOMPARE(form_->MainPanel->Color(), TColor(taken));
        // The scroll bars show the bytes of the colour from the lowest up: 0x996633 gives red 51,
        // green 102 and blue 153.
        QCOMPARE(form_->ScrollBarRED->Position(), int(taken & 0xFF));
        QCOMPARE(form_->ScrollBarGRN->Position(), int((taken >> 8) & 0xFF));
        QCOMPARE(form_->ScrollBarBLU->Position(), int((taken >> 16) & 0xFF));
        QCOMPARE(form_->LabelDelphi->Caption(),
                 QStringLiteral("=  ") + QString::fromStdString(form_->Package().GetDelphiCode()));
        QCOMPARE(shown.status0, QString::fromStdString(form_->Package().GetHTMLCode()));
        QVERIFY(shown.status1 != QStringLiteral("earlier") && !shown.status1.isEmpty());
        break;
    case Ending::Cancelled: QVERIFY(shown == before); break;
    case Ending::Failed: {
        // Builds the expected window from the earlier one, so anything else that changed fails the
        // comparison. Panel 1's text is not fixed here: it must be new and not empty, and is then
        // copied over.
        WindowState expected = before;
        expected.status0 = CannotPick();
        QVERIFY(shown.status1 != QStringLiteral("earlier") && !shown.status1.isEmpty());
        expected.status1 = shown.status1;
        QVERIFY(shown == expected);
        break;
    }
    }
    // A failure is told in the status bar, never in a message box.
    QVERIFY(desktop_->boxes.empty());
    // portal_ is null in this case, and the checks below read it.
    if (!serve)
        return;
    // A cancel or a broken answer asks no screenshot; an older portal is not
    // asked to pick. Each call with a fresh token, naming the window where Qt
    // runs on X11 (run by hand under Xvfb with QT_QPA_PLATFORM=xcb);
    // offscreen it has no handle the portal could use.
    QCOMPARE(portal_->methods, methods);
    QCOMPARE(portal_->tokens.size(), methods.size());
    // The set drops duplicates, so an equal size means that no token was used twice.
    QCOMPARE(QSet<QString>(portal_->tokens.begin(), portal_->tokens.end()).size(), methods.size());
    // The portal's form for an X11 parent is "x11:" and the window id in hexadecimal: id 255 would
    // be "x11:ff".
    const QString parent = QGuiApplication::platformName() == QLatin1String("xcb")
        ? QStringLiteral("x11:%1").arg(quint64(form_->winId()), 0, 16)
        : QString();
    QCOMPARE(portal_->parentWindows, QStringList(methods.size(), parent));
    // A pick that got its response has nothing left to close.
    QCOMPARE(portal_->closes, 0);
}

void TestScreenColor::keyWorksWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    for (const char* name : {"ScrollBarRED", "ScrollBarBLU", "BitBtnCopyHTML", "BitBtnOpenColorDialog", "Panel7"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestScreenColor::keyWorksWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    StartPortal({.color = PortalTriple(0, 1, 0)});
    Activate();
    // The row's name must be the object name of a widget in the form, as the pointer is used right
    // away.
    auto* widget = form_->findChild<QWidget*>(focus);
    widget->setFocus();
    // The key must not be sent before the focus has arrived, or the row would test another widget.
    QTRY_COMPARE(QApplication::focusWidget(), widget);

    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    QTRY_COMPARE(form_->Package().Color, TColor(0x00FF00));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#00FF00"));
    // The pick must hand the focus back to the widget that had it.
    QTRY_COMPARE(QApplication::focusWidget(), widget);
}

void TestScreenColor::menuItemStartsAPick()
{
    StartPortal({.color = PortalTriple(0, 0, 1)});
    Activate();
    // Alt+E opens the menu and S is the mnemonic in the item's text, so this goes the keyboard
    // user's way and not through the shortcut.
    QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(form_->MnuEdit->isVisible());
    QTest::keyClick(form_->MnuEdit, Qt::Key_S);
    QTRY_VERIFY(!form_->MnuEdit->isVisible());
    QTRY_COMPARE(form_->Package().Color, TColor(0xFF0000));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#0000FF"));
}

// A portal that never even replies to a call: each call gives up after its
// time limit, and the pick fails.
void TestScreenColor::portalThatNeverRepliesFails()
{
    // Short enough for the calls of one pick to run out one after the other within the five
    // seconds QTRY_VERIFY waits.
    SetPortalCallTimeout(std::chrono::milliseconds(300));
    StartPortal({.replies = false});
    const TColor before = form_->Package().Color;
    Activate();
    PressPickKey();
    QTRY_VERIFY(!form_->Picking());
    QCOMPARE(form_->StatusBar->PanelText(0), CannotPick());
    QCOMPARE(form_->Package().Color, before);
    // A PickColor call that timed out still leads to the screenshot, as response 2 does.
    QCOMPARE(portal_->methods, (QStringList{kPickColor, kScreenshot}));
    QVERIFY(desktop_->boxes.empty());
}

// The desktop cannot pick: its screenshot, shown by the program's own picker
// over the screen, gives the colour, and the file made for it goes.
void TestScreenColor::fallsBackToTheScreenshot_data()
{
    QTest::addColumn<PortalScript>("script");
    QTest::addColumn<QStringList>("methods");
    QTest::newRow("answer 2") << PortalScript{.response = 2} << QStringList{kPickColor, kScreenshot};
    QTest::newRow("no PickColor") << PortalScript{.version = 1} << QStringList{kScreenshot};
}

void TestScreenColor::fallsBackToTheScreenshot()
{
    QFETCH(PortalScript, script);
    QFETCH(QStringList, methods);
    script.screenshot = DesktopShot();
    script.screenshotFile = files_.filePath(QStringLiteral("shot.png"));
    StartPortal(script);
    Activate();
    PressPickKey();
    // The picker appears some time after the key, once the picture has come; keys sent before it
    // is ready could be lost.
    QTRY_VERIFY(ShownPicker() && ShownPicker()->Ready());
    TScreenPickerWindow* picker = ShownPicker();
    // The picker shows the part of the picture that belongs to its own screen, not the whole
    // desktop.
    QCOMPARE(picker->View().Area.size(), picker->screen()->geometry().size());
    // Both moves take the choice off its starting point, so a picker that ignored the keys' effect
    // would return another pixel's colour.
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Down, Qt::ShiftModifier);
    // Centre is relative to the screen, the picture to the desktop. On a screen at (800, 0),
    // centre (401, 310) means picture pixel (1201, 310), whose colour is red 177, green 54, blue
    // 65.
    const QPoint pixel = picker->screen()->geometry().topLeft() + picker->Centre(); // it goes with the pick
    QTest::keyClick(picker, Qt::Key_Return);
    QTRY_VERIFY(!form_->Picking());

    QCOMPARE(form_->Package().Color, FromQColor(QColor(ShotPixel(pixel.x(), pixel.y()))));
    QCOMPARE(portal_->methods, methods);
    QCOMPARE(portal_->screenshotOptions.size(), 1);
    QCOMPARE(portal_->screenshotOptions[0].value(QStringLiteral("interactive")), QVariant(false));
    // The file did not exist before the request, so the program takes it as made for the pick and
    // removes it.
    QVERIFY(!QFile::exists(script.screenshotFile));
}

// A file that was there before the request is the user's, though the back
// end wrote the picture into it: it stays.
void TestScreenColor::leavesAFileThatWasThere()
{
    const QString path = files_.filePath(QStringLiteral("out.png"));
    QFile before(path);
    // Written before the pick starts, which is what makes the file the user's.
    QVERIFY(before.open(QIODevice::WriteOnly) && before.write("mine") == 4);
    before.close();
    QTest::qWait(20); // a later birth time than the request's start, were it made anew
    StartPortal({.response = 2, .screenshot = DesktopShot(), .screenshotFile = path});
    Activate();
    PressPickKey();
    QTRY_VERIFY(ShownPicker() && ShownPicker()->Ready());
    // Escape ends the pick without a colour; the program still has to decide about the file, and
    // must leave it.
    QTest::keyClick(ShownPicker(), Qt::Key_Escape);
    QTRY_VERIFY(!form_->Picking());
    QVERIFY(QFile::exists(path));
    QCOMPARE(form_->StatusBar->PanelText(0), QString()); // a cancel
}

void TestScreenColor::screenshotRefusedIsACancel()
{
    // PickColor fails with 2, then the screenshot request answers 1. That counts as the user's
    // refusal, so no failure text appears, unlike the response2 row above.
    StartPortal({.response = 2, .screenshotResponse = 1});
    const WindowState before = Shown();
    Activate();
    PressPickKey();
    QTRY_VERIFY(!form_->Picking());
    QCOMPARE(portal_->methods, (QStringList{kPickColor, kScreenshot}));
    QVERIFY(Shown() == before);
}

// wlroots' picker answers 2 for Escape too: soon after an Escape that is the
// user's cancel, and no screenshot follows.
void TestScreenColor::answer2SoonAfterEscapeIsACancel()
{
    // The held answer leaves room for the Escape in between. The script also has a picture ready,
    // so a wrong step on to the screenshot would open the picker and keep the pick from ending.
    StartPortal({.response = 2,
                 .held = true,
                 .screenshot = DesktopShot(),
                 .screenshotFile = files_.filePath(QStringLiteral("escape.png"))});
    const WindowState before = Shown();
    Activate();
    PressPickKey();
    // Escape must come after the request has reached the portal, as it would with the desktop's
    // picker on show.
    QTRY_COMPARE(portal_->methods, QStringList{kPickColor});
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    portal_->Answer();
    QTRY_VERIFY(!form_->Picking());
    // PickColor alone was called: the 2 was taken as a cancel and not as a failure.
    QCOMPARE(portal_->methods, QStringList{kPickColor});
    QVERIFY(Shown() == before);
}

// Only the portal answers its requests: a Response from another program on
// the bus, though it comes first, is not taken.
void TestScreenColor::answerFromAnotherConnectionIsIgnored()
{
    StartPortal({.color = PortalTriple(0, 0, 1), .impostorFirst = true});
    Activate();
    PressPickKey();
    QTRY_VERIFY(!form_->Picking());
    // Blue is the colour in the script, so the pick waited for the portal's own response.
    QCOMPARE(form_->Package().Color, TColor(0xFF0000));
}

void TestScreenColor::portalBackEnd_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QStringList>("portals"); // name=UseIn, each offering Screenshot
    QTest::addColumn<bool>("wlr");
    // Each entry becomes a file: "kde=KDE" is written as kde.portal with UseIn=KDE.
    const QStringList installed{QStringLiteral("gnome=gnome"), QStringLiteral("kde=KDE"),
                                QStringLiteral("wlr=wlroots;sway;Wayfire;river;phosh;Hyprland;")};
    QTest::newRow("sway") << "sway" << installed << true;
    QTest::newRow("river, any case") << "RIVER" << installed << true;
    QTest::newRow("GNOME") << "GNOME" << installed << false;
    QTest::newRow("KDE") << "KDE" << installed << false;
    // XDG_CURRENT_DESKTOP is a list split at colons; no file serves ubuntu, so the second name
    // decides.
    QTest::newRow("two names, the second matches") << "ubuntu:sway" << installed << true;
    QTest::newRow("no desktop") << "" << installed << false;
    // hyprland.portal sorts before wlr.portal and also names sway, so it is chosen and wlr is not
    // the back end.
    QTest::newRow("an earlier file serves sway")
        << "sway" << QStringList{QStringLiteral("hyprland=sway"), installed[2]} << false;
    QTest::newRow("wlr not installed") << "sway" << QStringList{installed[0]} << false;
}

void TestScreenColor::portalBackEnd()
{
    QFETCH(QString, desktop);
    QFETCH(QStringList, portals);
    QFETCH(bool, wlr);
    QTemporaryDir dir;
    for (const QString& portal : portals) {
        // Section 0 is the text before the "=", and the section from 1 on below is the rest. The
        // file closes at the end of each turn, so its text is on disk before the lookup reads it.
        QFile file(dir.filePath(portal.section(QLatin1Char('='), 0, 0) + QStringLiteral(".portal")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[portal]\nDBusName=org.freedesktop.impl.portal.desktop.x\n"
                   "Interfaces=org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.ScreenCast;\nUseIn=" +
                   portal.section(QLatin1Char('='), 1).toUtf8() + "\n");
    }
    const QByteArray oldDir = qgetenv("XDG_DESKTOP_PORTAL_DIR");
    const QByteArray oldDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_DESKTOP_PORTAL_DIR", dir.path().toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
    const bool found = PortalBackEndIsWlr();
    // Put back before the comparison, because a failed QCOMPARE returns from the function at once
    // and would leave the changed values to later tests.
    qputenv("XDG_DESKTOP_PORTAL_DIR", oldDir);
    qputenv("XDG_CURRENT_DESKTOP", oldDesktop);
    QCOMPARE(found, wlr);
}

// The portal takes its time; meanwhile the window repaints, its controls
// answer, and then the colour arrives.
void TestScreenColor::windowAnswersWhileThePortalWaits()
{
    StartPortal({.color = PortalTriple(1, 1, 0), .held = true});
    Activate();
    PressPickKey();
    // Once the token has arrived the request is pending, and what follows happens during the wait.
    QTRY_COMPARE(portal_->tokens.size(), 1);

    QTest::mouseClick(form_->Swatches[0], Qt::LeftButton);
    const TColor swatch = form_->Swatches[0]->Color();
    QCOMPARE(form_->Package().Color, swatch);
    QTest::mouseClick(form_->BitBtnCopyHTML, Qt::LeftButton);
    QCOMPARE(desktop_->clipboard, QString::fromStdString(form_->Package().GetHTMLCode()));
    // grab() renders the window anew, and the point is mapped from the panel to the form because
    // the picture covers the whole form. This shows that the new colour is painted, not just
    // stored.
    QCOMPARE(form_->grab().toImage().pixelColor(form_->MainPanel->mapTo(form_.get(), QPoint(40, 40))),
             QColor(int(swatch & 0xFF), int((swatch >> 8) & 0xFF), int((swatch >> 16) & 0xFF)));
    // No response has been sent yet, so the steps above did not depend on one.
    QCOMPARE(portal_->responses, 0);
    QVERIFY(form_->Picking());

    portal_->Answer();
    // Red and green at full give 0x00FFFF in TColor's order and #FFFF00 in HTML's. The late answer
    // replaces the swatch's colour.
    QTRY_COMPARE(form_->Package().Color, TColor(0x00FFFF));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#FFFF00"));
}

void TestScreenColor::secondCommandWhilePendingDoesNothing()
{
    StartPortal({.color = PortalTriple(0, 0, 1), .held = true});
    Activate();
    PressPickKey();
    QTRY_COMPARE(portal_->tokens.size(), 1);
    // Tries both ways in, the key and the menu's action; neither may start a second request.
    PressPickKey();
    form_->MnuScreenColor->trigger();
    portal_->Answer();
    QTRY_VERIFY(!form_->Picking());
    QCOMPARE(portal_->tokens.size(), 1);
    QCOMPARE(form_->Package().Color, TColor(0xFF0000));

    // Once it has ended, the command works again. The program's calls reach
    // the portal in the order it made them: a call made while the first pick
    // was pending would have come before this one.
    PressPickKey();
    QTRY_COMPARE(portal_->tokens.size(), 2);
    portal_->Answer();
    QTRY_VERIFY(!form_->Picking());
    // Two tokens for two picks: the extra commands during the first one sent nothing.
    QCOMPARE(portal_->tokens.size(), 2);
}

// The window goes away while the portal still shows its picker: the request
// is closed, and the answer, when it comes, reaches nobody.
void TestScreenColor::windowClosedWhilePendingIsSafe()
{
    StartPortal({.color = PortalTriple(0, 0, 1), .held = true});
    Activate();
    PressPickKey();
    QTRY_COMPARE(portal_->tokens.size(), 1);
    // Ends the window in the middle of the pick; form_ must not be used from here on.
    fixture_.Stop();
    // Waits for the close before answering, so the response surely comes after the window has
    // gone.
    QTRY_COMPARE(portal_->closes, 1);
    portal_->Answer();
    QTRY_COMPARE(portal_->responses, 1);
    // There is no result to wait for. The event loop just runs long enough for a response
    // delivered to a destroyed receiver to show itself.
    QTest::qWait(100); // the response travels to nobody
}

void TestScreenColor::portalColourRounding_data()
{
    // The rows sit on both sides of the rounding borders and just outside 0 to 1: 0.49 / 255 must
    // give 0 and 0.51 / 255 must give 1, while -0.001 and 1.001 are refused rather than clamped.
    QTest::addColumn<double>("channel");
    QTest::addColumn<int>("value"); // -1: no colour
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    const struct { const char* name; double channel; int value; } rows[] = {
        {"zero", 0.0, 0},           {"one", 1.0, 255},
        {"belowFirstHalf", 0.49 / 255, 0},  {"aboveFirstHalf", 0.51 / 255, 1},
        {"belowLastHalf", 254.49 / 255, 254}, {"aboveLastHalf", 254.51 / 255, 255},
        {"exactHalf", 0.5, 128},    {"eachStep", 200.0 / 255, 200},
        {"negative", -0.001, -1},   {"aboveOne", 1.001, -1},
        {"notANumber", nan, -1},    {"infinite", inf, -1},
    };
    // clang-format on
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.channel << row.value;
}

void TestScreenColor::portalColourRounding()
{
    QFETCH(double, channel);
    QFETCH(int, value);
    // One value goes into all three channels, so each is put through the same rounding and range
    // check.
    const std::optional<TColor> color = ColorFromPortal(channel, channel, channel);
    // A row with -1 expects no colour, and the check below is then skipped.
    QCOMPARE(color.has_value(), value >= 0);
    if (color)
        QCOMPARE(*color, TColor(value) * 0x010101u);
}

QTEST_MAIN(TestScreenColor)
#include "tst_screencolor.moc"
