// Taking a colour off the screen in a Wayland session: the Edit menu's
// command and its key, through a stand-in desktop portal on the test's
// private session bus (the test runs under dbus-run-session).

#include "MainFormFixture.h"
#include "StandInPortal.h"
#include "WindowState.h"

#include "gui/MainUnit.h"
#include "toolkit/picker/ScreenPicker.h"
#include "toolkit/picker/wayland/PortalColorPick.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace tintara;

namespace {

constexpr const char* kCannotPick = "画面の色を取得できません";

enum class Ending { Taken, Cancelled, Failed };

} // namespace

Q_DECLARE_METATYPE(PortalScript)
Q_DECLARE_METATYPE(Ending)

class TestScreenColor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editMenuHasTheCommandAfterPaste();
    void pickThroughThePortal_data();
    void pickThroughThePortal();
    void keyWorksWhereverTheFocusIs_data();
    void keyWorksWhereverTheFocusIs();
    void menuItemStartsAPick();
    void portalThatNeverAnswersIsClosed();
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
    std::unique_ptr<StandInPortal> portal_;
};

void TestScreenColor::initTestCase()
{
    // A Wayland session as the program sees it; Qt itself stays offscreen.
    qputenv("WAYLAND_DISPLAY", "tintara-test-no-such-socket");
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    QVERIFY(InWaylandSession());
}

void TestScreenColor::init()
{
    QVERIFY(fixture_.Start());
}

void TestScreenColor::cleanup()
{
    fixture_.Stop();
    portal_.reset();
    SetPortalPickTimeout(kPortalPickTimeout);
}

void TestScreenColor::Activate()
{
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestScreenColor::PressPickKey()
{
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
    QVERIFY(portal_->Serve());
}

void TestScreenColor::editMenuHasTheCommandAfterPaste()
{
    const QList<QAction*> items = form_->MnuEdit->actions();
    const qsizetype paste = items.indexOf(form_->MnuPaste);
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
    QTest::addColumn<bool>("serve");
    QTest::addColumn<PortalScript>("script");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<uint>("taken");

    const auto served = [](PortalScript script) { return script; };
    // clang-format off
    QTest::newRow("taken")           << true  << served({.color = PortalTriple(0.2, 0.4, 0.6)})           << Ending::Taken     << 0x996633u;
    QTest::newRow("black")           << true  << served({.color = PortalTriple(0, 0, 0)})                 << Ending::Taken     << 0x000000u;
    QTest::newRow("white")           << true  << served({.color = PortalTriple(1, 1, 1)})                 << Ending::Taken     << 0xFFFFFFu;
    QTest::newRow("justBelowHalves") << true  << served({.color = PortalTriple(0.4999/255, 127.4999/255, 254.4999/255)})
                                                                                                          << Ending::Taken     << 0xFE7F00u;
    QTest::newRow("justAboveHalves") << true  << served({.color = PortalTriple(0.5001/255, 127.5001/255, 254.5001/255)})
                                                                                                          << Ending::Taken     << 0xFF8001u;
    QTest::newRow("exactHalfUp")     << true  << served({.color = PortalTriple(0.5, 0.5, 0.5)})           << Ending::Taken     << 0x808080u;
    QTest::newRow("newerVersion")    << true  << served({.version = 4, .color = PortalTriple(0, 0, 1)})   << Ending::Taken     << 0xFF0000u;
    QTest::newRow("otherHandle")     << true  << served({.color = PortalTriple(1, 0, 0), .otherHandle = true})
                                                                                                          << Ending::Taken     << 0x0000FFu;
    QTest::newRow("cancel")          << true  << served({.response = 1})                                  << Ending::Cancelled << 0u;
    QTest::newRow("cancelWithColor") << true  << served({.response = 1, .color = PortalTriple(1, 0, 0)})  << Ending::Cancelled << 0u;
    QTest::newRow("response2")       << true  << served({.response = 2, .color = PortalTriple(1, 0, 0)})  << Ending::Failed    << 0u;
    QTest::newRow("version1")        << true  << served({.version = 1, .color = PortalTriple(1, 0, 0)})   << Ending::Failed    << 0u;
    QTest::newRow("noService")       << false << served({})                                               << Ending::Failed    << 0u;
    QTest::newRow("noColor")         << true  << served({})                                               << Ending::Failed    << 0u;
    QTest::newRow("colorAsText")     << true  << served({.color = QStringLiteral("#336699")})              << Ending::Failed    << 0u;
    QTest::newRow("colorAsDouble")   << true  << served({.color = 0.5})                                   << Ending::Failed    << 0u;
    QTest::newRow("colorOutOfRange") << true  << served({.color = PortalTriple(1.5, 0, 0)})               << Ending::Failed    << 0u;
    QTest::newRow("colorNotANumber") << true  << served({.color = PortalTriple(std::nan(""), 0, 0)})      << Ending::Failed    << 0u;
    // clang-format on
    QDBusArgument integers;
    integers.beginStructure();
    integers << 255 << 0 << 0;
    integers.endStructure();
    QTest::newRow("colorAsIntegers") << true << served({.color = QVariant::fromValue(integers)}) << Ending::Failed
                                     << 0u;
}

void TestScreenColor::pickThroughThePortal()
{
    QFETCH(bool, serve);
    QFETCH(PortalScript, script);
    QFETCH(Ending, ending);
    QFETCH(uint, taken);

    if (serve)
        StartPortal(script);
    // A colour and a copy first, so there is something that must stay.
    QTest::mouseClick(form_->Swatches[12], Qt::LeftButton);
    QTest::mouseClick(form_->BitBtnCopyVB, Qt::LeftButton);
    form_->StatusBar->SetPanelText(1, QStringLiteral("earlier"));
    const WindowState before = Shown();
    Activate();

    PressPickKey();
    QVERIFY(form_->Picking());
    QTRY_VERIFY(!form_->Picking());

    const WindowState shown = Shown();
    switch (ending) {
    case Ending::Taken:
        QCOMPARE(form_->Package().Color, TColor(taken));
        QCOMPARE(form_->MainPanel->Color(), TColor(taken));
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
        WindowState expected = before;
        expected.status0 = QString::fromUtf8(kCannotPick);
        QVERIFY(shown.status1 != QStringLiteral("earlier") && !shown.status1.isEmpty());
        expected.status1 = shown.status1;
        QVERIFY(shown == expected);
        break;
    }
    }
    QVERIFY(desktop_->boxes.empty());
    if (serve && script.version >= 2) {
        // One call, with a fresh token, naming the window where Qt runs on
        // X11 (run by hand under Xvfb with QT_QPA_PLATFORM=xcb); offscreen it
        // has no handle the portal could use.
        QCOMPARE(portal_->tokens.size(), 1);
        QVERIFY(!portal_->tokens[0].isEmpty());
        const QString parent = QGuiApplication::platformName() == QLatin1String("xcb")
            ? QStringLiteral("x11:%1").arg(quint64(form_->winId()), 0, 16)
            : QString();
        QCOMPARE(portal_->parentWindows, QStringList{parent});
        QCOMPARE(portal_->closes, 0);
    } else if (serve) {
        QVERIFY(portal_->tokens.isEmpty()); // an older portal is not asked
    }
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
    auto* widget = form_->findChild<QWidget*>(focus);
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);

    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    QTRY_COMPARE(form_->Package().Color, TColor(0x00FF00));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#00FF00"));
    QCOMPARE(QApplication::focusWidget(), widget);
}

