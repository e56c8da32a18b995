// tinra-pick from outside, as a shell or a launcher starts it: through a
// stand-in desktop portal on a private session bus (a Wayland session as the
// command sees it, Qt offscreen), and on a real X server with the program's
// own picker, XTest as mouse and keyboard, and the clipboard held in the
// background until another program takes it. Each function skips where its
// display is not there.

#include "StandInPortal.h"
#include "XClient.h"

#include "base/color/ColorFormats.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tintara;

namespace {

// What one finished tinra-pick left behind. The status stays -1 after a crash or a timeout, a
// value that none of the expected statuses 0, 1 and 2 can match.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The colour encodes its own position, so a pick that is one pixel off gives another colour. Red
// and green hold the low bytes of x and y, blue the next four bits of each: (600, 401) is 0x258,
// 0x191, which gives red 0x58, green 0x91 and blue 0x21. The pattern repeats after 4096 pixels.
QRgb PatternAt(int x, int y)
{
    return qRgb(x & 0xFF, y & 0xFF, (((x >> 8) & 0xF) << 4) | ((y >> 8) & 0xF));
}

// TColor keeps red in the lowest byte, the reverse of QRgb's order, and the alpha is dropped:
// #1E90FF becomes 0x00FF901E.
TColor ColorOf(QRgb pixel)
{
    return TColor(qRed(pixel)) | TColor(qGreen(pixel)) << 8 | TColor(qBlue(pixel)) << 16;
}

bool OnPortal()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Whether the process runs on this test's own display: other tests run
// tinra-pick at the same time, on displays of their own.
bool OnOurDisplay(qint64 pid)
{
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    // The entries are separated by NUL bytes and compared whole, so DISPLAY=:1 does not match a
    // process on DISPLAY=:10.
    const QByteArray ours = "DISPLAY=" + qgetenv("DISPLAY");
    return environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(ours);
}

// The pids of tinra-pick processes on this test's display that still run
// (not yet reaped ones included only while they are not zombies).
QList<qint64> RunningPicks()
{
    QList<qint64> pids;
    // Links are resolved here as for /proc/<pid>/exe below, so both sides compare as real paths.
    const QString exe = QFileInfo(QStringLiteral(TINTARA_PICK)).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // Names in /proc that are not numbers, such as "self", are no processes of their own and
        // are passed over.
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != exe ||
            !OnOurDisplay(pid))
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // The state letter follows the command name's closing bracket. A process that ended since
        // the directory was listed has no stat file to open and is left out too.
        if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
            pids << pid;
    }
    return pids;
}

} // namespace

// Start and Finish are separate so that a test can press keys or wait for the portal while the
// command runs; Pick joins them where nothing has to happen in between.
class TestTinraPick : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void help();
    void wrongArgumentsSayOneLine_data();
    void wrongArgumentsSayOneLine();
    void printsEachFormat_data();
    void printsEachFormat();
    void cancelPrintsNothing();
    void failureSaysOneLine();
    void takesThePixelOnX11();
    void copyHoldsTheClipboardUntilTaken();

private:
    QProcess* Start(const QStringList& arguments);
    static Run Finish(QProcess* process);
    Run Pick(const QStringList& arguments) { return Finish(Start(arguments)); }
    QProcessEnvironment Environment() const;

    XClient x_;
    QTemporaryDir runtime_;
};

// A failure here makes Qt Test run none of the other functions, so they can rely on the session
// bus or on x_ being open.
void TestTinraPick::initTestCase()
{
    if (OnPortal())
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    else
        QVERIFY2(x_.Open(), "no X display");
}

QProcessEnvironment TestTinraPick::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path()); // as a session has it
    if (OnPortal()) {
        // The variable being set makes the session look like Wayland; no socket has to exist, as
        // Qt runs offscreen.
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("tintara-test-no-such-socket"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // A value inherited from the developer's own session would make this X11 run look like a
        // Wayland one.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    return environment;
}

QProcess* TestTinraPick::Start(const QStringList& arguments)
{
    // Owned by the test object, so a test that returns early at a failed check still has its
    // process destroyed in the end.
    auto* process = new QProcess(this);
    process->setProcessEnvironment(Environment());
    process->start(QStringLiteral(TINTARA_PICK), arguments);
    return process;
}

Run TestTinraPick::Finish(QProcess* process)
{
    Run run;
    // The event loop runs meanwhile: the stand-in portal answers from it.
    const bool ended = QTest::qWaitFor([process] { return process->state() == QProcess::NotRunning; }, 15000);
    if (ended && process->exitStatus() == QProcess::NormalExit)
        run.status = process->exitCode();
    else
        process->kill();
    run.out = QString::fromUtf8(process->readAllStandardOutput());
    run.err = QString::fromUtf8(process->readAllStandardError());
    // The caller's pointer must not be used after Finish, only given a new process.
    process->deleteLater();
    return run;
}

void TestTinraPick::help()
{
    const Run run = Pick({QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("usage: tinra-pick")));
    for (const ColorFormat& format : ColorFormats())
        QVERIFY2(run.out.contains(QString::fromUtf8(format.id.data(), qsizetype(format.id.size()))), format.id.data());
}

void TestTinraPick::wrongArgumentsSayOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown format") << QStringList{QStringLiteral("--format"), QStringLiteral("cmyk")};
    QTest::newRow("unknown format, joined") << QStringList{QStringLiteral("--format=HTML")};
    QTest::newRow("format without id") << QStringList{QStringLiteral("--format")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour")};
    // Qt's application object would normally take this option for itself; the command has to
    // refuse it like any unknown one.
    QTest::newRow("Qt's own option") << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")};
}

void TestTinraPick::wrongArgumentsSayOneLine()
{
    QFETCH(QStringList, arguments);
    const Run run = Pick(arguments);
    // Status 2 stands for errors, here and when no colour can be taken; a cancelled pick ends with
    // 1.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("tinra-pick: ")) && run.err.count(QLatin1Char('\n')) == 1,
             qPrintable(run.err));
}

