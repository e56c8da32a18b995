/*
 * Gathers the desktop's dark mode, font and icon theme and applies them to the Qt application.
 * ReadGtkDesktopSettings layers its sources, each overriding the one before: the system's settings
 * file, the user's, then the settings portal on D-Bus. The GTK_THEME variable is kept apart and
 * outranks them all in PrefersDark. GtkDesktopSettingsFollower applies the result when it is made,
 * then merges each change the portal signals into its copy and applies only what differs.
 */
#include "toolkit/GtkDesktopSettings.h"

#include "toolkit/Events.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVariantMap>

#include <utility>

namespace tintara {
namespace {

// The longest the blocking portal call may hold up its caller.
constexpr int kPortalWaitMs = 200;
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");

// GTK's own convention: "Adwaita:dark" in GTK_THEME, "Adwaita-dark" as a name.
bool NamesDarkVariant(const QString& themeName)
{
    // The match may stand anywhere in the name, so a further suffix, as in "Name-dark-compact",
    // still counts.
    static const QRegularExpression dark(QStringLiteral("[:-]dark"), QRegularExpression::CaseInsensitiveOption);
    return dark.match(themeName).hasMatch();
}

// Anything else, an empty value included, counts as false.
bool IsTrue(const QString& value)
{
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1") ||
        value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// A D-Bus argument of type v arrives wrapped in a QDBusVariant, as the value in SettingChanged
// does. One layer is taken off; other values pass through as they are.
QVariant Unwrapped(const QVariant& value)
{
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

// A missing key, a value of another type or an empty text leaves into untouched, so what an
// earlier source gave survives.
void TakeText(const QVariantMap& values, const char* key, QString& into)
{
    const QVariant value = Unwrapped(values.value(QLatin1String(key)));
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        into = value.toString();
}

// Touches only the settings whose keys are in values. That lets TakeChange pass a map with a
// single entry without clearing the rest; other groups are ignored.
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

// One call for both groups; the reply is a{sa{sv}}.
void ReadPortalSettings(GtkDesktopSettings& settings)
{
    // Every failure here, from a missing session bus to a timeout, leaves settings as the files
    // gave them.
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
    // The signature check also guarantees that there is a first argument and that it has the
    // layout the loop below unpacks.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a{sa{sv}}"))
        return;
    const QDBusArgument groups = reply.arguments().constFirst().value<QDBusArgument>();
    // QDBusArgument is read like a stream, so the begin and end calls must nest exactly as the
    // signature does, and the key must be taken before its values.
    groups.beginMap();
    while (!groups.atEnd()) {
        QString group;
        QVariantMap values;
        groups.beginMapEntry();
        groups >> group >> values;
        groups.endMapEntry();
        TakePortalGroup(group, values, settings);
    }
    groups.endMap();
}

// A file that cannot be opened changes nothing.
void ReadSettingsFile(const QString& path, GtkDesktopSettings& settings)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ReadGtkSettingsIni(file.readAll(), settings);
}

} // namespace

// The first source with an opinion decides. GTK_THEME wins alone: "Adwaita" there means light even
// when the portal asks for dark. Next comes the portal's colour scheme, 1 for dark and 2 for
// light. With any other value, either the files' dark flag or a dark theme name is enough.
bool PrefersDark(const GtkDesktopSettings& settings)
{
    if (!settings.gtkThemeVariable.isEmpty())
        return NamesDarkVariant(settings.gtkThemeVariable);
    if (settings.colorScheme == 1u)
        return true;
    if (settings.colorScheme == 2u)
        return false;
    return settings.preferDarkTheme || NamesDarkVariant(settings.gtkTheme);
}

// Overwrites only the settings whose keys appear under [Settings], so files can be read one after
// another and the last one wins. Unlike the portal's texts, an empty value here does replace an
// earlier one.
void ReadGtkSettingsIni(const QByteArray& text, GtkDesktopSettings& settings)
{
    bool inSettings = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inSettings = line == "[Settings]";
            continue;
        }
        // Splits at the first equals sign, so the value may contain others: "gtk-font-name = Sans
        // 10" gives the key "gtk-font-name" and the value "Sans 10".
        const qsizetype equals = line.indexOf('=');
        if (!inSettings || equals < 0 || line.startsWith('#'))
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QString value = QString::fromUtf8(line.mid(equals + 1).trimmed());
        if (key == "gtk-application-prefer-dark-theme")
            settings.preferDarkTheme = IsTrue(value);
        else if (key == "gtk-theme-name")
            settings.gtkTheme = value;
        else if (key == "gtk-font-name")
            settings.fontName = value;
        else if (key == "gtk-icon-theme-name")
            settings.iconTheme = value;
    }
}

