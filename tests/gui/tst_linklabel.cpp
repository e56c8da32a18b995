// The link label: its start state, hover colours and hint, the cursor that
// follows Executable, and what a click opens or reports.

#include "FakeDesktop.h"

#include "gui/LinkLabel.h"
#include "toolkit/controls/Cursors.h"
#include "toolkit/core/Shell.h"

#include <QtTest>

using namespace tintara;

// Drives a link label with synthetic pointer events and direct calls, and watches where its clicks
// end up. init puts a recording opener into TShell, so a click adds its target to opened_ instead
// of starting a program, and the opener answers with openSucceeds_, which lets a test play a
// failing shell. Message boxes are collected by the fake desktop. The opener is shared by the
// whole program and captures this object, so cleanup has to put the old one back after every test.
class TestLinkLabel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshLabel();
    void hoverAlternatesWithoutDrift();
    void notExecutableIsPlainLabel();
    void executableBackGivesHandCursor();
    void onClickIsNeverCalled();
    void hintAndClick_data();
    void hintAndClick();
    void mouseClickOpens();
    void pressInsideReleaseOutsideOpensNothing();
    void doubleClickOpensOnce();

private:
    void PointerAway();
    // Sends the event straight to the label without moving the pointer. sendEvent returns after
    // the label has handled it, so the next line can already check the colour.
    void Enter()
    {
        // The three points are the local, the window and the screen position.
        QEnterEvent e({1, 1}, {1, 1}, {1, 1});
        QApplication::sendEvent(label_, &e);
    }
    void Leave()
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(label_, &e);
    }

    std::unique_ptr<FakeDesktop> desktop_;
    std::unique_ptr<QWidget> parent_;
    TLinkLabel* label_ = nullptr; // owned by its parent, as the dialog owns its links
    // Targets handed to the opener, in the order of the clicks.
    QStringList opened_;
    // Read at the moment of the click, so a test may change it after init has run.
    bool openSucceeds_ = true;
    TShell::Opener oldOpener_;
};

void TestLinkLabel::init()
{
    desktop_ = std::make_unique<FakeDesktop>();
    Application().SetTitle(QStringLiteral("Tintara"));
    opened_.clear();
    openSucceeds_ = true;
    // SetOpener returns the opener it replaces, which is kept for cleanup.
    oldOpener_ = TShell::SetOpener([this](const QString& target) {
        opened_ << target;
        return openSucceeds_;
    });
    parent_ = std::make_unique<QWidget>();
    parent_->resize(200, 50);
    // Created before the parent is shown, because a child added to a visible parent stays hidden
    // until it is shown itself.
    label_ = new TLinkLabel(parent_.get());
    label_->SetCaption(QStringLiteral("https://example.invalid/tintara"));
    parent_->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent_.get()));
    PointerAway();
}

// Earlier tests leave the pointer where the new label appears; start each
// test with the pointer beside it.
void TestLinkLabel::PointerAway()
{
    // Inside the 200 by 50 parent, but below the single line of text at its top left corner.
    QTest::mouseMove(parent_.get(), QPoint(190, 45));
    QCoreApplication::processEvents();
    // The move alone may not bring a leave event, so one is sent by hand if the label still counts
    // as hovered or has another colour.
    if (label_->underMouse() || label_->FontColor() != clNavy)
        Leave();
    QCOMPARE(label_->FontColor(), clNavy);
}

void TestLinkLabel::cleanup()
{
    // Deletes the label as well, so the plain pointer is cleared next.
    parent_.reset();
    label_ = nullptr;
    TShell::SetOpener(oldOpener_);
    desktop_.reset();
}

void TestLinkLabel::freshLabel()
{
    TLinkLabel fresh(nullptr);
    QVERIFY(fresh.Executable());
    QCOMPARE(CursorOf(&fresh), crHandPoint);
    QCOMPARE(fresh.FontColor(), clNavy);
    QCOMPARE(fresh.HoverColor(), TColor(0x008000FF)); // red 255, green 0, blue 128
    QCOMPARE(fresh.FileName(), QString());
    QVERIFY(fresh.ShowHint());
    QCOMPARE(fresh.SavedFontColor(), TColor(0));
    QVERIFY(fresh.AutoSize());
    QCOMPARE(fresh.Alignment(), taLeftJustify);
    QCOMPARE(fresh.font().pixelSize(), 12);
    QVERIFY(!fresh.font().underline());
}

void TestLinkLabel::hoverAlternatesWithoutDrift()
{
    // A colour other than the initial navy shows that leaving restores what was set before. Three
    // rounds would reveal a hover colour that had been saved as the normal one.
    label_->SetFontColor(clGreen);
    for (int i = 0; i < 3; ++i) {
        Enter();
        QCOMPARE(label_->FontColor(), TColor(0x008000FF));
        Leave();
        QCOMPARE(label_->FontColor(), clGreen);
    }
    label_->SetHoverColor(clRed); // a new hover colour takes effect at the next enter
    Enter();
    QCOMPARE(label_->FontColor(), clRed);
    Leave();
    QCOMPARE(label_->FontColor(), clGreen);
}

void TestLinkLabel::notExecutableIsPlainLabel()
{
    label_->SetExecutable(false);
    QCOMPARE(CursorOf(label_), crArrow);
    QCOMPARE(label_->FontColor(), clNavy);
    Enter();
    QCOMPARE(label_->FontColor(), clNavy);
    QCOMPARE(label_->Hint(), QString());
    Leave();
    // A click on a plain label neither reaches the opener nor raises a message box.
    QTest::mouseClick(label_, Qt::LeftButton);
    QVERIFY(opened_.isEmpty());
    QVERIFY(desktop_->boxes.empty());
}

