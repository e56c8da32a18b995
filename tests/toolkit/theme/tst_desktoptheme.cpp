// The platform theme the program starts Qt with, and what a GTK-based
// desktop's settings give the window without Qt's GTK 3 theme.
//
// Each row starts desktop_theme_probe, which starts Qt on a real X server as
// the program does and says what the application got; the test serves a
// stand-in for the desktop portal's Settings interface on its private
// session bus (it runs under dbus-run-session and run_in_xvfb.sh).

#include "StandInPortal.h"

#include "toolkit/theme/DeferredIcons.h"
#include "toolkit/theme/DesktopTheme.h"
#include "toolkit/theme/GtkSettings.h"
#include "toolkit/theme/SettingsPortal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>
#include <optional>

using namespace tintara;

namespace {

using Variables = std::map<QString, QString>;
using ProbeAnswers = Variables; // what the probe said, key by key

// Compared as text with what the probe prints, so these keep the form of QColor::name():
// lower-case #rrggbb.
constexpr const char* kLight = "#efefef";
constexpr const char* kDark = "#323232";
constexpr const char* kKdeWindow = "#d6d2d0"; // Qt's KDE theme without a kdeglobals file

// How the stand-in portal answers ReadAll; no portal at all when absent.
struct PortalSettings {
    // When false, ReadAll still counts the call but sends nothing back, so the caller is left
    // waiting.
    bool answers = true;
    // Unset leaves color-scheme out of the reply, which is not the same as 0: that is sent, and
    // means no preference. 1 asks for dark, 2 for light.
    std::optional<uint> colorScheme;
    // An empty text here, or in the two names below, leaves its key out of the reply.
    QString gtkTheme;
    QString fontName;
    QString iconTheme;
    // The appearance group answered again after the others, as the portal
    // does for each further back end it runs (GNOME's, then KDE's).
    QList<uint> laterColorSchemes;
};

// The desktop portal's Settings interface, on a connection of its own.
class StandInSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    static constexpr const char* kConnection = "tintara-stand-in-settings";

    explicit StandInSettings(PortalSettings settings) : settings_(std::move(settings)), portalBus_(kConnection) {}

    // ExportAllSlots puts ReadAll on the bus under the interface named in Q_CLASSINFO. A method
    // moved out of the slots section would no longer be callable from the probe.
    bool Serve() { return portalBus_.Serve(this, QDBusConnection::ExportAllSlots); }

    // Every ReadAll that arrived, answered or not; startsOnTheDesktopsTheme wants one on a
    // GTK-based desktop and none on KDE.
    int calls = 0;

public slots:
    // Writes the reply by hand as a map from group name to a map of keys and variants. Built this
    // way it can hold the same group twice, which a QMap could not, and laterColorSchemes depends
    // on that.
    void ReadAll(const QStringList& groups)
    {
        // Counted before the early return, so the row with a silent portal also sees its one call.
        ++calls;
        // Without this Qt would send a reply of its own as soon as the slot returns, and the
        // silent portal would have answered. It also means that the reply built below must be sent
        // explicitly.
        setDelayedReply(true);
        if (!settings_.answers)
            return;
        QDBusArgument reply;
        // The key and value types are given up front because D-Bus needs a full signature even for
        // a map that stays empty.
        reply.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QVariantMap>());
        for (const QString& group : groups)
            Add(reply, group);
        // These follow every group asked for. With colorScheme 1 and later schemes {1, 2}, a
        // caller asking for the appearance group gets it three times: 1 in its place, then 1 and 2
        // at the end.
        for (uint scheme : settings_.laterColorSchemes) {
            reply.beginMapEntry();
            // The value stays a uint, so it travels as the D-Bus type uint32, the type
            // AnnounceSetting also uses for this key.
            reply << QStringLiteral("org.freedesktop.appearance") << QVariantMap{{"color-scheme", scheme}};
            reply.endMapEntry();
        }
        reply.endMap();
        // message() is the call being handled, so the reply has to be made inside the slot. The
        // QDBusArgument goes out as it was written, repeated groups included.
        portalBus_.Connection().send(message().createReply(QVariant::fromValue(reply)));
    }

