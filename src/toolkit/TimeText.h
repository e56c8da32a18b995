#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace tintara {

// The locale's long time format without a time zone: the hour as the locale
// writes it, minutes and seconds with two digits, joined by the locale's time
// separator, with its AM/PM designator where it uses a 12-hour clock.
QString LongTimeFormat(const QLocale& locale);

QString LongTimeText(QTime time, const QLocale& locale);

} // namespace tintara
