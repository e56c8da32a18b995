/*
 * Turns the toolkit's colour numbers into Qt colours and back. Fixed colours are unpacked byte by
 * byte, while system colours are looked up in the application palette or, for mixed pairs, in a
 * fixed light table.
 */
#include "toolkit/core/Colors.h"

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

bool IsSystem(TColor color)
{
    // The whole top byte must be set; fixed colours have 0 there.
    return (color & kSystemColor) == kSystemColor;
}

} // namespace

QColor ToQColor(TColor color)
{
    // The Active group is used whatever the state of the window being drawn.
    if (IsSystem(color))
        return QApplication::palette().color(QPalette::Active, RoleOf(color));
    // Red is the lowest byte: clMaroon, 0x000080, gives red 128, green 0 and blue 0.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Qt's own light scheme, the one the application has when no desktop theme
// sets another.
QColor StandardColor(TColor color)
{
    switch (color) {
    case clBtnFace: return QColor(0xEF, 0xEF, 0xEF);
    case clBtnShadow: return QColor(0x9F, 0x9F, 0x9F);
    case clBtnHighlight: return QColor(0xFF, 0xFF, 0xFF);
    case clBtnText: return QColor(0x00, 0x00, 0x00);
    case clWindow: return QColor(0xFF, 0xFF, 0xFF);
    case clWindowText: return QColor(0x00, 0x00, 0x00);
    default: return ToQColor(color);
    }
}

ColorPair ResolvePair(TColor ground, TColor text)
{
    if (IsSystem(ground) == IsSystem(text))
        return {ToQColor(ground), ToQColor(text)};
    // clWhite with clWindowText gives black on white even under a dark palette; the fixed colour
    // of the pair passes through StandardColor unchanged.
    return {StandardColor(ground), StandardColor(text)};
}

TColor FromQColor(const QColor& color)
{
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

} // namespace tintara