private:
    // Writes one entry for the group. A group it does not know, or one with nothing set, still
    // gets its entry, with an empty map.
    void Add(QDBusArgument& reply, const QString& group) const
    {
        QVariantMap values;
        if (group == QLatin1String("org.freedesktop.appearance") && settings_.colorScheme)
            values.insert(QStringLiteral("color-scheme"), *settings_.colorScheme);
        // The three texts share one rule: only those that are set appear, so a row can give a font
        // and no theme, for example.
        if (group == QLatin1String("org.gnome.desktop.interface")) {
            const std::pair<const char*, QString> texts[] = {{"gtk-theme", settings_.gtkTheme},
                                                             {"font-name", settings_.fontName},
                                                             {"icon-theme", settings_.iconTheme}};
            for (const auto& [key, value] : texts)
                if (!value.isEmpty())
                    values.insert(QLatin1String(key), value);
        }
        reply.beginMapEntry();
        reply << group << values;
        reply.endMapEntry();
    }

    PortalSettings settings_;
    PortalBus portalBus_;
};

// Runs the probe with the session's variables less the desktop's, plus these.
ProbeAnswers Probe(const Variables& variables, const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each of these could choose a theme, style or settings folder by itself. Removed, they reach
    // the probe only when a row names them.
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "XDG_CONFIG_HOME", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
          "KDE_SESSION_VERSION", "GTK_THEME", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // With XDG_CONFIG_HOME gone, the settings folder is .config under this home, which is where
    // WriteGtkSettings puts its file. The settings of whoever runs the test stay out.
    environment.insert(QStringLiteral("HOME"), home);
    // Applied last, so a row can bring back a variable removed above, as QT_QPA_PLATFORMTHEME=gtk3
    // does.
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    // Warnings go to the test's own error output and never mix with the key=value lines parsed
    // below.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(TINTARA_DESKTOP_THEME_PROBE), {});
    // Returned empty when the probe does not start or runs longer than 20 seconds; the callers'
    // checks fail on that. A probe still running then is killed by QProcess's destructor.
    ProbeAnswers answers;
    // The test's own event loop serves the stand-in portal meanwhile.
    if (!probe.waitForStarted() || !QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, 20000))
        return answers;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        // Splits at the first equals sign, so a value may hold more of them. "font=DejaVu Serif
        // 13" has it at 4: the key is "font", the value "DejaVu Serif 13".
        const qsizetype equals = line.indexOf('=');
        // Skips lines with no equals sign or no key, among them the empty piece after the last
        // newline.
        if (equals > 0)
            answers[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
    }
    return answers;
}

} // namespace

// Needed for the test table's columns and QFETCH. ProbeAnswers is the same type under another
// name, so this covers it, and a second declaration would not compile.
Q_DECLARE_METATYPE(Variables)
Q_DECLARE_METATYPE(std::optional<PortalSettings>)

class TestDesktopTheme : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared, and each function once for every row of its
    // _data partner.
    void startsOnTheDesktopsTheme_data();
    void startsOnTheDesktopsTheme();
    void agreesWithQtsGtkTheme_data();
    void agreesWithQtsGtkTheme();
    void readsGtkSettingsIni_data();
    void readsGtkSettingsIni();
    void readsPangoFontNames_data();
    void readsPangoFontNames();
    void followsTheDesktopsChanges();
    void deferredIconsAreTheStylesOwn(); // last: it changes the application's style

