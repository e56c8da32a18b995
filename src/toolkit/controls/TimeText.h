#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

#include <functional>

namespace tintara {

// The locale's long time format without a time zone: the hour as the locale
// writes it, minutes and seconds with two digits, joined by the locale's time
// separator, with its AM/PM designator where it uses a 12-hour clock (one
// blank apart from the digits where the locale writes them together). Where
// the locale's short format has no plain separator between hour and minutes
// (a quoted word, as in fr_CA's "HH 'h' mm", or words, as in dz_BT), its long
// format without the time zone is used instead.
QString LongTimeFormat(const QLocale& locale);

QString LongTimeText(QTime time, const QLocale& locale);

// The long time text, shortened where it does not fit: the day period and
// the locale's words lose their last letters (marked by "…"), longest first,
// until the text fits; the hours, minutes and seconds stay whole.
QString FittingTimeText(QTime time, const QLocale& locale, const std::function<bool(const QString&)>& fits);

} // namespace tintara
