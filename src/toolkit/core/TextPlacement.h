#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace tintara {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

struct TextPlacement {
    TAlignment alignment = taLeftJustify;
    TTextLayout layout = tlTop;
    bool accelChars = true; // "&" underlines the next character, "&&" shows one "&"
    bool multiLine = false; // line breaks in the text start new lines
};

int QtFlags(const TextPlacement& placement);

// The box of one line of text, as tall as the font's line, centred
// vertically in area the way the system centres a one-line caption, in whole
// pixels: the top moves by half the difference in height, truncated towards
// zero. A taller line's box reaches outside area; the caller clips to area.
QRect CenteredLineBox(const QRect& area, int lineHeight);

// A caption as the system draws it: "\r", "\n" and "\r\n" are line breaks.
QString WithLineBreaks(QString text);

// The text as the user sees it: access-key markers removed, "&&" as "&".
QString VisibleText(const QString& caption);

} // namespace tintara
