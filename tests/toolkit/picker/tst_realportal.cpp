// Taking a colour off the screen through the real xdg-desktop-portal, started
// on the test's private session bus. The desktop's part of the portal (its
// backend, which would show the picker) is a stand-in served from this
// process, chosen through a .portal file as a desktop's own would be.

#include "MainFormFixture.h"

#include "gui/MainUnit.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tintara;

namespace {

// The same name goes into registerService and into the .portal file's DBusName. They must agree,
// or the portal would look for a backend that nobody serves.
constexpr const char* kBackendName = "org.freedesktop.impl.portal.desktop.tintaratest";
// A connection name of its own makes connectToBus open a second connection beside sessionBus(), so
// the backend and the program under test are separate peers on the bus.
constexpr const char* kBackendConnection = "tintara-portal-backend";
constexpr const char* kDesktop = "tintara-test";

// What the backend answers: the response code and, for 0, the colour.
struct BackendAnswer {
    uint response = 0;
    double red = 0, green = 0, blue = 0;
};

// The desktop's Screenshot backend: answers PickColor at once, as a picker
// would once the user has clicked.
class StandInScreenshot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.Screenshot")
public:
    explicit StandInScreenshot(QObject* backend) : QDBusAbstractAdaptor(backend) {}

    // Read at the moment PickColor is called, so a test sets it before pressing the key.
    BackendAnswer answer;
    QStringList parentWindows;

public slots:
    // QtDBus sends the return value as the first output and the non-const reference as the second,
    // which gives the reply a response code and a map of results.
    uint PickColor(const QDBusObjectPath&, const QString&, const QString& parentWindow, const QVariantMap&,
                   QVariantMap& results)
    {
        parentWindows << parentWindow;
        if (answer.response == 0) {
            QDBusArgument triple;
            // The structure makes the three doubles one value of type (ddd); without it they would
            // be three loose arguments.
            triple.beginStructure();
            triple << answer.red << answer.green << answer.blue;
            triple.endStructure();
            results.insert(QStringLiteral("color"), QVariant::fromValue(triple));
        }
        return answer.response;
    }
    uint Screenshot(const QDBusObjectPath&, const QString&, const QString&, const QVariantMap&, QVariantMap&)
    {
        // No picture is ever offered, so a program that turned to a screenshot here would get no
        // colour from it.
        return 2;
    }
};

// The portal offers Screenshot only when the backend also offers Access.
class StandInAccess : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.Access")
public:
    explicit StandInAccess(QObject* backend) : QDBusAbstractAdaptor(backend) {}

public slots:
    uint AccessDialog(const QDBusObjectPath&, const QString&, const QString&, const QString&, const QString&,
                      const QString&, const QVariantMap&, QVariantMap&)
    {
        return 0;
    }
};

} // namespace

// Runs the path from key press to window through two processes: the program calls the real portal,
// the portal calls the backend served here, and the answer travels back the same way. Program and
// backend share this process's event loop, so waits must keep that loop running. The portal is
// started once for all rows, the window afresh for each.
class TestRealPortal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pickThroughTheRealPortal_data();
    void pickThroughTheRealPortal();

private:
    MainFormFixture fixture_;
    std::unique_ptr<TMainForm>& form_ = fixture_.form;
    QTemporaryDir portals_;
    QObject backend_; // the desktop's backend, with its two interfaces
    // The adaptors are children of backend_, which deletes them. They must exist before
    // registerObject, which exports the object's adaptors.
    StandInScreenshot& screenshot_ = *new StandInScreenshot(&backend_);
    StandInAccess& access_ = *new StandInAccess(&backend_);
    QProcess portal_;
};

void TestRealPortal::initTestCase()
{
    // Set before systemEnvironment() is read below, so the portal process gets it too.
    qputenv("WAYLAND_DISPLAY", "tintara-test-no-such-socket");
    QDBusConnection session = QDBusConnection::sessionBus();
    QVERIFY2(session.isConnected(), "run under dbus-run-session");
    // A portal already on the bus would satisfy the wait at the end at once, and the test would
    // talk to that one instead.
    QVERIFY(!session.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")));

    // The backend first, then the portal that looks for it.
    QDBusConnection backend =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QString::fromLatin1(kBackendConnection));
    QVERIFY(backend.isConnected());
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    QVERIFY(backend.registerObject(path, &backend_, QDBusConnection::ExportAdaptors));
    // The name is claimed after the object is registered, so whoever sees the name can already
    // call the object.
    QVERIFY(backend.registerService(QString::fromLatin1(kBackendName)));

    QVERIFY(portals_.isValid());
    QFile file(portals_.filePath(QStringLiteral("tintaratest.portal")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[portal]\nDBusName=") + kBackendName +
               "\nInterfaces=org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.Access;\n"
               "UseIn=" +
               kDesktop + "\n");
    // Closing writes out QFile's buffer; the portal reads the file when it starts.
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DESKTOP_PORTAL_DIR"), portals_.path());
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QString::fromLatin1(kDesktop));
    portal_.setProcessEnvironment(environment);
    portal_.setProcessChannelMode(QProcess::ForwardedChannels);
    portal_.start(QStringLiteral(TINTARA_XDG_DESKTOP_PORTAL), {QStringLiteral("--verbose")});
    QVERIFY(portal_.waitForStarted());
    // A started process does not yet serve its name. The wait runs the event loop, so calls the
    // portal makes to the backend meanwhile can be answered.
    QTRY_VERIFY_WITH_TIMEOUT(session.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")),
                             15000);
}

void TestRealPortal::cleanupTestCase()
{
    portal_.terminate();
    portal_.waitForFinished();
}

void TestRealPortal::init()
{
    QVERIFY(fixture_.Start());
}

void TestRealPortal::cleanup()
{
    fixture_.Stop();
}

void TestRealPortal::pickThroughTheRealPortal_data()
{
    QTest::addColumn<uint>("response");
    QTest::addColumn<uint>("taken"); // what the window shows afterwards
    QTest::addColumn<QString>("status0");
    // clang-format off
    QTest::newRow("taken")     << 0u << 0x996633u << QStringLiteral("#336699");
    // A cancel leaves the window's colour as it was and status panel 0 empty.
    QTest::newRow("cancelled") << 1u << 0x808080u << QString();
    // clang-format on
}

void TestRealPortal::pickThroughTheRealPortal()
{
    QFETCH(uint, response);
    QFETCH(uint, taken);
    QFETCH(QString, status0);

    // TColor keeps red in the low byte: 0.2, 0.4 and 0.6 times 255 are 0x33, 0x66 and 0x99, hence
    // 0x996633 in the window and #336699 as HTML.
    screenshot_.answer = {response, 0.2, 0.4, 0.6};
    screenshot_.parentWindows.clear();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(form_->Picking());
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Picking(), 15000);

    // One entry proves a single call reached the backend; it is empty because no parent window was
    // named.
    QCOMPARE(screenshot_.parentWindows, QStringList{QString()});
    QCOMPARE(form_->Package().Color, TColor(taken));
    QCOMPARE(form_->MainPanel->Color(), TColor(taken));
    QCOMPARE(form_->StatusBar->PanelText(0), status0);
    QCOMPARE(form_->StatusBar->PanelText(1).isEmpty(), status0.isEmpty());
}

QTEST_MAIN(TestRealPortal)
#include "tst_realportal.moc"
