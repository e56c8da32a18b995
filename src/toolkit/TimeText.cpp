#include "toolkit/TimeText.h"

namespace tintara {
namespace {

// Qt's long format carries the time zone; its short format has everything
// else but the seconds, which go after the minutes with the same separator
// that stands before them.
QString WithSeconds(const QString& shortFormat)
{
    const qsizetype minutes = shortFormat.indexOf(QLatin1String("mm"));
    if (minutes < 0 || shortFormat.contains(QLatin1Char('s')))
        return shortFormat;
    qsizetype separatorStart = minutes;
    while (separatorStart > 0 && !QStringLiteral("hHk").contains(shortFormat[separatorStart - 1]))
        --separatorStart;
    const QString separator = shortFormat.mid(separatorStart, minutes - separatorStart);
    QString format = shortFormat;
    format.insert(minutes + 2, separator + QStringLiteral("ss"));
    return format;
}

} // namespace

QString LongTimeFormat(const QLocale& locale)
{
    QString format = WithSeconds(locale.timeFormat(QLocale::ShortFormat));
    // The designator stands apart from the time by one plain blank.
    format.replace(QChar(0x202F), QLatin1Char(' '));
    format.replace(QChar(0x00A0), QLatin1Char(' '));
    return format;
}

QString LongTimeText(QTime time, const QLocale& locale)
{
    return locale.toString(time, LongTimeFormat(locale));
}

} // namespace tintara
