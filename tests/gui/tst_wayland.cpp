// The main window running natively on Wayland, under a headless weston (the
// test runs through under_weston.sh, on a private session bus): the frame it
// draws and its window menu, the size it declares, copy and paste, the Edit
// menu, the colour dialog and the About box, and a colour taken through a
// stand-in portal.

#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "StandInPortal.h"

#include "gui/FormVersionDialog.h"
#include "gui/MainUnit.h"
#include "toolkit/window/OwnFrame.h"
#include "toolkit/window/OwnWindowMenu.h"
#include "toolkit/window/WaylandDecorations.h"

#include <QColorDialog>
#include <QCursor>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

using namespace tintara;

class TestWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowDeclaresTheSizeItDraws();
    void titleBarHasNoMaximiseButton();
    void windowMenuOpens_data();
    void windowMenuOpens();
    void windowMenuMinimisesFromTheKeyboard();
    void windowMenuMoveWaitsForAPress();
    void windowMenuClosesTheAboutBox_data();
    void windowMenuClosesTheAboutBox();
    void windowMenuClosesTheWindow();
    void copyAndPasteWork();
    void editMenuOpensFromTheKeyboard();
    void colourDialogAndAboutBoxOpen();
    void dialogsDrawTheirOwnFrames();
    void colourComesFromThePortal();
    void programsStartedFromTheWindowDoNotInheritTheFramesVariable();

private:
    MainFormFixture fixture_;
    std::unique_ptr<FakeDesktop>& desktop_ = fixture_.desktop;
    std::unique_ptr<TMainForm>& form_ = fixture_.form;
};

void TestWayland::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY(!CompositorDecoratesWindows()); // weston leaves the frame to the program
}

void TestWayland::init()
{
    QVERIFY(fixture_.Start());
}

void TestWayland::cleanup()
{
    fixture_.Stop();
}

// Qt draws no frame of its own, so the limits it declares to the compositor
// are the window's whole size, title bar included, and they do not move.
void TestWayland::windowDeclaresTheSizeItDraws()
{
    QWindow* window = form_->windowHandle();
    QVERIFY(window->flags() & Qt::FramelessWindowHint);
    QCOMPARE(window->frameMargins(), QMargins());
    QCOMPARE(window->minimumSize(), form_->size());
    QCOMPARE(window->maximumSize(), form_->size());
    QCOMPARE(window->size(), form_->size());
    const auto* bar = form_->findChild<QWidget*>(QString::fromLatin1(kOwnTitleBarName));
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->geometry(), QRect(0, 0, form_->width(), bar->height()));
    QVERIFY(form_->MainMenu->geometry().top() >= bar->height());
    QCOMPARE(form_->Client()->size(), QSize(362, 338));
    QCOMPARE(form_->height(), bar->height() + form_->MainMenu->height() + 338);
}

void TestWayland::titleBarHasNoMaximiseButton()
{
    const auto* bar = form_->findChild<QWidget*>(QString::fromLatin1(kOwnTitleBarName));
    QStringList buttons;
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
        buttons << button->objectName();
    QCOMPARE(buttons, (QStringList{"OwnWindowMenuButton", "OwnMinimizeButton", "OwnCloseButton"}));
}

namespace {

enum class Opening { RightClickOnBar, ClickOnIcon, AltSpace };

// Opens the window's menu the way the user would and gives it, shown.
TOwnWindowMenu* OpenWindowMenu(QWidget* window, Opening opening)
{
    auto* bar = window->findChild<QWidget*>(QString::fromLatin1(kOwnTitleBarName));
    auto* icon = window->findChild<QToolButton*>(QString::fromLatin1(kOwnWindowMenuButtonName));
    auto* menu = window->findChild<TOwnWindowMenu*>(QString::fromLatin1(kOwnWindowMenuName));
    if (!bar || !icon || !menu)
        return nullptr;
    // Without a seat the compositor activates nothing: keys go to the active window.
    QApplication::setActiveWindow(window);
    switch (opening) {
    case Opening::RightClickOnBar: QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->width() / 2, 10)); break;
    case Opening::ClickOnIcon: QTest::mouseClick(icon, Qt::LeftButton); break;
    case Opening::AltSpace: QTest::keyClick(window, Qt::Key_Space, Qt::AltModifier); break;
    }
    return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
}

QStringList ItemTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Opening)

void TestWayland::windowMenuOpens_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::newRow("right click on the bar") << Opening::RightClickOnBar;
    QTest::newRow("click on the icon") << Opening::ClickOnIcon;
    QTest::newRow("Alt+Space") << Opening::AltSpace;
}