private:
    // The probe's home directory, shared by all rows; it is deleted with the test object.
    QTemporaryDir home_;

    // Replaces the whole file, so nothing is left from the row before; an empty text leaves an
    // empty file. A failed QVERIFY marks the test as failed but returns only from here, not from
    // the caller.
    void WriteGtkSettings(const QByteArray& text)
    {
        QDir(home_.path()).mkpath(QStringLiteral(".config/gtk-3.0"));
        QFile file(home_.filePath(QStringLiteral(".config/gtk-3.0/settings.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed when the function returns, before any probe is started to
        // read it.
        file.write(text);
    }
};

// Each row gives the session's variables, the portal if there is one, the text of settings.ini and
// the probe's expected answers. Only the keys a row lists are compared.
void TestDesktopTheme::startsOnTheDesktopsTheme_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<std::optional<PortalSettings>>("portal");
    QTest::addColumn<QByteArray>("gtkSettings");
    QTest::addColumn<ProbeAnswers>("expected");

    const Variables gnome{{"XDG_CURRENT_DESKTOP", "GNOME"}};
    // As a Plasma session sets them.
    const Variables kde{{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_FULL_SESSION", "true"}, {"KDE_SESSION_VERSION", "5"}};
    // insert keeps a key that is already there, so this can add variables but not change one:
    // with(gnome, ...) cannot turn XDG_CURRENT_DESKTOP into KDE.
    auto with = [](Variables variables, const Variables& more) {
        variables.insert(more.begin(), more.end());
        return variables;
    };
    const std::optional<PortalSettings> none;
    // Filled by position, here and in the rows below: answers, color scheme, GTK theme, font, icon
    // theme, later schemes. A field added in the middle of PortalSettings would shift them all.
    const PortalSettings prefersDark{true, 1u, {}, {}, {}, {}};

    QTest::newRow("bare X11: Qt's generic theme")
        << Variables{} << none << QByteArray()
        << ProbeAnswers{{"gtk3-plugin", "no"}, {"style", "fusion"}, {"window", kLight}, {"ui-effects", "no"}};
    QTest::newRow("GNOME: the built-in GNOME theme, not the GTK 3 plugin") << gnome << none << QByteArray()
                                                                           << ProbeAnswers{{"gtk3-plugin", "no"},
                                                                                           {"style", "fusion"},
                                                                                           {"icon-theme", "Adwaita"},
                                                                                           {"window", kLight},
                                                                                           {"ui-effects", "no"}};
    // XDG_CURRENT_DESKTOP is a list separated by colons; comparing the whole text with "GNOME"
    // would miss this desktop.
    QTest::newRow("GNOME first of several names")
        << Variables{{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}} << none << QByteArray()
        << ProbeAnswers{{"gtk3-plugin", "no"}, {"icon-theme", "Adwaita"}};
    QTest::newRow("Cinnamon, named in its own case")
        << Variables{{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}} << none << QByteArray()
        << ProbeAnswers{{"gtk3-plugin", "no"}, {"icon-theme", "Adwaita"}};
    QTest::newRow("GNOME named only by the older session variable")
        << Variables{{"DESKTOP_SESSION", "gnome"}} << none << QByteArray()
        << ProbeAnswers{{"gtk3-plugin", "no"}, {"icon-theme", "Adwaita"}};
    QTest::newRow("KDE: left to Qt") << kde << none << QByteArray()
                                     << ProbeAnswers{{"gtk3-plugin", "no"},
                                                     {"icon-theme", "breeze"},
                                                     {"window", kKdeWindow}};
    // The user's own variable beats the program's choice. The yes also shows that the probe can
    // tell when the plugin is loaded, which gives the no of other rows its meaning.
    QTest::newRow("GNOME, the user's theme honoured") << with(gnome, {{"QT_QPA_PLATFORMTHEME", "gtk3"}}) << none
                                                      << QByteArray() << ProbeAnswers{{"gtk3-plugin", "yes"}};
    QTest::newRow("GNOME, the user's style honoured")
        << with(gnome, {{"QT_STYLE_OVERRIDE", "windows"}}) << none << QByteArray()
        << ProbeAnswers{{"gtk3-plugin", "no"}, {"style", "windows"}};
    QTest::newRow("GTK_THEME dark") << with(gnome, {{"GTK_THEME", "Adwaita:dark"}}) << none << QByteArray()
                                    << ProbeAnswers{{"window", kDark}};
    // The portal says dark, yet GTK_THEME without ":dark" keeps the window light. The portal is
    // still expected to be asked once.
    QTest::newRow("GTK_THEME light decides alone")
        << with(gnome, {{"GTK_THEME", "Adwaita"}}) << std::optional(prefersDark) << QByteArray()
        << ProbeAnswers{{"window", kLight}};
    QTest::newRow("the desktop prefers dark")
        << gnome << std::optional(prefersDark) << QByteArray() << ProbeAnswers{{"window", kDark}};
    // A reader that let later entries replace earlier ones would end on 2 and show a light window.
    QTest::newRow("the first back end's answer wins: dark")
        << gnome << std::optional(PortalSettings{true, 1u, {}, {}, {}, {1u, 2u}}) << QByteArray()
        << ProbeAnswers{{"window", kDark}};
    // The reverse case: a reader that went dark on finding a 1 anywhere in the reply would fail
    // here.
    QTest::newRow("the first back end's answer wins: light")
        << gnome << std::optional(PortalSettings{true, 2u, {}, {}, {}, {1u}}) << QByteArray()
        << ProbeAnswers{{"window", kLight}};
    QTest::newRow("the desktop prefers light over a dark GTK theme")
        << gnome << std::optional(PortalSettings{true, 2u, "Adwaita-dark", {}, {}, {}}) << QByteArray()
        << ProbeAnswers{{"window", kLight}};
    // 0 states no preference, so the decision falls to the theme's name, unlike the 2 in the row
    // above.
    QTest::newRow("no preference, a dark GTK theme")
        << gnome << std::optional(PortalSettings{true, 0u, "Adwaita-dark", {}, {}, {}}) << QByteArray()
        << ProbeAnswers{{"window", kDark}};
    // The probe prints family, a space and whole points, so a Pango name with a whole size comes
    // back as the same text.
    QTest::newRow("the desktop's font and icon theme")
        << gnome << std::optional(PortalSettings{true, {}, {}, "DejaVu Serif 13", "HighContrast", {}}) << QByteArray()
        << ProbeAnswers{{"font", "DejaVu Serif 13"}, {"icon-theme", "HighContrast"}, {"window", kLight}};
    QTest::newRow("settings.ini prefers dark")
        << gnome << none << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n")
        << ProbeAnswers{{"window", kDark}};
    QTest::newRow("the portal's theme over settings.ini's")
        << gnome << std::optional(PortalSettings{true, {}, "Adwaita", {}, {}, {}})
        << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << ProbeAnswers{{"window", kLight}};
    // The scheme 1 is never sent; a dark window would mean it had arrived. QtDBus by default waits
    // about 25 seconds for a reply, so a start blocked that long would overrun Probe's 20 seconds
    // and give no answers.
    QTest::newRow("a portal that does not answer is not waited for")
        << gnome << std::optional(PortalSettings{false, 1u, {}, {}, {}, {}}) << QByteArray()
        << ProbeAnswers{{"gtk3-plugin", "no"}, {"window", kLight}};
    // Both sources ask for dark and neither may count. The test also checks that the portal got no
    // call at all.
    QTest::newRow("KDE reads no GTK settings")
        << with(kde, {{"GTK_THEME", "Adwaita:dark"}}) << std::optional(prefersDark) << QByteArray()
        << ProbeAnswers{{"window", kKdeWindow}};
}

void TestDesktopTheme::startsOnTheDesktopsTheme()
{
    QFETCH(Variables, variables);
    QFETCH(std::optional<PortalSettings>, portal);
    QFETCH(QByteArray, gtkSettings);
    QFETCH(ProbeAnswers, expected);

    QVERIFY(home_.isValid());
    // Written for every row, also with no text, so that one row's settings cannot reach the next.
    WriteGtkSettings(gtkSettings);
    // Has to outlive the Probe call, during which the test's event loop hands it the probe's
    // ReadAll.
    std::unique_ptr<StandInSettings> standIn;
    if (portal) {
        standIn = std::make_unique<StandInSettings>(*portal);
        QVERIFY(standIn->Serve());
    }
    const ProbeAnswers answers = Probe(variables, home_.path());
    QVERIFY2(!answers.empty(), "the probe said nothing");
    for (const auto& [key, value] : expected) {
        // Checked first because at() throws on a missing key; this way the failure names the key.
        QVERIFY2(answers.count(key), qPrintable(key));
        QCOMPARE(answers.at(key), value);
    }
    // Only on a GTK-based desktop, once.
    if (standIn)
        QCOMPARE(standIn->calls, variables[QStringLiteral("XDG_CURRENT_DESKTOP")] == QLatin1String("KDE") ? 0 : 1);
}

// With the same GTK settings, the window gets what Qt's GTK 3 theme gives it.
void TestDesktopTheme::agreesWithQtsGtkTheme_data()
{
    QTest::addColumn<QByteArray>("gtkSettings");
    QTest::newRow("light, a font of the user's")
        << QByteArray("[Settings]\ngtk-theme-name=Adwaita\ngtk-font-name=DejaVu Serif 13\n");
    QTest::newRow("dark theme") << QByteArray(
        "[Settings]\ngtk-theme-name=Adwaita-dark\ngtk-font-name=DejaVu Sans 11\n");
    // Here the value is "true", in startsOnTheDesktopsTheme it is "1"; both spellings have to turn
    // the window dark.
    QTest::newRow("dark preferred") << QByteArray(
        "[Settings]\ngtk-application-prefer-dark-theme=true\ngtk-font-name=DejaVu Sans 11\n");
}

void TestDesktopTheme::agreesWithQtsGtkTheme()
{
    QFETCH(QByteArray, gtkSettings);
    QVERIFY(home_.isValid());
    WriteGtkSettings(gtkSettings);
    const Variables gnome{{"XDG_CURRENT_DESKTOP", "GNOME"}};
    ProbeAnswers ours = Probe(gnome, home_.path());
    Variables withGtk = gnome;
    withGtk[QStringLiteral("QT_QPA_PLATFORMTHEME")] = QStringLiteral("gtk3");
    ProbeAnswers gtk = Probe(withGtk, home_.path());
    // Shows first that the two runs really used different themes; otherwise the loop could compare
    // one theme with itself. A probe that said nothing also fails here, as its missing key reads
    // as an empty text.
    QCOMPARE(ours[QStringLiteral("gtk3-plugin")], QStringLiteral("no"));
    QCOMPARE(gtk[QStringLiteral("gtk3-plugin")], QStringLiteral("yes"));
    for (const char* key : {"style", "font", "window", "ui-effects"})
        QCOMPARE(ours[QLatin1String(key)], gtk[QLatin1String(key)]);
}

void TestDesktopTheme::readsGtkSettingsIni_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("preferDark");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("font");
    // The spaces around the equals signs belong to neither key nor value.
    QTest::newRow("all four") << QByteArray("[Settings]\ngtk-application-prefer-dark-theme = true\n"
                                            "gtk-theme-name = Adwaita-dark\ngtk-font-name = Noto Sans 10\n"
                                            "gtk-icon-theme-name = Papirus\n")
                              << true << "Adwaita-dark"
                              << "Noto Sans 10";
    // If sections were ignored, the theme would come out as "Other-dark" instead of empty.
    QTest::newRow("another section is not read")
        << QByteArray("[Other]\ngtk-theme-name=Other-dark\n[Settings]\ngtk-font-name=Sans 9\n") << false << ""
        << "Sans 9";
    QTest::newRow("comments and lines without a value")
        << QByteArray("[Settings]\n# gtk-theme-name=Commented-dark\ngtk-application-prefer-dark-theme\n") << false << ""
        << "";
    // A carriage return left on the line would make the theme "Yaru\r" and fail the comparison.
    QTest::newRow("false, and CRLF line ends")
        << QByteArray("[Settings]\r\ngtk-application-prefer-dark-theme=false\r\ngtk-theme-name=Yaru\r\n") << false
        << "Yaru"
        << "";
}

void TestDesktopTheme::readsGtkSettingsIni()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, preferDark);
    QFETCH(QString, theme);
    QFETCH(QString, font);
    GtkDesktopSettings settings;
    ReadGtkSettingsIni(text, settings);
    QCOMPARE(settings.preferDarkTheme, preferDark);
    QCOMPARE(settings.gtkTheme, theme);
    QCOMPARE(settings.fontName, font);
}

