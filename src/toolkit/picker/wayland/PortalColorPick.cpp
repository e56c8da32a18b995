#include "toolkit/picker/wayland/PortalColorPick.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>
#include <QVariantMap>

#include <cmath>
#include <utility>

namespace tintara {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kDesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint kFirstVersionWithPickColor = 2;

std::chrono::milliseconds pickTimeout = kPortalPickTimeout;

// The request object the portal will make for this token: the caller's unique
// bus name without its ':' and with '_' for '.', then the token.
QString RequestPath(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kDesktopPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QString FreshToken()
{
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
    if (!ok || version < 0)
        return std::nullopt;
    return uint(version);
}

// The `color` of a response's results, when it is there as (ddd).
std::optional<TColor> ColorOfResults(const QVariant& results)
{
    if (results.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto map = results.value<QDBusArgument>();
    if (map.currentSignature() != QLatin1String("a{sv}"))
        return std::nullopt;
    const QVariant color = qdbus_cast<QVariantMap>(map).value(QStringLiteral("color"));
    if (color.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto triple = color.value<QDBusArgument>();
    if (triple.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double red = 0, green = 0, blue = 0;
    triple.beginStructure();
    triple >> red >> green >> blue;
    triple.endStructure();
    return ColorFromPortal(red, green, blue);
}

// One PickColor request, from the version check to the response. Lives on
// its own and deletes itself once it has ended, so that the window asking
// may go away at any time.
class PortalPick : public QObject {
    Q_OBJECT
public:
    PortalPick(QObject* context, QString parentWindow, TPickDone done)
        : bus_(QDBusConnection::sessionBus()), parentWindow_(std::move(parentWindow)), done_(std::move(done))
    {
        if (context)
            connect(context, &QObject::destroyed, this, &PortalPick::Abandon);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &PortalPick::TimedOut);
    }

    void Start()
    {
        if (!bus_.isConnected()) {
            QTimer::singleShot(0, this, [this] { Finish(TPickOutcome::Failed); });
            return;
        }
        timer_.start(pickTimeout);
        QDBusMessage get = QDBusMessage::createMethodCall(
            kService, kDesktopPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << kScreenshot << QStringLiteral("version");
        Await(bus_.asyncCall(get, TimeoutMs()), &PortalPick::VersionRead);
    }

private slots:
    void Response(const QDBusMessage& message);

private:
    int TimeoutMs() const { return int(pickTimeout.count()); }
    void Await(const QDBusPendingCall& call, void (PortalPick::*next)(const QDBusMessage&));
    void VersionRead(const QDBusMessage& reply);
    void Call();
    void Called(const QDBusMessage& reply);
    void Subscribe(const QString& path);
    void Unsubscribe();
    void CloseRequest();
    void TimedOut();
    void Abandon();
    void Finish(TPickOutcome outcome, TColor color = 0);

    QDBusConnection bus_;
    QString parentWindow_;
    TPickDone done_;
    QTimer timer_;
    QString portal_; // the portal's unique name: only it may answer
    QString handle_; // the request object whose Response is awaited
    bool called_ = false;
    bool ended_ = false;
};

void PortalPick::Await(const QDBusPendingCall& call, void (PortalPick::*next)(const QDBusMessage&))
{
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, next] {
        watcher->deleteLater();
        if (!ended_)
            (this->*next)(watcher->reply());
    });
}

void PortalPick::VersionRead(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return Finish(TPickOutcome::Failed);
    const std::optional<uint> version = VersionOf(reply.arguments()[0].value<QDBusVariant>().variant());
    if (!version || *version < kFirstVersionWithPickColor)
        return Finish(TPickOutcome::Failed);
    portal_ = reply.service();
    Call();
}

// Listens on the request object before asking, so that an answer that comes
// at once is not missed.
void PortalPick::Call()
{
    const QString token = FreshToken();
    Subscribe(RequestPath(bus_, token));
    QDBusMessage pick =
        QDBusMessage::createMethodCall(kService, kDesktopPath, kScreenshot, QStringLiteral("PickColor"));
    pick << parentWindow_ << QVariantMap{{QStringLiteral("handle_token"), token}};
    called_ = true;
    Await(bus_.asyncCall(pick, TimeoutMs()), &PortalPick::Called);
}

// An older portal makes its request object under another name; listen there.
void PortalPick::Called(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1 ||
        reply.arguments()[0].metaType() != QMetaType::fromType<QDBusObjectPath>())
        return Finish(TPickOutcome::Failed);
    const QString handle = reply.arguments()[0].value<QDBusObjectPath>().path();
    if (handle != handle_) {
        Unsubscribe();
        Subscribe(handle);
    }
}

void PortalPick::Response(const QDBusMessage& message)
{
    if (ended_ || message.service() != portal_)
        return;
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 2 || arguments[0].metaType().id() != QMetaType::UInt)
        return Finish(TPickOutcome::Failed);
    switch (arguments[0].toUInt()) {
    case 0: break;
    case 1: return Finish(TPickOutcome::Cancelled);
    default: return Finish(TPickOutcome::Failed);
    }
    if (const std::optional<TColor> color = ColorOfResults(arguments[1]))
        return Finish(TPickOutcome::Taken, *color);
    Finish(TPickOutcome::Failed);
}

void PortalPick::Subscribe(const QString& path)
{
    handle_ = path;
    // Any sender: Response checks it is the portal that answered the version.
    bus_.connect(QString(), handle_, kRequest, QStringLiteral("Response"), this, SLOT(Response(QDBusMessage)));
}

void PortalPick::Unsubscribe()
{
    if (!handle_.isEmpty())
        bus_.disconnect(QString(), handle_, kRequest, QStringLiteral("Response"), this, SLOT(Response(QDBusMessage)));
}

void PortalPick::CloseRequest()
{
    if (called_ && !handle_.isEmpty())
        bus_.send(QDBusMessage::createMethodCall(kService, handle_, kRequest, QStringLiteral("Close")));
}

void PortalPick::TimedOut()
{
    CloseRequest();
    Finish(TPickOutcome::Failed);
}

// The window asking is gone: nobody waits for the colour any more.
void PortalPick::Abandon()
{
    if (ended_)
        return;
    CloseRequest();
    done_ = nullptr;
    Finish(TPickOutcome::Cancelled);
}

void PortalPick::Finish(TPickOutcome outcome, TColor color)
{
    if (ended_)
        return;
    ended_ = true;
    timer_.stop();
    Unsubscribe();
    deleteLater();
    const TPickDone done = std::move(done_);
    if (done)
        done(TPickResult{outcome, color});
}

} // namespace

void StartPortalColorPick(QObject* context, const QString& parentWindow, TPickDone done)
{
    (new PortalPick(context, parentWindow, std::move(done)))->Start();
}

std::chrono::milliseconds SetPortalPickTimeout(std::chrono::milliseconds timeout)
{
    return std::exchange(pickTimeout, timeout);
}

std::optional<TColor> ColorFromPortal(double red, double green, double blue)
{
    TColor color = 0;
    int shift = 0;
    for (const double channel : {red, green, blue}) {
        if (!(channel >= 0.0 && channel <= 1.0)) // NaN too
            return std::nullopt;
        color |= TColor(std::lround(channel * 255.0)) << shift;
        shift += 8;
    }
    return color;
}

} // namespace tintara

#include "PortalColorPick.moc"
