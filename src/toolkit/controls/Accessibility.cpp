/*
 * Gives Qt an accessibility factory that maps a few class names to roles and builds a standard
 * widget interface with the role found.
 */
#include "toolkit/controls/Accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tintara {
namespace {

struct RoleOfClass {
    const char* className;
    QAccessible::Role role;
};

// The toolkit's controls that Qt would otherwise describe as plain areas.
const RoleOfClass kRoles[] = {
    {"tintara::TLabel", QAccessible::StaticText},
    {"tintara::TStatusBar", QAccessible::StatusBar},
    {"tintara::TStatusPanelText", QAccessible::StaticText},
    {"tintara::TStatusNote", QAccessible::Notification},
};

QAccessibleInterface* ToolkitAccessible(const QString& className, QObject* object)
{
    // A null result means this factory has no answer, which leaves the object to Qt's other ways
    // of describing it.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    for (const RoleOfClass& entry : kRoles)
        if (className == QLatin1String(entry.className))
            return new QAccessibleWidget(widget, entry.role);
    return nullptr;
}

} // namespace

void UseToolkitAccessibility()
{
    // The static's initialiser runs on the first call only, so later calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(ToolkitAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace tintara
