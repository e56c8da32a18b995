/*
 * Translates placement settings into Qt's drawing flags and prepares captions for drawing, working
 * only on the values passed in.
 */
#include "toolkit/core/TextPlacement.h"

namespace tintara {

int QtFlags(const TextPlacement& placement)
{
    int flags = 0;
    switch (placement.alignment) {
    case taLeftJustify: flags |= Qt::AlignLeft; break;
    case taRightJustify: flags |= Qt::AlignRight; break;
    case taCenter: flags |= Qt::AlignHCenter; break;
    }
    switch (placement.layout) {
    case tlTop: flags |= Qt::AlignTop; break;
    case tlCenter: flags |= Qt::AlignVCenter; break;
    case tlBottom: flags |= Qt::AlignBottom; break;
    }
    flags |= placement.accelChars ? Qt::TextShowMnemonic : 0;
    // Qt breaks lines at "\n" unless told otherwise, so the single-line flag is set when multiLine
    // is off.
    flags |= placement.multiLine ? 0 : Qt::TextSingleLine;
    return flags;
}

QRect CenteredLineBox(const QRect& area, int lineHeight)
{
    // Integer division truncates towards zero: a shorter line leaves the odd
    // pixel below it, a taller one reaches that pixel further down.
    const int top = area.top() + (area.height() - lineHeight) / 2;
    // In an area 20 high, a line of 15 starts 2 below the top and leaves 3 under it; a line of 25
    // starts 2 above and reaches 3 past the bottom.
    return QRect(area.left(), top, area.width(), lineHeight);
}

QString WithLineBreaks(QString text)
{
    // Pairs go first; otherwise "\r\n" would turn into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString VisibleText(const QString& caption)
{
    QString visible;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the marker and takes the next character literally, so "&File" gives "File" and
        // "A&&B" gives "A&B"; a lone "&" at the end is dropped.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        else if (caption[i] == QLatin1Char('&'))
            continue;
        visible += caption[i];
    }
    return visible;
}

} // namespace tintara