// Only what the window can do: it cannot be resized or maximised.
void TestWayland::windowMenuOpens()
{
    QFETCH(Opening, opening);
    TOwnWindowMenu* menu = OpenWindowMenu(form_.get(), opening);
    QVERIFY(menu);
    QCOMPARE(ItemTexts(menu), (QStringList{"移動(&M)", "最小化(&N)", "閉じる(&C)"}));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(form_->isVisible() && !form_->isMinimized());
}

void TestWayland::windowMenuMinimisesFromTheKeyboard()
{
    TOwnWindowMenu* menu = OpenWindowMenu(form_.get(), Opening::AltSpace);
    QVERIFY(menu);
    QCOMPARE(menu->activeAction()->objectName(), QString::fromLatin1(kOwnMenuMoveName));
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction()->objectName(), QString::fromLatin1(kOwnMenuMinimizeName));
    // Wayland never tells a window it is minimised: Qt reports the request,
    // then the window's state as the compositor keeps it.
    QSignalSpy states(form_->windowHandle(), &QWindow::windowStateChanged);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!states.isEmpty());
    QCOMPARE(states.first().first().value<Qt::WindowState>(), Qt::WindowMinimized);
}

// 移動 hands the window to the compositor at the next press; until then the
// pointer shows the move cursor, and Escape gives up.
void TestWayland::windowMenuMoveWaitsForAPress()
{
    TOwnWindowMenu* menu = OpenWindowMenu(form_.get(), Opening::ClickOnIcon);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_M);
    QTRY_VERIFY(menu->MoveArmed());
    QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::SizeAllCursor);
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    QVERIFY(!menu->MoveArmed());
    QVERIFY(!QApplication::overrideCursor());

    menu = OpenWindowMenu(form_.get(), Opening::AltSpace);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_M);
    QTRY_VERIFY(menu->MoveArmed());
    const TColor before = form_->Package().Color;
    QTest::mouseClick(form_->Swatches[5], Qt::LeftButton); // the press moves the window: no swatch is taken
    QVERIFY(!menu->MoveArmed());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(form_->Package().Color, before);
}

void TestWayland::windowMenuClosesTheAboutBox_data()
{
    windowMenuOpens_data();
}

void TestWayland::windowMenuClosesTheAboutBox()
{
    QFETCH(Opening, opening);
    QStringList items;
    bool closed = false;
    WhenModal<TFormVersionDialog>([&](TFormVersionDialog* dialog) {
        TOwnWindowMenu* menu = OpenWindowMenu(dialog, opening);
        QVERIFY(menu);
        items = ItemTexts(menu);
        QTest::keyClick(menu, Qt::Key_C);
        closed = QTest::qWaitFor([dialog] { return !dialog->isVisible(); });
    });
    form_->MnuAbout->trigger();
    QCOMPARE(items, (QStringList{"移動(&M)", "閉じる(&C)"}));
    QVERIFY(closed);
    QVERIFY(form_->isVisible());
}

void TestWayland::windowMenuClosesTheWindow()
{
    TOwnWindowMenu* menu = OpenWindowMenu(form_.get(), Opening::RightClickOnBar);
    QVERIFY(menu);
    menu->findChild<QAction*>(QString::fromLatin1(kOwnMenuCloseName))->trigger();
    QTRY_VERIFY(!form_->isVisible());
}

void TestWayland::copyAndPasteWork()
{
    QTest::mouseClick(form_->Swatches[5], Qt::LeftButton);
    QTest::mouseClick(form_->BitBtnCopyHTML, Qt::LeftButton);
    QCOMPARE(desktop_->clipboard, QString::fromStdString(form_->Package().GetHTMLCode()));
    QCOMPARE(form_->StatusBar->PanelText(0), desktop_->clipboard);
    form_->MnuPaste->trigger(); // the fake clipboard is not read: the real one is
    QVERIFY(!form_->StatusBar->PanelText(1).isEmpty());
}

void TestWayland::editMenuOpensFromTheKeyboard()
{
    // Without a seat the compositor activates nothing: keys go to the active window.
    QApplication::setActiveWindow(form_.get());
    QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(form_->MnuEdit->isVisible());
    QTest::keyClick(form_->MnuEdit, Qt::Key_Escape);
    QTRY_VERIFY(!form_->MnuEdit->isVisible());
}

