#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace tintara {

// The locale's long time format without a time zone: the hour as the locale
// writes it, minutes and seconds with two digits, joined by the locale's time
// separator, with its AM/PM designator where it uses a 12-hour clock. Where
// the locale's short format has no plain separator between hour and minutes
// (a quoted word, as in fr_CA's "HH 'h' mm"), its long format without the
// time zone is used instead.
QString LongTimeFormat(const QLocale& locale);

QString LongTimeText(QTime time, const QLocale& locale);

} // namespace tintara
