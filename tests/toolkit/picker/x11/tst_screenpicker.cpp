// The X11 screen picker on a real X server (Xvfb). The test is a second X
// client: it paints the root window with a pattern where every device pixel
// has its own colour, moves the pointer and presses keys through XTest (the
// server's own input path, as a mouse and keyboard would), reads back what
// the screen shows, and tries the grabs another program would try. Runs at
// several QT_SCALE_FACTOR values; everything here is in device pixels. Some
// functions need two X screens (Xvfb -screen 0 -screen 1) or two monitors
// on one X screen (run_on_monitors.sh) and skip elsewhere.

#include "toolkit/core/Colors.h"
#include "toolkit/picker/cover/Loupe.h"
#include "toolkit/picker/cover/ScreenPickerWindow.h"
#include "toolkit/picker/x11/X11Picker.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "XClient.h"

using namespace tintara;

namespace {

// Each pixel's own colour: the low bits of x in red, of y in green, the high
// bits of both in blue (unique up to 4096 x 4096).
QRgb PatternAt(int x, int y)
{
    return qRgb(x & 0xFF, y & 0xFF, (((x >> 8) & 0xF) << 4) | ((y >> 8) & 0xF));
}

TColor PatternColor(QPoint at)
{
    return FromQColor(QColor(PatternAt(at.x(), at.y())));
}

// Another pattern, for a second X screen: every pixel differs from the first.
QRgb OtherPatternAt(int x, int y)
{
    return PatternAt(x, y) ^ 0xFFFFFF;
}

constexpr int kHalf = kLoupePixels / 2;

// Off every screen the loupe hatches its cell: black and white both there.
bool Hatched(XClient& x, QRect cell)
{
    bool black = false;
    bool white = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x0 = cell.left(); x0 <= cell.right(); ++x0) {
            const QRgb pixel = x.ScreenPixel(QPoint(x0, y));
            black = black || pixel == qRgb(0, 0, 0);
            white = white || pixel == qRgb(255, 255, 255);
        }
    }
    return black && white;
}

// One pick: what it told, and how often.
struct Pick {
    int calls = 0;
    TPickResult result;

    void Start()
    {
        StartX11ScreenPicker([this](const TPickResult& told) {
            ++calls;
            result = told;
        });
    }
};

TScreenPickerWindow* ShownPicker()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<TScreenPickerWindow*>(widget);
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}

bool AnyPickerWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<TScreenPickerWindow*>(widget))
            return true;
    return false;
}

// What the user does before ending the pick.
enum class Action { Nothing, Left, Right, Up, Down, ShiftLeft, ShiftRight, ShiftUp, ShiftDown };

void Do(XClient& x, Action action)
{
    switch (action) {
    case Action::Nothing: break;
    case Action::Left: x.Press(XClient::Left); break;
    case Action::Right: x.Press(XClient::Right); break;
    case Action::Up: x.Press(XClient::Up); break;
    case Action::Down: x.Press(XClient::Down); break;
    case Action::ShiftLeft: x.Press(XClient::Left, true); break;
    case Action::ShiftRight: x.Press(XClient::Right, true); break;
    case Action::ShiftUp: x.Press(XClient::Up, true); break;
    case Action::ShiftDown: x.Press(XClient::Down, true); break;
    }
}

enum class Ending { Enter, KeypadEnter, Space, Click, Escape, RightClick };