GtkDesktopSettings ReadGtkDesktopSettings()
{
    GtkDesktopSettings settings;
    settings.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    // The order sets the precedence: system file, user file, portal.
    ReadSettingsFile(QStringLiteral("/etc/gtk-3.0/settings.ini"), settings);
    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ReadSettingsFile(userConfig + QStringLiteral("/gtk-3.0/settings.ini"), settings);
    ReadPortalSettings(settings);
    return settings;
}

// Splits at the last space, so the family may contain spaces: "Noto Sans 10.5" gives "Noto Sans"
// at 10 points, the fraction being cut off. Without a size from 1 to 200 at the end there is no
// font.
std::optional<QFont> FontFromPangoName(const QString& description)
{
    const QString trimmed = description.trimmed();
    const qsizetype split = trimmed.lastIndexOf(QLatin1Char(' '));
    bool isNumber = false;
    // A space at index 0 cannot occur after trimming, and -1 means none was found, so a lone "11"
    // is refused for want of a family.
    const double points = split > 0 ? QStringView(trimmed).mid(split + 1).toDouble(&isNumber) : 0;
    if (!isNumber || points < 1 || points > 200)
        return std::nullopt;
    return QFont(trimmed.left(split), int(points));
}

// Derives most greys from the window colour: darker(150) divides its brightness by 1.5, so 50
// becomes about 33.
QPalette DarkFusionPalette()
{
    const QColor text(240, 240, 240);
    const QColor window(50, 50, 50);
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    const QColor highlight(48, 140, 198);
    const QColor disabledText(130, 130, 130);

    // The last argument is the Base role, the ground of text fields; at about 35 it is darker than
    // the window around it.
    QPalette palette(text, window, window.lighter(150), dark, mid, text, window.darker(140));
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, window);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, text);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setBrush(QPalette::Disabled, role, disabledText);
    // The calls without a colour group set all three groups, so overrides for Disabled must come
    // after the general call for the same role.
    palette.setBrush(QPalette::Disabled, QPalette::Base, window);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    QColor placeholder = text;
    // About half opaque, which sets placeholder text apart from typed text.
    placeholder.setAlpha(128);
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    // Qt's blue links are hard to read on a dark ground.
    palette.setBrush(QPalette::Link, highlight);
    return palette;
}

GtkDesktopSettingsFollower::GtkDesktopSettingsFollower(GtkDesktopSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), themeFont_(QApplication::font())
{
    // Before, the application had nothing of the desktop's.
    Apply(GtkDesktopSettings{});
    // The empty service name accepts the signal from any sender on this path. The slot is matched
    // by its text at run time, so renaming it or changing its parameter breaks the connection
    // without a compile error.
    QDBusConnection::sessionBus().connect(QString(), QStringLiteral("/org/freedesktop/portal/desktop"),
                                          QStringLiteral("org.freedesktop.portal.Settings"),
                                          QStringLiteral("SettingChanged"), this, SLOT(SettingChanged(QDBusMessage)));
}

void GtkDesktopSettingsFollower::SettingChanged(const QDBusMessage& message)
{
    // A slot Qt calls from its event loop: nothing thrown may leave it.
    RunReportingErrors([this, &message] { TakeChange(message); });
}

void GtkDesktopSettingsFollower::TakeChange(const QDBusMessage& message)
{
    // The signal carries group, key and value, for example "org.freedesktop.appearance",
    // "color-scheme" and 1.
    const QList<QVariant> arguments = message.arguments();
    if (message.signature() != QLatin1String("ssv") || arguments.size() != 3)
        return;
    // Copied before the merge, since Apply finds what changed by comparing the two. A signal for a
    // setting not followed here leaves both equal, and nothing is applied.
    const GtkDesktopSettings before = settings_;
    TakePortalGroup(arguments.at(0).toString(), QVariantMap{{arguments.at(1).toString(), arguments.at(2)}}, settings_);
    Apply(before);
}

// Changes only what differs from before: the palette, the font and the icon
// theme an application sets are kept from then on.
void GtkDesktopSettingsFollower::Apply(const GtkDesktopSettings& before)
{
    // Compares the outcome, not the single settings: a colour scheme going from 0 to 2 on a light
    // theme leaves the palette alone.
    const bool dark = PrefersDark(settings_);
    if (dark != PrefersDark(before))
        QApplication::setPalette(dark ? DarkFusionPalette() : QPalette());
    if (settings_.fontName != before.fontName) {
        // When the new name gives no font, the font saved at construction returns, but only if the
        // earlier name had replaced it.
        if (const std::optional<QFont> font = FontFromPangoName(settings_.fontName))
            QApplication::setFont(*font);
        else if (FontFromPangoName(before.fontName))
            QApplication::setFont(themeFont_);
    }
    if (settings_.iconTheme != before.iconTheme)
        QIcon::setThemeName(settings_.iconTheme);
}

} // namespace tintara
