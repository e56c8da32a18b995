// Starts Qt the way the program does, on the theme chosen for the desktop
// and with its style's icons deferred, and prints what the application got from it, one "key=value" a line:
//   gtk3-plugin   whether Qt's GTK 3 theme plugin is loaded (yes/no)
//   style         the style's name
//   icon-theme    the icon theme's name
//   font          the application font's family and size in points
//   window        the window colour, #rrggbb
//   ui-effects    whether Qt's general widget animations are on (yes/no)

#include "toolkit/theme/DeferredIcons.h"
#include "toolkit/theme/DesktopTheme.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>

#include <cstdio>

namespace {

bool Gtk3PluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqgtk3.so");
}

void Print(const char* key, const QString& value)
{
    std::printf("%s=%s\n", key, value.toUtf8().constData());
}

const char* YesNo(bool value)
{
    return value ? "yes" : "no";
}

} // namespace

int main(int, char* argv[])
{
    tintara::DesktopThemeChoice theme(argv[0]);
    QApplication application(theme.Argc(), theme.Argv());
    theme.Finish();
    tintara::DeferStandardIcons();

    std::printf("gtk3-plugin=%s\n", YesNo(Gtk3PluginLoaded()));
    // The style that draws: the one the program's proxy wraps.
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    Print("style", (proxy ? proxy->baseStyle() : QApplication::style())->name());
    Print("icon-theme", QIcon::themeName());
    const QFont font = QApplication::font();
    Print("font", font.family() + QLatin1Char(' ') + QString::number(font.pointSize()));
    Print("window", QApplication::palette().color(QPalette::Window).name());
    std::printf("ui-effects=%s\n", YesNo(QApplication::isEffectEnabled(Qt::UI_General)));
    return 0;
}