void TestLinkLabel::executableBackGivesHandCursor()
{
    Enter(); // Executable changes nothing but the cursor
    label_->SetExecutable(false);
    // Switching off in the middle of a hover does not bring the normal colour back.
    QCOMPARE(label_->FontColor(), TColor(0x008000FF));
    label_->SetExecutable(true);
    QCOMPARE(CursorOf(label_), crHandPoint);
}

void TestLinkLabel::onClickIsNeverCalled()
{
    int calls = 0;
    label_->OnClick = [&calls](QObject*) { ++calls; };
    QTest::mouseClick(label_, Qt::LeftButton);
    label_->SetExecutable(false);
    QTest::mouseClick(label_, Qt::LeftButton);
    QCOMPARE(calls, 0);
    // The one entry comes from the first click; the second finds the label not executable. OnClick
    // stays silent in both states.
    QCOMPARE(opened_.size(), 1);
}

// What the hint shows while the pointer rests on the label, what a click
// hands to the shell, and what the user is told when the shell fails.
void TestLinkLabel::hintAndClick_data()
{
    // Ends in a carriage return, after which the file name follows. When the caption served as the
    // target, the message stops at this text and does not repeat the caption.
    const QString notFound = QStringLiteral("ファイルが見つかりません，または開くことができません。\r");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message"); // empty: no message box
    // A doubled ampersand is passed on as stored, not reduced to the single one that is drawn.
    QTest::newRow("CaptionWhenNoFileName") << "Tintara && co"
                                           << "" << true << "Tintara && co"
                                           << "Tintara && co"
                                           << "";
    QTest::newRow("FileNameWhenSet") << "Home page"
                                     << "/usr/share/doc/tintara/README" << true << "/usr/share/doc/tintara/README"
                                     << "/usr/share/doc/tintara/README"
                                     << "";
    QTest::newRow("CaptionAsStored") << "R&&D"
                                     << "" << true << "R&&D"
                                     << "R&&D"
                                     << "";
    QTest::newRow("Address") << "Home"
                             << "https://example.invalid/" << true << "https://example.invalid/"
                             << "https://example.invalid/"
                             << "";
    QTest::newRow("EmptyTargetIsPassedOn") << ""
                                           << "" << true << ""
                                           << ""
                                           << "";
    QTest::newRow("FailureWithCaptionAsTarget") << "https://example.invalid/tintara"
                                                << "" << false << "https://example.invalid/tintara"
                                                << "https://example.invalid/tintara" << notFound;
    QTest::newRow("FailureWithFileName") << "https://example.invalid/tintara"
                                         << "/nowhere/x.txt" << false << "/nowhere/x.txt"
                                         << "/nowhere/x.txt" << notFound + "/nowhere/x.txt";
}

void TestLinkLabel::hintAndClick()
{
    QFETCH(QString, caption);
    QFETCH(QString, fileName);
    QFETCH(bool, opens);
    QFETCH(QString, hint);
    QFETCH(QString, target);
    QFETCH(QString, message);
    openSucceeds_ = opens;
    label_->SetCaption(caption);
    label_->SetFileName(fileName);

    Enter();
    QCOMPARE(label_->Hint(), hint);
    QCOMPARE(label_->toolTip(), hint);
    Leave();
    QCOMPARE(label_->Hint(), hint); // the hint stays as it was set

    // Hovered again, so that the check after a failed click can tell the hover colour from the
    // normal one.
    Enter();
    const TColor hovered = label_->FontColor();
    label_->Click();
    // Compares the whole list, so a second call of the opener fails here too.
    QCOMPARE(opened_, QStringList{target});
    if (message.isEmpty()) {
        QVERIFY(desktop_->boxes.empty());
        return;
    }
    // The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(int(desktop_->boxes.size()), 1);
    QCOMPARE(desktop_->boxes[0].text, message);
    QCOMPARE(desktop_->boxes[0].caption, QStringLiteral("Tintara"));
    QCOMPARE(desktop_->boxes[0].flags, MB_OK);
    QCOMPARE(label_->FontColor(), hovered); // unchanged: the user can click again
    QCOMPARE(label_->Executable(), true);
}

// The mouse reaches the same path: a click inside opens, once.
void TestLinkLabel::mouseClickOpens()
{
    QTest::mouseClick(label_, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(opened_, QStringList{label_->Caption()});
}

void TestLinkLabel::pressInsideReleaseOutsideOpensNothing()
{
    QTest::mousePress(label_, Qt::LeftButton, {}, QPoint(2, 2));
    // The negative x lies left of the label, in its own coordinates.
    QTest::mouseRelease(label_, Qt::LeftButton, {}, QPoint(-20, 40));
    QVERIFY(opened_.isEmpty());
}

// A window system delivers a double-click as press, release, double-click, release.
void TestLinkLabel::doubleClickOpensOnce()
{
    const QPoint at(2, 2);
    QTest::mousePress(label_, Qt::LeftButton, {}, at);
    QTest::mouseRelease(label_, Qt::LeftButton, {}, at);
    // Built by hand to keep exactly the sequence above: two releases arrive, and the second must
    // not open the target again.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, label_->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(label_, &doubleClick);
    QTest::mouseRelease(label_, Qt::LeftButton, {}, at);
    QCOMPARE(opened_.size(), 1);
}

QTEST_MAIN(TestLinkLabel)
#include "tst_linklabel.moc"
