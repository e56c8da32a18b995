#pragma once

#include "base/types/TColor.h"

#include <QColor>

namespace tintara {

// Named colours of the toolkit, stored as 0x00BBGGRR.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours carry a marker in the top byte and are looked up in the
// user's colour scheme (the application palette) each time they are drawn.
inline constexpr TColor kSystemColor = 0xFF000000;
inline constexpr TColor clBtnFace = kSystemColor | 1;
inline constexpr TColor clBtnShadow = kSystemColor | 2;
inline constexpr TColor clBtnHighlight = kSystemColor | 3;
inline constexpr TColor clBtnText = kSystemColor | 4;
inline constexpr TColor clWindow = kSystemColor | 5;
inline constexpr TColor clWindowText = kSystemColor | 6;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color); // plain RGB, top byte 0

// A system colour as the standard light scheme has it, whatever the user's
// scheme; a fixed colour as it is.
QColor StandardColor(TColor color);

// The ground and the text colour of one control as drawn. Where one of the
// two is fixed and the other a system colour, the system colour comes from
// the standard light scheme: a white field keeps black text and a blue one
// white text on a dark desktop too. Two system colours, or two fixed ones,
// stay as they are.
struct ColorPair {
    QColor ground;
    QColor text;
};
ColorPair ResolvePair(TColor ground, TColor text);

} // namespace tintara
