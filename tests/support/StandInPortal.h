#pragma once

// A stand-in for the desktop portal's Screenshot interface, served on its own
// connection to the test's private session bus, so that the program reaches
// it through the bus as it would reach the real portal.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <utility>
#include <vector>

// A connection of the test's own to its private session bus, serving the
// desktop portal's name and object, both given back when it goes.
class PortalBus {
public:
    explicit PortalBus(const char* name)
        : name_(QString::fromLatin1(name)), bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_))
    {}
    ~PortalBus()
    {
        bus_.unregisterObject(kPath);
        bus_.unregisterService(kService);
        QDBusConnection::disconnectFromBus(name_);
    }
    PortalBus(const PortalBus&) = delete;
    PortalBus& operator=(const PortalBus&) = delete;

    // Serves the portal's name and object; false when the bus refuses.
    bool Serve(QObject* portal, QDBusConnection::RegisterOptions options)
    {
        return bus_.isConnected() && bus_.registerObject(kPath, portal, options) && bus_.registerService(kService);
    }

    QDBusConnection& Connection() { return bus_; }

private:
    inline static const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    inline static const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
    QString name_;
    QDBusConnection bus_;
};

// How the stand-in answers PickColor, and Screenshot after it.
struct PortalScript {
    uint version = 2;
    uint response = 0;
    QVariant color{};           // put under "color" in the results; none when invalid
    bool otherHandle = false;   // makes its request object under a name of its own
    bool held = false;          // responds only when the test calls Answer()
    bool answers = true;        // false: never sends a response
    bool replies = true;        // false: never even replies to a call
    bool impostorFirst = false; // another connection sends a Response (white) first
    uint screenshotResponse = 0;
    QImage screenshot{};      // written to screenshotFile for Screenshot; none when null
    QString screenshotFile{}; // named in Screenshot's uri
};

// A value for the results' "color": three doubles as the structure (ddd).
inline QVariant PortalTriple(double red, double green, double blue)
{
    QDBusArgument triple;
    triple.beginStructure();
    triple << red << green << blue;
    triple.endStructure();
    return QVariant::fromValue(triple);
}

// The request object of one PickColor call: it only hears Close.
class StandInRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    explicit StandInRequest(int* closes) : closes_(closes) {}
public slots:
    void Close() { ++*closes_; }

private:
    int* closes_;
};

class StandInPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    static constexpr const char* kConnection = "tintara-stand-in-portal";

    explicit StandInPortal(PortalScript script) : script_(std::move(script)), portalBus_(kConnection) {}
    ~StandInPortal() override
    {
        for (const QString& path : requestPaths_)
            bus_.unregisterObject(path);
    }
    StandInPortal(const StandInPortal&) = delete;
    StandInPortal& operator=(const StandInPortal&) = delete;

    // Serves the portal's name and object; false when the bus refuses.
    bool Serve()
    {
        return portalBus_.Serve(this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    }

    uint version() const { return script_.version; }

    // Responds to the requests held back so far (PortalScript::held).
    void Answer()
    {
        const auto held = std::exchange(held_, {});
        for (const auto& [path, screenshot] : held)
            Send(path, screenshot);
    }

    // What the program asked and did.
    QStringList methods; // PickColor, Screenshot, in the order called
    QList<QVariantMap> screenshotOptions;
    QStringList parentWindows;
    QStringList tokens;
    QStringList expectedHandles; // where the program was told to listen
    int closes = 0;
    int responses = 0;

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options)
    {
        methods << QStringLiteral("PickColor");
        return Request(parentWindow, options, false);
    }

    QDBusObjectPath Screenshot(const QString& parentWindow, const QVariantMap& options)
    {
        methods << QStringLiteral("Screenshot");
        screenshotOptions << options;
        return Request(parentWindow, options, true);
    }

private:
    QDBusObjectPath Request(const QString& parentWindow, const QVariantMap& options, bool screenshot)
    {
        if (!script_.replies) {
            setDelayedReply(true); // and never replies
            return {};
        }
        parentWindows << parentWindow;
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        tokens << token;
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString standard = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        const QString path = script_.otherHandle
            ? QStringLiteral("/org/freedesktop/portal/desktop/request/other/r%1").arg(tokens.size())
            : standard;
        expectedHandles << path;
        auto request = std::make_unique<StandInRequest>(&closes);
        bus_.registerObject(path, request.get(), QDBusConnection::ExportAllSlots);
        requests_.push_back(std::move(request));
        requestPaths_ << path;
        if (script_.held) {
            held_.emplace_back(path, screenshot);
        } else if (script_.answers) {
            // The program learns of another handle only from this reply: give
            // it a moment to listen there before answering.
            const int delay = script_.otherHandle ? 300 : 0;
            QTimer::singleShot(delay, this, [this, path, screenshot] { Send(path, screenshot); });
        }
        return QDBusObjectPath(path);
    }

    // The response to one request, after the impostor's when the script has one.
    void Send(const QString& path, bool screenshot)
    {
        // The impostor's answer is on the bus well before the portal's.
        const int wait = script_.impostorFirst ? 300 : 0;
        if (script_.impostorFirst)
            Impostor(path);
        QTimer::singleShot(wait, this,
                           [this, path, screenshot] { screenshot ? RespondWithPicture(path) : Respond(path); });
    }

    static QDBusMessage ResponseSignal(const QString& path, uint response, const QVariantMap& results)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        return signal;
    }

    void Respond(const QString& path)
    {
        QVariantMap results;
        if (script_.color.isValid())
            results.insert(QStringLiteral("color"), script_.color);
        bus_.send(ResponseSignal(path, script_.response, results));
        ++responses;
    }

    void RespondWithPicture(const QString& path)
    {
        QVariantMap results;
        if (!script_.screenshot.isNull() && script_.screenshot.save(script_.screenshotFile, "PNG"))
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(script_.screenshotFile).toString());
        bus_.send(ResponseSignal(path, script_.screenshotResponse, results));
        ++responses;
    }

    // Another program on the bus answering in the portal's place: white, at once.
    void Impostor(const QString& path)
    {
        impostor_.Connection().send(ResponseSignal(path, 0, {{QStringLiteral("color"), PortalTriple(1, 1, 1)}}));
    }

    PortalScript script_;
    PortalBus portalBus_;
    PortalBus impostor_{"tintara-stand-in-impostor"};
    QDBusConnection& bus_ = portalBus_.Connection();
    std::vector<std::unique_ptr<StandInRequest>> requests_;
    QStringList requestPaths_;
    std::vector<std::pair<QString, bool>> held_; // request paths, and whether each is a Screenshot
};
