/*
 * Carries one call to the portal's Screenshot interface through its steps on the event loop. Start
 * asks for the interface version, VersionRead checks it, Call subscribes and sends the method,
 * Called corrects the subscription if needed, and Response takes the result. Success and failure
 * alike end in Finish, where ended_ lets only the first ending count. Each request owns its
 * callback and deletes itself; requests share only the token counter and the call timeout.
 */
#include "toolkit/picker/wayland/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QTimer>

#include <optional>
#include <utility>

namespace tintara {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kDesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// Read anew for each call, so a change also reaches the next call of a request already under way.
std::chrono::milliseconds callTimeout = kPortalCallTimeout;

// The request object the portal will make for this token: the caller's unique
// bus name without its ':' and with '_' for '.', then the token.
QString RequestPath(const QDBusConnection& bus, const QString& token)
{
    // For the unique name ":1.42" and token "tintara_pick_1" the path ends in
    // "/request/1_42/tintara_pick_1".
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kDesktopPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QString FreshToken()
{
    // Different tokens keep simultaneous requests of this process on separate object paths. The
    // counter has no lock, so requests must run on one thread.
    static unsigned serial = 0;
    return QStringLiteral("tintara_pick_%1").arg(++serial);
}

std::optional<uint> VersionOf(const QVariant& value)
{
    bool ok = false;
    const int type = value.metaType().id();
    if (type != QMetaType::UInt && type != QMetaType::Int)
        return std::nullopt;
    const qlonglong version = value.toLongLong(&ok);
    // A negative version has to stop here: cast to uint, -1 would become 4294967295 and pass as
    // new enough.
    if (!ok || version < 0)
        return std::nullopt;
    return uint(version);
}

std::optional<QVariantMap> MapOf(const QVariant& results)
{
    if (results.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto map = results.value<QDBusArgument>();
    // The signature is checked first, so that only a real string-to-variant map reaches the cast.
    if (map.currentSignature() != QLatin1String("a{sv}"))
        return std::nullopt;
    return qdbus_cast<QVariantMap>(map);
}

// One request, from the version check to the response. Lives on its own and
// deletes itself once it has ended, so that whoever asked may go away at any
// time.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    PortalRequest(QObject* context, QString method, uint version, QString parentWindow, QVariantMap options,
                  TPortalAnswered done)
        : bus_(QDBusConnection::sessionBus()),
          method_(std::move(method)),
          version_(version),
          parentWindow_(std::move(parentWindow)),
          options_(std::move(options)),
          done_(std::move(done))
    {
        // Without a context nothing can abandon the request, and it runs until it ends by itself.
        if (context)
            connect(context, &QObject::destroyed, this, &PortalRequest::Abandon);
    }

    void Start()
    {
        if (!bus_.isConnected()) {
            // Deferred to the event loop, since done must not run before StartPortalRequest has
            // returned.
            QTimer::singleShot(0, this, [this] { Finish({}); });
            return;
        }
        QDBusMessage get = QDBusMessage::createMethodCall(
            kService, kDesktopPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << kScreenshot << QStringLiteral("version");
        Await(bus_.asyncCall(get, TimeoutMs()), &PortalRequest::VersionRead);
    }

private slots:
    void Response(const QDBusMessage& message);

private:
    static int TimeoutMs() { return int(callTimeout.count()); }
    void Await(const QDBusPendingCall& call, void (PortalRequest::*next)(const QDBusMessage&));
    void VersionRead(const QDBusMessage& reply);
    void Call();
    void Called(const QDBusMessage& reply);
    void Subscribe(const QString& path);
    void Unsubscribe();
    void Abandon();
    void Finish(const TPortalAnswer& answer);

    QDBusConnection bus_;
    QString method_;
    uint version_;
    QString parentWindow_;
    QVariantMap options_;
    TPortalAnswered done_;
    QElapsedTimer waited_;
    QString portal_; // the portal's unique name: only it may answer
    QString handle_; // the request object whose Response is awaited
    // Set once the method is sent; before that there is no request object to close.
    bool called_ = false;
    // Set by Finish; replies and signals that still come in before the deferred deletion are
    // dropped on it.
    bool ended_ = false;
};

// The watcher is a child of the request, so a pending call cannot reach a deleted object. If the
// Response overtakes the method's reply, ended_ is already set and `next` is skipped.
void PortalRequest::Await(const QDBusPendingCall& call, void (PortalRequest::*next)(const QDBusMessage&))
{
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, next] {
        watcher->deleteLater();
        if (!ended_)
            (this->*next)(watcher->reply());
    });
}

