/*
 * Converts between TColor and Qt's colours.
 */
#include "toolkit/Colors.h"

#include <QApplication>
#include <QPalette>

namespace tintara {
namespace {

QPalette::ColorRole RoleOf(TColor systemColor)
{
    switch (systemColor) {
    case clBtnShadow: return QPalette::Dark;
    case clBtnHighlight: return QPalette::Light;
    case clBtnText: return QPalette::ButtonText;
    case clWindow: return QPalette::Base;
    case clWindowText: return QPalette::WindowText;
    default: return QPalette::Window; // clBtnFace
    }
}

} // namespace

QColor ToQColor(TColor color)
{
    // System colours are looked up in the palette on each call, so a colour kept from an earlier
    // call does not follow a palette change.
    if ((color & kSystemColor) == kSystemColor)
        return QApplication::palette().color(QPalette::Active, RoleOf(color));
    // Red is the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color)
{
    // Alpha is dropped.
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

} // namespace tintara
