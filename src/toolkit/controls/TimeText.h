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

// The long time text, shortened where it does not fit: the locale's words
// lose their last letters (marked by "…"), longest first, until the text
// fits; the hours, minutes and seconds stay whole, and so does the day
// period, which says which half of the day the hour counts in. Where the text
// does not fit with it, the time is written on the 24-hour clock instead
// (14:05:07 rather than "2:05:07" with its "PM" cut off), its words again
// shortened as far as needed.
QString FittingTimeText(QTime time, const QLocale& locale, const std::function<bool(const QString&)>& fits);

} // namespace tintara