void TestDesktopTheme::readsPangoFontNames_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("family"); // empty: no font
    QTest::addColumn<int>("points");
    QTest::newRow("family and size") << "Cantarell 11"
                                     << "Cantarell" << 11;
    // Only the last word is the size, the rest is the family; 10.5 is expected as 10 whole points.
    QTest::newRow("a family of several words, half a point") << "Noto Sans CJK JP 10.5"
                                                             << "Noto Sans CJK JP" << 10;
    QTest::newRow("no size") << "Cantarell"
                             << "" << 0;
    QTest::newRow("empty") << ""
                           << "" << 0;
    // A number alone is not enough: a size out of all proportion gives no font, just like a
    // missing one.
    QTest::newRow("an absurd size") << "Sans 5000"
                                    << "" << 0;
}

void TestDesktopTheme::readsPangoFontNames()
{
    QFETCH(QString, description);
    QFETCH(QString, family);
    QFETCH(int, points);
    const std::optional<QFont> font = FontFromPangoName(description);
    QCOMPARE(font.has_value(), !family.isEmpty());
    // Rows without a font end here, so their 0 points are never compared.
    if (font) {
        QCOMPARE(font->family(), family);
        QCOMPARE(font->pointSize(), points);
    }
}

namespace {

// The portal's announcement of a changed setting, sent by another process as
// the portal sends it (a signal sent from this process would reach the
// program's connection by another way). value is "uint32:1", "string:...".
void AnnounceSetting(const QString& group, const QString& key, const QString& value)
{
    // The variant: prefix wraps the typed value, so "uint32:1" is sent as "variant:uint32:1". With
    // no destination given, the signal goes to every listener on the session bus.
    QProcess send;
    send.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--type=signal"),
                QStringLiteral("/org/freedesktop/portal/desktop"),
                QStringLiteral("org.freedesktop.portal.Settings.SettingChanged"), QStringLiteral("string:") + group,
                QStringLiteral("string:") + key, QStringLiteral("variant:") + value});
    // Waits only until dbus-send has exited. The signal itself is handled later, when the caller's
    // QTRY_COMPARE runs the event loop.
    QVERIFY(send.waitForFinished());
    QCOMPARE(send.exitCode(), 0);
}

} // namespace

