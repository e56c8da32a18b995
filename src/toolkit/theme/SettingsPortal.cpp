#include "toolkit/theme/SettingsPortal.h"

#include "toolkit/core/Events.h"
#include "toolkit/theme/DarkPalette.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QIcon>
#include <QSet>
#include <QVariantMap>

#include <utility>

namespace tintara {
namespace {

constexpr int kPortalWaitMs = 200;
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");

QVariant Unwrapped(const QVariant& value)
{
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

void TakeText(const QVariantMap& values, const char* key, QString& into)
{
    const QVariant value = Unwrapped(values.value(QLatin1String(key)));
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        into = value.toString();
}

void TakePortalGroup(const QString& group, const QVariantMap& values, GtkDesktopSettings& settings)
{
    if (group == kAppearanceGroup) {
        const QVariant scheme = Unwrapped(values.value(QStringLiteral("color-scheme")));
        if (scheme.typeId() == QMetaType::UInt)
            settings.colorScheme = scheme.toUInt();
    } else if (group == kInterfaceGroup) {
        TakeText(values, "gtk-theme", settings.gtkTheme);
        TakeText(values, "font-name", settings.fontName);
        TakeText(values, "icon-theme", settings.iconTheme);
    }
}

// The values of keys the group has not answered before.
QVariantMap FirstAnswers(const QString& group, const QVariantMap& values, QSet<QString>& answered)
{
    QVariantMap first;
    for (auto value = values.constBegin(); value != values.constEnd(); ++value)
        if (!answered.contains(group + QLatin1Char(' ') + value.key())) {
            answered.insert(group + QLatin1Char(' ') + value.key());
            first.insert(value.key(), value.value());
        }
    return first;
}

} // namespace

// One call for both groups; the reply is a{sa{sv}}. The portal asks every
// back end it runs and puts each one's answer in the reply, so a group may
// come several times (the GNOME back end's, then KDE's on a machine with
// both): the first answer to each key wins, as Read gives it.
void ReadPortalSettings(GtkDesktopSettings& settings)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("ReadAll"));
    call << QStringList{kAppearanceGroup, kInterfaceGroup};
    // Starting the portal would cost more than the program's whole start.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a{sa{sv}}"))
        return;
    const QDBusArgument groups = reply.arguments().constFirst().value<QDBusArgument>();
    QSet<QString> answered; // "group key"
    groups.beginMap();
    while (!groups.atEnd()) {
        QString group;
        QVariantMap values;
        groups.beginMapEntry();
        groups >> group >> values;
        groups.endMapEntry();
        TakePortalGroup(group, FirstAnswers(group, values, answered), settings);
    }
    groups.endMap();
}

SettingsPortalFollower::SettingsPortalFollower(GtkDesktopSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), themeFont_(QApplication::font())
{
    // Before, the application had nothing of the desktop's.
    Apply(GtkDesktopSettings{});
    QDBusConnection::sessionBus().connect(QString(), QStringLiteral("/org/freedesktop/portal/desktop"),
                                          QStringLiteral("org.freedesktop.portal.Settings"),
                                          QStringLiteral("SettingChanged"), this, SLOT(SettingChanged(QDBusMessage)));
}

void SettingsPortalFollower::SettingChanged(const QDBusMessage& message)
{
    // A slot Qt calls from its event loop: nothing thrown may leave it.
    RunReportingErrors([this, &message] { TakeChange(message); });
}

void SettingsPortalFollower::TakeChange(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (message.signature() != QLatin1String("ssv") || arguments.size() != 3)
        return;
    const GtkDesktopSettings before = settings_;
    TakePortalGroup(arguments.at(0).toString(), QVariantMap{{arguments.at(1).toString(), arguments.at(2)}}, settings_);
    Apply(before);
}

// Changes only what differs from before: the palette, the font and the icon
// theme an application sets are kept from then on.
void SettingsPortalFollower::Apply(const GtkDesktopSettings& before)
{
    const bool dark = PrefersDark(settings_);
    if (dark != PrefersDark(before))
        QApplication::setPalette(dark ? DarkFusionPalette() : QPalette());
    if (settings_.fontName != before.fontName) {
        if (const std::optional<QFont> font = FontFromPangoName(settings_.fontName))
            QApplication::setFont(*font);
        else if (FontFromPangoName(before.fontName))
            QApplication::setFont(themeFont_);
    }
    if (settings_.iconTheme != before.iconTheme)
        QIcon::setThemeName(settings_.iconTheme);
}

} // namespace tintara