void End(XClient& x, Ending ending)
{
    switch (ending) {
    case Ending::Enter: x.Press(XClient::Return); break;
    case Ending::KeypadEnter: x.Press(XClient::KeypadEnter); break;
    case Ending::Space: x.Press(XClient::Space); break;
    case Ending::Click: x.Click(1); break;
    case Ending::Escape: x.Press(XClient::Escape); break;
    case Ending::RightClick: x.Click(3); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Ending)

class ScreenPickerTest : public QObject {
    Q_OBJECT

private:
    XClient x_;
    QSize screen_;

    // Starts a pick with the pointer on `at` and waits until it holds the
    // keyboard and pointer and its loupe shows that pixel.
    TScreenPickerWindow* StartAt(Pick& pick, QPoint at)
    {
        x_.MovePointer(at);
        pick.Start();
        if (pick.calls != 0)
            return nullptr; // told before it returned
        return WindowAt(at);
    }

    // The picker's window whose loupe shows the root pixel `at` once the
    // pick holds the devices.
    static TScreenPickerWindow* WindowAt(QPoint at)
    {
        if (!QTest::qWaitFor([] { return ShownPicker() && ShownPicker()->Ready(); }, 5000))
            return nullptr;
        TScreenPickerWindow* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* window = dynamic_cast<TScreenPickerWindow*>(widget))
                        if (window->Loupe() && window->View().Area.topLeft() + window->Centre() == at)
                            found = window;
                return found != nullptr;
            },
            5000);
        return found;
    }

    // The first magnified cell of the loupe, as the server shows it, that is
    // not its screen pixel (or, off every screen, not hatched); none when
    // every cell is.
    QString LoupeMismatch(TScreenPickerWindow* window, QPoint at)
    {
        const TLoupeLayout loupe = *window->Loupe();
        const QPoint origin = window->View().Area.topLeft(); // the window on the root
        const QRect root(QPoint(0, 0), screen_);
        for (int dy = -kHalf; dy <= kHalf; ++dy) {
            for (int dx = -kHalf; dx <= kHalf; ++dx) {
                const QRect cell = LoupeCell(loupe, dx, dy).translated(origin);
                const QPoint pixel = at + QPoint(dx, dy);
                const bool shown = root.contains(pixel)
                    ? x_.ScreenPixel(cell.center()) == PatternAt(pixel.x(), pixel.y())
                    : Hatched(x_, cell);
                if (!shown)
                    return QStringLiteral("cell %1,%2").arg(dx).arg(dy);
            }
        }
        return {};
    }

    // Each magnified cell of the loupe shows its screen pixel, in place; a
    // cell off every screen is hatched. Checked until the loupe's paint has
    // reached the server.
    void VerifyLoupe(TScreenPickerWindow* window, QPoint at)
    {
        QVERIFY(window->Loupe());
        QString mismatch;
        (void)QTest::qWaitFor([&] { return (mismatch = LoupeMismatch(window, at)).isEmpty(); }, 5000);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A pick with the pointer on `pointer`: its loupe as VerifyLoupe wants
    // it, then Escape ends the pick.
    void VerifyLoupeAt(QPoint pointer)
    {
        Pick pick;
        TScreenPickerWindow* window = StartAt(pick, pointer);
        QVERIFY(window);
        VerifyLoupe(window, pointer);
        x_.Press(XClient::Escape);
        VerifyEnded(pick);
    }

    static bool MonitorsSideBySide()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        return screens.size() == 2 && screens[0]->virtualSiblings().size() == 2;
    }

    // The pick told once, and the server's keyboard and pointer are free for
    // the next program.
    void VerifyEnded(const Pick& pick)
    {
        QTRY_COMPARE(pick.calls, 1);
        QVERIFY(x_.CanGrabPointer());
        QVERIFY(x_.CanGrabKeyboard());
        QTRY_VERIFY(!AnyPickerWindow());
        QTest::qWait(50);
        QCOMPARE(pick.calls, 1);
    }