// Dark mode turned on and off, another font, while the program runs.
void TestDesktopTheme::followsTheDesktopsChanges()
{
    // Read from the running application instead of taken as kLight, since this process starts with
    // whatever theme its own session gives it. Both values are what the changes below must return
    // to.
    const QString light = QApplication::palette().color(QPalette::Window).name();
    const QFont font = QApplication::font();
    auto follower = std::make_unique<SettingsPortalFollower>(GtkDesktopSettings{}, nullptr);
    // Starting to follow with empty settings must not change the colours by itself.
    QCOMPARE(QApplication::palette().color(QPalette::Window).name(), light);

    AnnounceSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                    QStringLiteral("uint32:1"));
    QTRY_COMPARE(QApplication::palette().color(QPalette::Window).name(), QString::fromLatin1(kDark));
    AnnounceSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                    QStringLiteral("uint32:0"));
    QTRY_COMPARE(QApplication::palette().color(QPalette::Window).name(), light);

    AnnounceSetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("font-name"),
                    QStringLiteral("string:DejaVu Serif 13"));
    QTRY_COMPARE(QApplication::font().family(), QStringLiteral("DejaVu Serif"));
    // No waiting needed: family and size come in one QFont, so the size is there once the family
    // is.
    QCOMPARE(QApplication::font().pointSize(), 13);
    // Sent between two font changes; a key the program does not use must disturb neither the font
    // nor the settings checked below.
    AnnounceSetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("unrelated-key"),
                    QStringLiteral("uint32:5"));
    // A name without a size gives the font Qt would choose.
    AnnounceSetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("font-name"),
                    QStringLiteral("string:Cantarell"));
    QTRY_COMPARE(QApplication::font(), font);
    // The name is kept as announced, even though it gave no font of its own.
    QCOMPARE(follower->Settings().fontName, QStringLiteral("Cantarell"));
}