void PortalRequest::VersionRead(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return Finish({});
    // Properties.Get wraps the value in a D-Bus variant; a reply of another type yields an invalid
    // QVariant, which VersionOf turns down.
    const std::optional<uint> version = VersionOf(reply.arguments()[0].value<QDBusVariant>().variant());
    if (!version || *version < version_)
        return Finish({});
    // Replies and signals carry the sender's unique name, not the well-known kService, so this is
    // the name Response can compare with. It must be set before Call.
    portal_ = reply.service();
    Call();
}

// Listens on the request object before asking, so that an answer that comes
// at once is not missed.
void PortalRequest::Call()
{
    const QString token = FreshToken();
    Subscribe(RequestPath(bus_, token));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kDesktopPath, kScreenshot, method_);
    // Replaces any handle_token the caller passed, because the path subscribed to above is built
    // from this one.
    options_.insert(QStringLiteral("handle_token"), token);
    call << parentWindow_ << options_;
    called_ = true;
    // Started after the version check, so Waited covers only the method call and the user's
    // choice.
    waited_.start();
    Await(bus_.asyncCall(call, TimeoutMs()), &PortalRequest::Called);
}

// An older portal makes its request object under another name; listen there.
void PortalRequest::Called(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1 ||
        reply.arguments()[0].metaType() != QMetaType::fromType<QDBusObjectPath>())
        return Finish({});
    const QString handle = reply.arguments()[0].value<QDBusObjectPath>().path();
    if (handle != handle_) {
        // Unsubscribe works on handle_, so it has to run before Subscribe overwrites it with the
        // new path.
        Unsubscribe();
        Subscribe(handle);
    }
}

void PortalRequest::Response(const QDBusMessage& message)
{
    // A signal from another sender is ignored and the wait goes on, while a malformed one from the
    // portal ends the request.
    if (ended_ || message.service() != portal_)
        return;
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 2 || arguments[0].metaType().id() != QMetaType::UInt)
        return Finish({});
    const std::optional<QVariantMap> results = MapOf(arguments[1]);
    if (!results)
        return Finish({});
    // Codes 1 and 2 also count as answered; telling them apart is left to the callback.
    Finish({true, arguments[0].toUInt(), *results, std::chrono::milliseconds(waited_.elapsed())});
}

void PortalRequest::Subscribe(const QString& path)
{
    handle_ = path;
    // Any sender: Response checks it is the portal that answered the version.
    bus_.connect(QString(), handle_, kRequest, QStringLiteral("Response"), this, SLOT(Response(QDBusMessage)));
}

void PortalRequest::Unsubscribe()
{
    // The arguments must match those in Subscribe, or Qt finds no connection to remove.
    if (!handle_.isEmpty())
        bus_.disconnect(QString(), handle_, kRequest, QStringLiteral("Response"), this, SLOT(Response(QDBusMessage)));
}

// Whoever asked is gone: nobody waits for the answer any more, and the
// desktop takes its picker or dialog away.
void PortalRequest::Abandon()
{
    if (ended_)
        return;
    if (called_ && !handle_.isEmpty())
        bus_.send(QDBusMessage::createMethodCall(kService, handle_, kRequest, QStringLiteral("Close")));
    // Cleared before Finish, which would otherwise call back into an asker that is being
    // destroyed.
    done_ = nullptr;
    Finish({});
}

void PortalRequest::Finish(const TPortalAnswer& answer)
{
    if (ended_)
        return;
    ended_ = true;
    Unsubscribe();
    // Not deleted at once: Finish can run inside this object's own slot or a watcher's signal.
    deleteLater();
    // Moved out and called last, when the request is already closed. If the callback destroys the
    // context, Abandon finds ended_ set and does nothing.
    const TPortalAnswered done = std::move(done_);
    if (done)
        done(answer);
}

} // namespace

void StartPortalRequest(QObject* context, const QString& method, uint version, const QString& parentWindow,
                        QVariantMap options, TPortalAnswered done)
{
    (new PortalRequest(context, method, version, parentWindow, std::move(options), std::move(done)))->Start();
}

std::chrono::milliseconds SetPortalCallTimeout(std::chrono::milliseconds timeout)
{
    return std::exchange(callTimeout, timeout);
}

} // namespace tintara

#include "PortalRequest.moc"
