#pragma once

#include "toolkit/core/Colors.h"

#include <QFont>
#include <QString>

namespace tintara {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font as the forms describe it: a face, the character height in pixels
// at 96 dpi (without internal leading), styles and a colour.
struct TFont {
    QString Name;
    int Height = 12;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
};

// The Japanese faces the forms name, mapped to the faces installed here:
// proportional for proportional, fixed pitch for fixed pitch.
QString ResolveFace(const QString& face);

// 12 pixels are 9 points at 96 pixels per inch.
int PointsToPixels(int points);

QFont MakeQFont(const TFont& font);

} // namespace tintara