void TestTinraPick::printsEachFormat_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("code");
    // The same colour as the triple the portal answers with below. The expected codes come from
    // the program's own writers, so these rows check that the right format is chosen; only the
    // default row has its text spelt out.
    constexpr TColor kColor = 0x00FF901E; // #1E90FF
    QTest::newRow("default") << QString() << QStringLiteral("#1E90FF");
    for (const ColorFormat& format : ColorFormats())
        QTest::newRow(format.id.data()) << QString::fromUtf8(format.id.data(), qsizetype(format.id.size()))
                                        << QString::fromStdString(format.write(kColor));
}

void TestTinraPick::printsEachFormat()
{
    if (!OnPortal())
        QSKIP("through the stand-in portal");
    QFETCH(QString, id);
    QFETCH(QString, code);
    StandInPortal portal({.color = PortalTriple(30 / 255.0, 144 / 255.0, 1.0)});
    QVERIFY(portal.Serve());
    QProcess* process = Start(id.isEmpty() ? QStringList() : QStringList{QStringLiteral("--format"), id});
    // Waiting here runs the event loop, from which the portal answers, and shows that it was asked
    // before the output is judged.
    QTRY_COMPARE_WITH_TIMEOUT(portal.responses, 1, 10000);
    const Run run = Finish(process);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, code + QLatin1Char('\n'));
    QCOMPARE(portal.parentWindows, QStringList{QString()}); // no window asks
}

void TestTinraPick::cancelPrintsNothing()
{
    if (!OnPortal())
        QSKIP("through the stand-in portal");
    // In the portal's protocol 1 means the user cancelled and 2 that the request ended some other
    // way.
    StandInPortal portal({.response = 1});
    QVERIFY(portal.Serve());
    QProcess* process = Start({QStringLiteral("--copy")});
    QTRY_COMPARE_WITH_TIMEOUT(portal.responses, 1, 10000);
    const Run run = Finish(process);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QString());
    // Cancelling is an answer: the command must not go on to the screenshot, as it does after a
    // failure.
    QCOMPARE(portal.methods, QStringList{QStringLiteral("PickColor")});
}

// No way to pick: the desktop's picker fails and its screenshot has no
// picture.
void TestTinraPick::failureSaysOneLine()
{
    if (!OnPortal())
        QSKIP("through the stand-in portal");
    StandInPortal portal({.response = 2});
    QVERIFY(portal.Serve());
    const Run run = Pick({QStringLiteral("--format"), QStringLiteral("css-rgb")});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("tinra-pick: cannot take a colour off the screen\n"));
    QCOMPARE(portal.methods, (QStringList{QStringLiteral("PickColor"), QStringLiteral("Screenshot")}));
}

void TestTinraPick::takesThePixelOnX11()
{
    if (OnPortal())
        QSKIP("on X11");
    // Painted before the picker starts, so that the pattern is what it finds on the screen. At
    // (333, 211) the result is rgb(77, 211, 16).
    x_.PaintRoot(PatternAt);
    const QPoint at(333, 211);
    x_.MovePointer(at);
    QProcess* process = Start({QStringLiteral("--format"), QStringLiteral("css-rgb")});
    QTRY_VERIFY_WITH_TIMEOUT(!x_.CanGrabPointer(), 10000); // its picker holds the pointer
    // Pressed only once the pointer is grabbed: an earlier key could miss the picker and leave the
    // command waiting.
    x_.Press(XClient::Return);
    const Run run = Finish(process);
    QCOMPARE(run.status, 0);
    const QRgb pixel = PatternAt(at.x(), at.y());
    QCOMPARE(run.out, QStringLiteral("rgb(%1, %2, %3)\n").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel)));
    // Both grabs must be gone with the process, or the next picker could not take them.
    QVERIFY(x_.CanGrabPointer() && x_.CanGrabKeyboard());

    process = Start({});
    QTRY_VERIFY_WITH_TIMEOUT(!x_.CanGrabPointer(), 10000);
    x_.Press(XClient::Escape);
    const Run cancelled = Finish(process);
    QCOMPARE(cancelled.status, 1);
    QCOMPARE(cancelled.out, QString());
}

void TestTinraPick::copyHoldsTheClipboardUntilTaken()
{
    if (OnPortal())
        QSKIP("on X11");
    x_.PaintRoot(PatternAt);
    const QPoint at(600, 401);
    x_.MovePointer(at);
    // Picks that already run on this display are noted, so that only the process this test leaves
    // behind is counted below.
    const QList<qint64> before = RunningPicks();
    QProcess* process = Start({QStringLiteral("--copy"), QStringLiteral("--format"), QStringLiteral("qt")});
    QTRY_VERIFY_WITH_TIMEOUT(!x_.CanGrabPointer(), 10000);
    x_.Press(XClient::Space);
    const Run run = Finish(process);
    const QString code = QString::fromStdString(FormatOfId("qt")->write(ColorOf(PatternAt(at.x(), at.y()))));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, code + QLatin1Char('\n'));

    // The command has ended; a process of its own in the background holds it.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), code);
    QList<qint64> holders = RunningPicks();
    for (const qint64 pid : before)
        holders.removeAll(pid);
    QCOMPARE(holders.size(), 1);
    QVERIFY(x_.TakeClipboard());
    // The holder notices the loss and ends in its own time, hence the repeated look.
    QTRY_VERIFY(!RunningPicks().contains(holders[0]));
}

QTEST_MAIN(TestTinraPick)
#include "tst_tinrapick.moc"
