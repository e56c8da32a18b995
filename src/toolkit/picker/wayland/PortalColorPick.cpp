/*
 * Turns the portal's answer to PickColor into a TPortalPick. StartPortalColorPick wraps the
 * caller's callback and leaves the D-Bus work to StartPortalRequest; PickOf then sorts the answer
 * by its response code. Only code 0 goes on to ColorOfResults, which unpacks the value, and
 * ColorFromPortal, which checks and packs the channels.
 */
#include "toolkit/picker/wayland/PortalColorPick.h"

#include "toolkit/picker/wayland/PortalRequest.h"

#include <QDBusArgument>
#include <QVariantMap>

#include <cmath>
#include <utility>

namespace tintara {
namespace {

constexpr uint kFirstVersionWithPickColor = 2;

// The `color` of a response's results, when it is there as (ddd).
std::optional<TColor> ColorOfResults(const QVariantMap& results)
{
    const QVariant color = results.value(QStringLiteral("color"));
    // Qt leaves a structure inside a variant map as a QDBusArgument; a missing key gives an
    // invalid QVariant and fails here too.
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

TPortalPick PickOf(const TPortalAnswer& answer)
{
    if (!answer.Answered)
        return {TPortalPickEnd::Unavailable, 0, answer.Waited};
    switch (answer.Response) {
    case 0: break;
    case 1: return {TPortalPickEnd::Cancelled, 0, answer.Waited};
    default: return {TPortalPickEnd::Refused, 0, answer.Waited};
    }
    if (const std::optional<TColor> color = ColorOfResults(answer.Results))
        return {TPortalPickEnd::Taken, *color, answer.Waited};
    return {TPortalPickEnd::Broken, 0, answer.Waited};
}

} // namespace

void StartPortalColorPick(QObject* context, const QString& parentWindow, TPortalPickDone done)
{
    StartPortalRequest(context, QStringLiteral("PickColor"), kFirstVersionWithPickColor, parentWindow, {},
                       [done = std::move(done)](const TPortalAnswer& answer) { done(PickOf(answer)); });
}

std::optional<TColor> ColorFromPortal(double red, double green, double blue)
{
    TColor color = 0;
    int shift = 0;
    for (const double channel : {red, green, blue}) {
        if (!(channel >= 0.0 && channel <= 1.0)) // NaN too
            return std::nullopt;
        // Red lands in the lowest byte: (1.0, 0.5, 0.0) gives 255, 128 and 0, packed as 0x0080FF.
        color |= TColor(std::lround(channel * 255.0)) << shift;
        shift += 8;
    }
    return color;
}

} // namespace tintara
