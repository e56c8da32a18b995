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

// A caption as the system draws it: "\r", "\n" and "\r\n" are line breaks.
QString WithLineBreaks(QString text);

// The text as the user sees it: access-key markers removed, "&&" as "&".
QString VisibleText(const QString& caption);

} // namespace tintara