void TestWayland::colourDialogAndAboutBoxOpen()
{
    WhenModal<QColorDialog>([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    form_->MnuColorDialogBox->trigger();
    QCOMPARE(form_->Package().Color, TColor(0x1E140A));

    bool shown = false;
    WhenModal<TFormVersionDialog>([&shown](TFormVersionDialog* dialog) {
        shown = dialog->isVisible();
        QTest::mouseClick(dialog->ButtonOK, Qt::LeftButton);
    });
    form_->MnuAbout->trigger();
    QVERIFY(shown);
}

namespace {

// Qt draws no frame: the dialog's own title bar holds its title and a close
// button, nothing else.
void CheckOwnDialogFrame(QWidget* dialog)
{
    QVERIFY(dialog->windowHandle()->flags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog->windowHandle()->frameMargins(), QMargins());
    const auto* bar = dialog->findChild<QWidget*>(QString::fromLatin1(kOwnTitleBarName));
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->geometry(), QRect(0, 0, dialog->width(), bar->height()));
    QStringList buttons;
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
        buttons << button->objectName();
    QCOMPARE(buttons, (QStringList{"OwnWindowMenuButton", "OwnCloseButton"}));
    const QLabel* title = nullptr;
    for (const QLabel* label : bar->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            title = label;
    QVERIFY(title);
    QCOMPARE(title->text(), dialog->windowTitle());
}

} // namespace

void TestWayland::dialogsDrawTheirOwnFrames()
{
    // The About box keeps its client area: the bar stands above it.
    QRect okButton;
    WhenModal<TFormVersionDialog>([&okButton](TFormVersionDialog* dialog) {
        CheckOwnDialogFrame(dialog);
        okButton = dialog->ButtonOK->geometry();
        QCOMPARE(dialog->size(), QSize(344, 209 + okButton.top() - 176));
        QTest::mouseClick(dialog->ButtonOK, Qt::LeftButton);
    });
    form_->MnuAbout->trigger();
    const auto* bar = form_->findChild<QWidget*>(QString::fromLatin1(kOwnTitleBarName));
    QCOMPARE(okButton, QRect(280, 176 + bar->height(), 51, 25));

    WhenModal<QColorDialog>([](QColorDialog* dialog) {
        CheckOwnDialogFrame(dialog);
        const auto* ownBar = dialog->findChild<QWidget*>(QString::fromLatin1(kOwnTitleBarName));
        for (const QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child != ownBar && child->isVisible())
                QVERIFY2(child->y() >= ownBar->height(), qPrintable(child->objectName()));
        dialog->reject();
    });
    form_->MnuColorDialogBox->trigger();

    WhenModal<QDialog>([](QDialog* dialog) {
        CheckOwnDialogFrame(dialog);
        dialog->accept();
    });
    form_->MnuColorInfo->trigger();
}

// Natively on Wayland the portal gets no parent window handle from Qt 6.4.
void TestWayland::colourComesFromThePortal()
{
    StandInPortal portal({.color = PortalTriple(0.2, 0.4, 0.6)});
    QVERIFY(portal.Serve());
    QApplication::setActiveWindow(form_.get());
    QTest::keyClick(form_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(form_->Picking());
    QTRY_VERIFY(!form_->Picking());
    QCOMPARE(form_->Package().Color, TColor(0x996633));
    QCOMPARE(form_->StatusBar->PanelText(0), QStringLiteral("#336699"));
    QCOMPARE(portal.parentWindows, QStringList{QString()});
}

// The program switches Qt's frames off for itself while its first window is
// made; File › 新規 then starts a program that must not inherit that.
void TestWayland::programsStartedFromTheWindowDoNotInheritTheFramesVariable()
{
    constexpr const char* kVariable = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    fixture_.Stop();
    qunsetenv(kVariable);
    {
        QtWaylandFramesOff noQtFrames; // as the program's start-up does
        QCOMPARE(qgetenv(kVariable), QByteArray("1"));
        QVERIFY(fixture_.Start());
        noQtFrames.FirstWindowShown();
    }
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("tinra"));
    const QString seen = dir.filePath(QStringLiteral("environment"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nenv > \"$0.tmp\" && mv \"$0.tmp\" \"" + seen.toUtf8() + "\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QVERIFY(qgetenv(kVariable).isEmpty());
    // What File › 新規 does, started as the real starter starts it (the fake
    // desktop only records the program's name).
    form_->MnuNew->trigger();
    QCOMPARE(desktop_->started.size(), 1);
    QVERIFY(QProcess::startDetached(program, {}));
    QTRY_VERIFY(QFile::exists(seen));
    QFile environment(seen);
    QVERIFY(environment.open(QIODevice::ReadOnly));
    const QByteArray lines = environment.readAll();
    QVERIFY(lines.contains("WAYLAND_DISPLAY="));
    QVERIFY2(!lines.contains(QByteArray(kVariable) + '='), lines.constData());
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