// Drawn, a deferred icon is the style's own; the style keeps its name,
// palette and metrics.
void TestDesktopTheme::deferredIconsAreTheStylesOwn()
{
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarCloseButton,
                                            QStyle::SP_MessageBoxCritical};
    // Drawn to images now, because DeferStandardIcons changes the application's style and the
    // originals could not be asked for in the same way afterwards. The name, palette and metric
    // below are read early for the same reason.
    std::vector<QImage> before;
    for (QStyle::StandardPixmap which : icons)
        before.push_back(QApplication::style()->standardIcon(which).pixmap(16, 16).toImage());
    const QString name = QApplication::style()->name();
    const QPalette palette = QApplication::style()->standardPalette();
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent);

    DeferStandardIcons();
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(proxy);
    // Asked of the wrapped style, as the probe does; the palette and metric below go through the
    // proxy, to show that it passes them on.
    QCOMPARE(proxy->baseStyle()->name(), name);
    QCOMPARE(proxy->standardPalette(), palette);
    QCOMPARE(proxy->pixelMetric(QStyle::PM_ToolBarExtensionExtent), extent);
    for (std::size_t i = 0; i < std::size(icons); ++i) {
        const QIcon icon = proxy->standardIcon(icons[i]);
        QVERIFY(!icon.isNull());
        // Asking for the pixmap is what makes a deferred icon draw. The size must be the 16 x 16
        // used before, as the images are compared pixel by pixel.
        QCOMPARE(icon.pixmap(16, 16).toImage(), before[i]);
    }
}

// Creates the QApplication whose palette, font and style the last two tests read and change.
QTEST_MAIN(TestDesktopTheme)
#include "tst_desktoptheme.moc"