void TestScreenColor::menuItemStartsAPick()
{
    StartPortal({.color = PortalTriple(0, 0, 1)});
    Activate();
    QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(form_->MnuEdit->isVisible());
    QTest::keyClick(form_->MnuEdit, Qt::Key_S);
    QTRY_VERIFY(!form_->MnuEdit->isVisible());
    QTRY_COMPARE(form_->Package().Color, TColor(0xFF0000));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#0000FF"));
}

// No answer in time: the pick fails and the portal's request is closed.
void TestScreenColor::portalThatNeverAnswersIsClosed()
{
    SetPortalPickTimeout(std::chrono::milliseconds(300));
    StartPortal({.answers = false});
    const TColor before = form_->Package().Color;
    Activate();
    PressPickKey();
    QTRY_VERIFY(!form_->Picking());
    QCOMPARE(form_->StatusBar->PanelText(0), QString::fromUtf8(kCannotPick));
    QCOMPARE(form_->Package().Color, before);
    QTRY_COMPARE(portal_->closes, 1);
    QVERIFY(desktop_->boxes.empty());
}

// The portal takes its time; meanwhile the window repaints, its controls
// answer, and then the colour arrives.
void TestScreenColor::windowAnswersWhileThePortalWaits()
{
    StartPortal({.color = PortalTriple(1, 1, 0), .held = true});
    Activate();
    PressPickKey();
    QTRY_COMPARE(portal_->tokens.size(), 1);

    QTest::mouseClick(form_->Swatches[0], Qt::LeftButton);
    const TColor swatch = form_->Swatches[0]->Color();
    QCOMPARE(form_->Package().Color, swatch);
    QTest::mouseClick(form_->BitBtnCopyHTML, Qt::LeftButton);
    QCOMPARE(desktop_->clipboard, QString::fromStdString(form_->Package().GetHTMLCode()));
    QCOMPARE(form_->grab().toImage().pixelColor(form_->MainPanel->mapTo(form_.get(), QPoint(40, 40))),
             QColor(int(swatch & 0xFF), int((swatch >> 8) & 0xFF), int((swatch >> 16) & 0xFF)));
    QCOMPARE(portal_->responses, 0);
    QVERIFY(form_->Picking());

    portal_->Answer();
    QTRY_COMPARE(form_->Package().Color, TColor(0x00FFFF));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#FFFF00"));
}

void TestScreenColor::secondCommandWhilePendingDoesNothing()
{
    StartPortal({.color = PortalTriple(0, 0, 1), .held = true});
    Activate();
    PressPickKey();
    QTRY_COMPARE(portal_->tokens.size(), 1);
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
    fixture_.Stop();
    QTRY_COMPARE(portal_->closes, 1);
    portal_->Answer();
    QCOMPARE(portal_->responses, 1);
    QTest::qWait(100); // the response travels to nobody
}

void TestScreenColor::portalColourRounding_data()
{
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
    const std::optional<TColor> color = ColorFromPortal(channel, channel, channel);
    QCOMPARE(color.has_value(), value >= 0);
    if (color)
        QCOMPARE(*color, TColor(value) * 0x010101u);
}

QTEST_MAIN(TestScreenColor)
#include "tst_screencolor.moc"