private slots:
    // A test that failed half-way leaves no pick behind for the next.
    void cleanup()
    {
        if (ShownPicker())
            x_.Press(XClient::Escape);
        x_.ReleasePointer();
        QTRY_VERIFY(!AnyPickerWindow());
    }

    void initTestCase()
    {
        QVERIFY2(x_.Open(), "no X display");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        screen_ = x_.ScreenSize();
        x_.PaintRoot(PatternAt);
        QCOMPARE(x_.ScreenPixel(QPoint(601, 403)), PatternAt(601, 403));
        qInfo("screen %dx%d device pixels, %g device pixels per logical one", screen_.width(), screen_.height(),
              QGuiApplication::primaryScreen()->devicePixelRatio());
    }

    void takesTheDevicePixel_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QPoint>("taken");

        QTest::newRow("odd pixel, Enter") << QPoint(601, 403) << Action::Nothing << Ending::Enter << QPoint(601, 403);
        QTest::newRow("odd pixel, click") << QPoint(333, 211) << Action::Nothing << Ending::Click << QPoint(333, 211);
        QTest::newRow("Right to the next") << QPoint(601, 403) << Action::Right << Ending::Enter << QPoint(602, 403);
        QTest::newRow("Left to the next") << QPoint(602, 404) << Action::Left << Ending::Space << QPoint(601, 404);
        QTest::newRow("Down to the next")
            << QPoint(601, 403) << Action::Down << Ending::KeypadEnter << QPoint(601, 404);
        QTest::newRow("Up to the next, click") << QPoint(601, 403) << Action::Up << Ending::Click << QPoint(601, 402);
        QTest::newRow("Shift+Right ten") << QPoint(601, 403) << Action::ShiftRight << Ending::Enter << QPoint(611, 403);
        QTest::newRow("Shift+Up ten") << QPoint(601, 403) << Action::ShiftUp << Ending::Enter << QPoint(601, 393);
        QTest::newRow("Left stops at the edge") << QPoint(0, 5) << Action::Left << Ending::Enter << QPoint(0, 5);
        QTest::newRow("Shift+Down stops at the edge")
            << QPoint(7, 762) << Action::ShiftDown << Ending::Enter << QPoint(7, 767);
        QTest::newRow("Right stops at the right edge")
            << QPoint(1023, 300) << Action::Right << Ending::Enter << QPoint(1023, 300);
        QTest::newRow("Down stops at the bottom edge")
            << QPoint(200, 767) << Action::Down << Ending::Enter << QPoint(200, 767);
        QTest::newRow("bottom-right pixel, click")
            << QPoint(1023, 767) << Action::Nothing << Ending::Click << QPoint(1023, 767);
        QTest::newRow("Left onto the right edge")
            << QPoint(1023, 100) << Action::Left << Ending::Enter << QPoint(1022, 100);
    }
    void takesTheDevicePixel()
    {
        QFETCH(QPoint, pointer);
        QFETCH(Action, action);
        QFETCH(Ending, ending);
        QFETCH(QPoint, taken);
        QCOMPARE(screen_, QSize(1024, 768)); // the edge rows assume it

        Pick pick;
        TScreenPickerWindow* window = StartAt(pick, pointer);
        QVERIFY(window);
        Do(x_, action);
        QTRY_COMPARE(window->Centre(), taken);
        QCOMPARE(x_.Pointer(), taken); // the pointer went along
        End(x_, ending);
        VerifyEnded(pick);
        QCOMPARE(pick.result.Outcome, TPickOutcome::Taken);
        QCOMPARE(pick.result.Color, PatternColor(taken));
    }

    void cancels_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("Escape") << Ending::Escape;
        QTest::newRow("right click") << Ending::RightClick;
    }
    void cancels()
    {
        QFETCH(Ending, ending);
        Pick pick;
        QVERIFY(StartAt(pick, QPoint(511, 301)));
        End(x_, ending);
        VerifyEnded(pick);
        QCOMPARE(pick.result.Outcome, TPickOutcome::Cancelled);
    }

    // While it runs, no other program gets the keyboard or pointer, and the
    // screen shows the picture 1:1 in device pixels away from the loupe.
    void holdsInputAndShowsTheScreen()
    {
        Pick pick;
        TScreenPickerWindow* window = StartAt(pick, QPoint(101, 101));
        QVERIFY(window);
        QVERIFY(!x_.CanGrabPointer());
        QVERIFY(!x_.CanGrabKeyboard());
        QCOMPARE(window->cursor().shape(), Qt::CrossCursor);
        QVERIFY(window->Loupe());
        for (const QPoint at : {QPoint(600, 400), QPoint(601, 401), QPoint(1023, 767), QPoint(5, 700)})
            QCOMPARE(x_.ScreenPixel(at), PatternAt(at.x(), at.y()));
        x_.Press(XClient::Escape);
        VerifyEnded(pick);
    }

    // What the user aims with: the magnified cells are the screen's pixels,
    // each where it belongs, also at the edges.
    void loupeCellsShowTheScreen_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::newRow("middle") << QPoint(511, 383);
        QTest::newRow("odd pixel") << QPoint(601, 403);
        QTest::newRow("right edge") << QPoint(1023, 400);
        QTest::newRow("bottom edge") << QPoint(300, 767);
        QTest::newRow("top-left corner") << QPoint(0, 0);
    }
    void loupeCellsShowTheScreen()
    {
        QFETCH(QPoint, pointer);
        VerifyLoupeAt(pointer);
    }

    // Another program that holds the pointer for a moment (a menu closing)
    // delays the pick, which then goes on.
    void takenAfterABriefHold()
    {
        x_.MovePointer(QPoint(123, 321));
        QVERIFY(x_.HoldPointer());
        Pick pick;
        pick.Start();
        // Let go once the pick has met the hold: its window is on the screen,
        // where it tried to take the devices at once, and it has not got them.
        QVERIFY(QTest::qWaitFor(
            [] { return ShownPicker() && ShownPicker()->windowHandle()->isExposed() && !ShownPicker()->Ready(); },
            5000));
        x_.ReleasePointer();
        TScreenPickerWindow* window = WindowAt(QPoint(123, 321));
        QVERIFY(window);
        x_.Press(XClient::Return);
        VerifyEnded(pick);
        QCOMPARE(pick.result.Outcome, TPickOutcome::Taken);
        QCOMPARE(pick.result.Color, PatternColor(QPoint(123, 321)));
    }

    // Two X screens: each picker window shows its own screen's root, and the
    // pixel taken on the second is the second's.
    void secondXScreenIsReadFromItsOwnRoot()
    {
        if (x_.Screens() < 2 || QGuiApplication::screens().size() < 2)
            QSKIP("needs two X screens");
        x_.PaintRoot(OtherPatternAt, 1);
        const QPoint at(301, 203);
        x_.MovePointer(at, 1);
        Pick pick;
        pick.Start();
        QVERIFY(QTest::qWaitFor([] { return ShownPicker() && ShownPicker()->Ready(); }, 5000));
        TScreenPickerWindow* second = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<TScreenPickerWindow*>(widget);
                window && window->screen() != QGuiApplication::primaryScreen())
                second = window;
        QVERIFY(second);
        QTRY_COMPARE(second->Centre(), at);
        QCOMPARE(QColor(second->CentrePixel()), QColor(OtherPatternAt(at.x(), at.y())));
        QCOMPARE(x_.ScreenPixel(QPoint(600, 400), 0), PatternAt(600, 400)); // the first shows its own
        x_.Press(XClient::Return);
        VerifyEnded(pick);
        QCOMPARE(pick.result.Outcome, TPickOutcome::Taken);
        QCOMPARE(pick.result.Color, FromQColor(QColor(OtherPatternAt(at.x(), at.y()))));
    }

    // Two monitors side by side on one X screen (512 pixels each): the
    // second's window starts at x 512 of the root, and a pixel there is taken
    // by its place on the root.
    void monitorAwayFromTheOrigin()
    {
        if (!MonitorsSideBySide())
            QSKIP("needs two monitors on one X screen");
        Pick pick;
        const QPoint at(700, 300);
        TScreenPickerWindow* window = StartAt(pick, at);
        QVERIFY(window);
        QCOMPARE(window->View().Area.topLeft(), QPoint(512, 0));
        QCOMPARE(window->Centre(), QPoint(188, 300));
        x_.Press(XClient::Right);
        QTRY_COMPARE(window->Centre(), QPoint(189, 300));
        QCOMPARE(x_.Pointer(), QPoint(701, 300));
        x_.Press(XClient::Return);
        VerifyEnded(pick);
        QCOMPARE(pick.result.Color, PatternColor(QPoint(701, 300)));
    }

    // At the seam the loupe shows the neighbour's pixels, which are on the
    // same X screen; only what lies off both is hatched.
    void loupeAtASeam_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::newRow("left of the seam") << QPoint(510, 300);
        QTest::newRow("right of the seam") << QPoint(513, 300);
        QTest::newRow("seam at the top") << QPoint(511, 0);
    }
    void loupeAtASeam()
    {
        QFETCH(QPoint, pointer);
        if (!MonitorsSideBySide())
            QSKIP("needs two monitors on one X screen");
        VerifyLoupeAt(pointer);
    }

    void loupeIsWholeAtTheCorners_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("top right") << QPoint(1023, 0);
        QTest::newRow("bottom left") << QPoint(0, 767);
        QTest::newRow("bottom right") << QPoint(1023, 767);
        QTest::newRow("middle") << QPoint(511, 383);
    }
    void loupeIsWholeAtTheCorners()
    {
        QFETCH(QPoint, pointer);
        Pick pick;
        TScreenPickerWindow* window = StartAt(pick, pointer);
        QVERIFY(window);
        QVERIFY(window->Loupe());
        const QRect frame = window->Loupe()->Frame;
        const int ring = window->Loupe()->Ring;
        QVERIFY2(QRect(QPoint(0, 0), screen_).contains(frame),
                 qPrintable(QStringLiteral("loupe at %1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        QVERIFY(!frame.contains(pointer)); // beside the pointer, not over it
        QVERIFY(frame.width() >= 11 * 5 && frame.height() >= 11 * 5);
        // What the server shows: the black outer ring at all four corners
        // of the loupe, the white one inside it.
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        QTRY_COMPARE(x_.ScreenPixel(frame.topLeft()), black);
        QCOMPARE(x_.ScreenPixel(frame.topRight()), black);
        QCOMPARE(x_.ScreenPixel(frame.bottomLeft()), black);
        QCOMPARE(x_.ScreenPixel(frame.bottomRight()), black);
        QCOMPARE(x_.ScreenPixel(frame.topLeft() + QPoint(ring, ring)), white);
        QCOMPARE(x_.ScreenPixel(frame.bottomRight() - QPoint(ring, ring)), white);
        x_.Press(XClient::Escape);
        VerifyEnded(pick);
    }

    // The placement alone, at every scale and at the edges of a small screen.
    void loupeFitsEverywhere_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("screen");
        const QList<std::pair<const char*, qreal>> ratios{{"1", 1.0}, {"1.25", 1.25}, {"1.5", 1.5}, {"2", 2.0}};
        for (const auto& [name, ratio] : ratios) {
            QTest::addRow("scale %s, 1024x768", name) << ratio << QSize(1024, 768);
            QTest::addRow("scale %s, 3840x2160", name) << ratio << QSize(3840, 2160);
        }
    }
    void loupeFitsEverywhere()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, screen);
        const QRect bounds(QPoint(0, 0), screen);
        const int right = screen.width() - 1;
        const int bottom = screen.height() - 1;
        for (const QPoint centre : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
                                    QPoint(right / 2, bottom / 2), QPoint(right - 150, bottom - 150)}) {
            const TLoupeLayout loupe = PlaceLoupe(centre, screen, ratio);
            QVERIFY(bounds.contains(loupe.Frame));
            QVERIFY(!loupe.Frame.contains(centre));
            QVERIFY(loupe.Frame.contains(loupe.Grid) && loupe.Frame.contains(loupe.Label));
            QCOMPARE(loupe.Grid.width(), loupe.Cell * kLoupePixels);
            QCOMPARE(loupe.Grid.height(), loupe.Cell * kLoupePixels);
            QVERIFY(loupe.Cell >= qRound(9 * ratio) - 1);
        }
    }

    void htmlCode()
    {
        QCOMPARE(HtmlCode(qRgb(0x1E, 0x90, 0xFF)), QStringLiteral("#1E90FF"));
        QCOMPARE(HtmlCode(qRgb(0, 0x0A, 0)), QStringLiteral("#000A00"));
    }

    // Another program holding the pointer: the pick fails, shows nothing
    // and leaves the keyboard free.
    void failsWhenThePointerIsHeld()
    {
        QVERIFY(x_.HoldPointer());
        Pick pick;
        pick.Start();
        QCOMPARE(pick.calls, 0);
        QTRY_COMPARE_WITH_TIMEOUT(pick.calls, 1, 5000);
        QCOMPARE(pick.result.Outcome, TPickOutcome::Failed);
        QVERIFY(!ShownPicker());
        QVERIFY(x_.CanGrabKeyboard());
        x_.ReleasePointer();
        QTRY_VERIFY(!AnyPickerWindow());
    }

    // A window unmapped by someone else has lost its grab: a cancel.
    void cancelsWhenTheWindowIsTakenAway()
    {
        Pick pick;
        TScreenPickerWindow* window = StartAt(pick, QPoint(300, 300));
        QVERIFY(window);
        x_.Unmap(window->winId());
        VerifyEnded(pick);
        QCOMPARE(pick.result.Outcome, TPickOutcome::Cancelled);
    }
};

QTEST_MAIN(ScreenPickerTest)
#include "tst_screenpicker.moc"
