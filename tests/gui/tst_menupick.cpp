// A pick started while a popup of the program is up, on a real X server
// under a window manager (Xvfb with openbox): from the open Edit menu, by
// mouse or by keys, and by the key with the status bar's tool tip showing.
// The screen is read only once the popup has gone and the window has been
// repainted, so a pixel the popup covered is taken as the window shows it.

#include "MainFormFixture.h"
#include "XClient.h"

#include "gui/MainUnit.h"
#include "toolkit/core/Colors.h"
#include "toolkit/picker/cover/ScreenPickerWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>
#include <QtTest>

using namespace tintara;

namespace {

enum class Start { MenuByMouse, MenuByKeys, KeyWithToolTip };

QRgb PatternAt(int x, int y)
{
    return qRgb(x & 0xFF, y & 0xFF, (((x >> 8) & 0xF) << 4) | ((y >> 8) & 0xF));
}

TScreenPickerWindow* ShownPicker()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<TScreenPickerWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QWidget* ShownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowType() == Qt::ToolTip && widget->isVisible())
            return widget;
    return nullptr;
}

// A pixel the popup covers, away from its edges and from the pointer at
// `pointer`: one the main window shows beneath it where the two meet.
QPoint Covered(QRect popup, QRect window, QPoint pointer)
{
    QRect both = popup.adjusted(3, 3, -3, -3) & window.adjusted(3, 3, -3, -3);
    if (both.isEmpty())
        both = popup.adjusted(3, 3, -3, -3);
    for (const QPoint at : {both.bottomLeft(), both.topRight(), both.center(), both.topLeft()})
        if ((at - pointer).manhattanLength() > 8)
            return at;
    return both.center();
}

} // namespace

Q_DECLARE_METATYPE(Start)

class TestMenuPick : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(x_.Open(), "no X display");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        x_.PaintRoot(PatternAt);
    }
    void init() { QVERIFY(fixture_.Start()); }
    void cleanup()
    {
        if (ShownPicker())
            x_.Press(XClient::Escape);
        QTRY_VERIFY(!ShownPicker());
        fixture_.Stop();
    }

    void takesWhatThePopupCovered_data()
    {
        QTest::addColumn<Start>("start");
        QTest::newRow("menu by mouse") << Start::MenuByMouse;
        QTest::newRow("menu by keys") << Start::MenuByKeys;
        QTest::newRow("key, status bar tool tip up") << Start::KeyWithToolTip;
    }
    void takesWhatThePopupCovered()
    {
        QFETCH(Start, start);
        TMainForm& form = *fixture_.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QRect window(form.mapToGlobal(QPoint(0, 0)), form.size());

        QWidget* popup = start == Start::KeyWithToolTip ? ShowToolTip(form) : OpenEditMenu(form, start);
        QVERIFY(popup);
        const QPoint target = Covered(popup->geometry(), window, x_.Pointer());
        // The popup drawn on the server: the screen shows there what the popup draws.
        const QRgb drawn = popup->grab().toImage().pixel(target - popup->geometry().topLeft());
        QVERIFY2(QTest::qWaitFor([&] { return x_.ScreenPixel(target) == drawn; }, 5000), "the popup not on the screen");
        const QRgb underPopup = x_.ScreenPixel(target);

        if (start == Start::MenuByMouse) {
            x_.MovePointer(form.MnuEdit->mapToGlobal(form.MnuEdit->actionGeometry(form.MnuScreenColor).center()));
            x_.Click(1);
        } else if (start == Start::MenuByKeys) {
            QTest::keyClick(form.MnuEdit, Qt::Key_S);
        } else {
            QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QTRY_VERIFY(ShownPicker() && ShownPicker()->Ready());
        QVERIFY(!popup->isVisible());
        x_.MovePointer(target);
        QTRY_VERIFY(ShownPicker()->Centre() + ShownPicker()->View().Area.topLeft() == target);
        x_.Press(XClient::Return);
        QTRY_VERIFY(!form.Picking());

        const QRgb shown = x_.ScreenPixel(target); // the window again, repainted
        QVERIFY2(shown != underPopup, "the popup looked like the window beneath it");
        QCOMPARE(QColor(ToQColor(form.Package().Color)), QColor(shown));
    }

private:
    QWidget* OpenEditMenu(TMainForm& form, Start start)
    {
        if (start == Start::MenuByMouse) {
            const QRect item = form.MainMenu->actionGeometry(form.MnuEdit->menuAction());
            x_.MovePointer(form.MainMenu->mapToGlobal(item.center()));
            x_.Click(1);
        } else {
            QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
        }
        if (!QTest::qWaitFor([&] { return form.MnuEdit->isVisible(); }, 5000))
            return nullptr;
        return form.MnuEdit;
    }

    // Panel 0's tool tip: a note too wide for the panel, the pointer resting on it.
    QWidget* ShowToolTip(TMainForm& form)
    {
        form.StatusBar->SetPanelText(0, QStringLiteral("rgba(30, 144, 255, 1.0) rgba(30, 144, 255, 1.0)"));
        x_.MovePointer(form.StatusBar->mapToGlobal(form.StatusBar->PanelRect(0).center()));
        if (!QTest::qWaitFor([] { return ShownToolTip() != nullptr; }, 5000))
            return nullptr;
        return ShownToolTip();
    }

    XClient x_;
    MainFormFixture fixture_;
};

QTEST_MAIN(TestMenuPick)
#include "tst_menupick.moc"
