#include "toolkit/controls/TimeText.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <optional>
#include <vector>

namespace tintara {
namespace {

// One piece of a Qt time format: a field ("H", "mm", "AP", "t") or literal
// text, which the format either quotes or writes bare.
struct Piece {
    enum Kind { Field, Bare, Quoted } kind;
    QString text;

    bool IsField(QChar letter) const { return kind == Field && text.front() == letter; }
    bool IsHour() const { return IsField(QLatin1Char('h')) || IsField(QLatin1Char('H')); }
    bool IsDayPeriod() const { return IsField(QLatin1Char('a')) || IsField(QLatin1Char('A')); }
};

using Pieces = std::vector<Piece>;

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Letters Qt formats a time with; "AP" and "ap" are read as one field.
bool IsTimeField(QChar letter)
{
    return QStringLiteral("hHmszatA").contains(letter);
}

// Adjacent literal texts of one kind are one piece.
void AddLiteral(Pieces& pieces, Piece::Kind kind, const QString& text)
{
    if (!pieces.empty() && pieces.back().kind == kind)
        pieces.back().text += text;
    else
        pieces.push_back({kind, text});
}

// A quoted literal from the quote at `at`; "''" stands for one quote.
qsizetype ReadQuoted(const QString& format, qsizetype at, Pieces& pieces)
{
    QString text;
    qsizetype i = at + 1;
    for (; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('\''))
            text += format[i];
        else if (i + 1 < format.size() && format[i + 1] == QLatin1Char('\''))
            text += format[++i];
        else
            break;
    }
    if (i == at + 1 && i < format.size())
        AddLiteral(pieces, Piece::Quoted, QStringLiteral("'")); // "''" outside quotes is one quote
    else
        AddLiteral(pieces, Piece::Quoted, text);
    return i + 1;
}

// A run of one letter from `at`. Letters Qt does not know in a time are
// taken from the locale data's own notation: "B" and "b" are day periods
// and become "AP"; anything else is left out rather than shown as a letter.
qsizetype ReadField(const QString& format, qsizetype at, Pieces& pieces)
{
    const QChar letter = format[at];
    qsizetype end = at + 1;
    if ((letter == QLatin1Char('A') || letter == QLatin1Char('a')) && end < format.size() &&
        (format[end] == QLatin1Char('P') || format[end] == QLatin1Char('p')))
        ++end;
    else
        while (end < format.size() && format[end] == letter)
            ++end;
    const QString run = format.mid(at, end - at);
    if (letter == QLatin1Char('B') || letter == QLatin1Char('b'))
        pieces.push_back({Piece::Field, QStringLiteral("AP")});
    else if (IsTimeField(letter))
        pieces.push_back({Piece::Field, run});
    return end;
}

Pieces Parse(const QString& format)
{
    Pieces pieces;
    qsizetype i = 0;
    while (i < format.size()) {
        if (format[i] == QLatin1Char('\''))
            i = ReadQuoted(format, i, pieces);
        else if (IsAsciiLetter(format[i]))
            i = ReadField(format, i, pieces);
        else
            AddLiteral(pieces, Piece::Bare, format.mid(i++, 1));
    }
    return pieces;
}

QString Quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString Join(const Pieces& pieces)
{
    QString format;
    for (const Piece& piece : pieces)
        format += piece.kind == Piece::Quoted ? Quoted(piece.text) : piece.text;
    return format;
}

std::optional<qsizetype> Find(const Pieces& pieces, QChar letter)
{
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].IsField(letter))
            return qsizetype(i);
    return std::nullopt;
}

std::optional<qsizetype> FindHour(const Pieces& pieces)
{
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].IsHour())
            return qsizetype(i);
    return std::nullopt;
}

// A separator the seconds can repeat: written bare and without letters.
bool IsPlainSeparator(const Piece& piece)
{
    if (piece.kind != Piece::Bare || piece.text.trimmed().isEmpty())
        return false;
    for (QChar c : piece.text)
        if (c.isLetter())
            return false;
    return true;
}

void WithTwoDigits(Pieces& pieces)
{
    for (Piece& piece : pieces) {
        if (piece.IsField(QLatin1Char('m')))
            piece.text = QStringLiteral("mm");
        else if (piece.IsField(QLatin1Char('s')))
            piece.text = QStringLiteral("ss");
    }
}

// The short format with seconds after the minutes, joined by the separator
// between hour and minutes; none when that separator is not plain.
std::optional<Pieces> ShortWithSeconds(Pieces pieces)
{
    const auto hour = FindHour(pieces);
    const auto minutes = Find(pieces, QLatin1Char('m'));
    if (!hour || !minutes || *minutes != *hour + 2 || !IsPlainSeparator(pieces[std::size_t(*hour + 1)]))
        return std::nullopt;
    if (!Find(pieces, QLatin1Char('s'))) {
        const Piece separator = pieces[std::size_t(*hour + 1)];
        pieces.insert(pieces.begin() + *minutes + 1, {separator, Piece{Piece::Field, QStringLiteral("ss")}});
    }
    WithTwoDigits(pieces);
    return pieces;
}

// Text that only surrounded the time zone: brackets, commas and blanks.
bool IsZoneDecoration(QChar c)
{
    return c.isSpace() || QStringLiteral("()[],").contains(c);
}

void TrimBareEnds(Pieces& pieces)
{
    while (!pieces.empty() && pieces.back().kind == Piece::Bare) {
        QString& text = pieces.back().text;
        while (!text.isEmpty() && IsZoneDecoration(text.back()))
            text.chop(1);
        if (!text.isEmpty())
            break;
        pieces.pop_back();
    }
    while (!pieces.empty() && pieces.front().kind == Piece::Bare) {
        QString& text = pieces.front().text;
        while (!text.isEmpty() && IsZoneDecoration(text.front()))
            text.remove(0, 1);
        if (!text.isEmpty())
            break;
        pieces.erase(pieces.begin());
    }
}

// The long format without its time zone and the brackets around it.
std::optional<Pieces> LongWithoutZone(const Pieces& longFormat)
{
    Pieces pieces;
    for (const Piece& piece : longFormat) {
        if (piece.IsField(QLatin1Char('t')))
            continue;
        if (piece.kind == Piece::Field)
            pieces.push_back(piece);
        else
            AddLiteral(pieces, piece.kind, piece.text); // the texts on both sides of the zone meet
    }
    for (Piece& piece : pieces)
        if (piece.kind == Piece::Bare) {
            piece.text.remove(QStringLiteral("()"));
            piece.text.remove(QStringLiteral("[]"));
        }
    TrimBareEnds(pieces);
    if (!FindHour(pieces) || !Find(pieces, QLatin1Char('m')) || !Find(pieces, QLatin1Char('s')))
        return std::nullopt;
    WithTwoDigits(pieces);
    return pieces;
}

// The day period stands apart from the digits by one blank, also where the
// locale writes the two together (zh_TW's "Bh:mm").
void DayPeriodApart(Pieces& pieces)
{
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const bool touching = pieces[i].kind == Piece::Field && pieces[i + 1].kind == Piece::Field;
        const bool dayPeriod = pieces[i].IsDayPeriod() || pieces[i + 1].IsDayPeriod();
        if (touching && dayPeriod)
            pieces.insert(pieces.begin() + qsizetype(i) + 1, Piece{Piece::Bare, QStringLiteral(" ")});
    }
}

Pieces FormatPieces(const QLocale& locale)
{
    std::optional<Pieces> pieces = ShortWithSeconds(Parse(locale.timeFormat(QLocale::ShortFormat)));
    if (!pieces)
        pieces = LongWithoutZone(Parse(locale.timeFormat(QLocale::LongFormat)));
    if (!pieces)
        pieces = Parse(QStringLiteral("HH:mm:ss"));
    DayPeriodApart(*pieces);
    return *pieces;
}

// Each piece's text in the time: literals as written, fields as Qt formats
// them. The fields are formatted together, so that the hour follows the
// day period's 12-hour clock, between markers that split them apart again.
QStringList PieceTexts(const Pieces& pieces, QTime time, const QLocale& locale)
{
    static const QChar marker(0x0001);
    Pieces fields;
    for (const Piece& piece : pieces)
        if (piece.kind == Piece::Field) {
            if (!fields.empty())
                fields.push_back({Piece::Quoted, marker});
            fields.push_back(piece);
        }
    const QStringList fieldTexts = locale.toString(time, Join(fields)).split(marker);
    QStringList texts;
    qsizetype field = 0;
    for (const Piece& piece : pieces)
        texts << (piece.kind == Piece::Field ? fieldTexts.value(field++) : piece.text);
    return texts;
}

bool HasLetter(const QString& text)
{
    for (QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

qsizetype Graphemes(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// The word one grapheme shorter, marked as shortened: "பிற்பகல்" becomes
// "பிற்பக…", then "பிற்ப…", and at last nothing. Blanks around the word stay.
QString Shortened(const QString& word)
{
    static const QString ellipsis(QChar(0x2026));
    const qsizetype lead = word.size() - QString(word).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
    const qsizetype trail = word.size() - QString(word).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
    QString core = word.mid(lead, word.size() - lead - trail);
    if (core.isEmpty())
        return word;
    if (core.endsWith(ellipsis))
        core.chop(1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, core);
    finder.toEnd();
    const qsizetype last = finder.toPreviousBoundary();
    return word.left(lead) + (last > 0 ? core.left(last) + ellipsis : QString()) + word.right(trail);
}

// The same format on the 24-hour clock: the hour counts 0 to 23 with as many
// digits as before, and the day period goes with the blanks that kept it
// apart. None when the format has no day period.
std::optional<Pieces> TwentyFourHourClock(const Pieces& pieces)
{
    Pieces clock;
    bool hadDayPeriod = false;
    for (const Piece& piece : pieces) {
        if (piece.IsDayPeriod()) {
            hadDayPeriod = true;
        } else if (piece.IsField(QLatin1Char('h'))) {
            clock.push_back({Piece::Field, QString(piece.text).replace(QLatin1Char('h'), QLatin1Char('H'))});
        } else if (piece.kind == Piece::Field) {
            clock.push_back(piece);
        } else {
            AddLiteral(clock, piece.kind, piece.text);
        }
    }
    if (!hadDayPeriod)
        return std::nullopt;
    TrimBareEnds(clock);
    for (Piece& piece : clock)
        if (piece.kind == Piece::Bare && piece.text.trimmed().isEmpty())
            piece.text = QStringLiteral(" "); // the blanks on both sides of the day period met
    return clock;
}

struct Fitting {
    QString text;
    bool fits = false;
};

// The time in these pieces, with the locale's words shortened, longest
// first, until it fits. The day period is never shortened: cut down, "PM"
// could be read as "AM" or as nothing, which would make the time twelve hours
// wrong.
Fitting ShortenedToFit(const Pieces& pieces, QTime time, const QLocale& locale,
                       const std::function<bool(const QString&)>& fits)
{
    QStringList texts = PieceTexts(pieces, time, locale);
    std::vector<std::size_t> words; // the literal words: what may be shortened
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].kind != Piece::Field && HasLetter(pieces[i].text))
            words.push_back(i);
    QString text = texts.join(QString());
    while (!fits(text)) {
        std::optional<std::size_t> longest;
        for (std::size_t i : words)
            if (!texts[qsizetype(i)].trimmed().isEmpty() &&
                (!longest || Graphemes(texts[qsizetype(i)]) > Graphemes(texts[qsizetype(*longest)])))
                longest = i;
        if (!longest)
            return {text, false}; // the digits and the day period alone are left
        texts[qsizetype(*longest)] = Shortened(texts[qsizetype(*longest)]);
        text = texts.join(QString()).simplified();
    }
    return {text, true};
}

} // namespace

QString LongTimeFormat(const QLocale& locale)
{
    return Join(FormatPieces(locale));
}

QString LongTimeText(QTime time, const QLocale& locale)
{
    return locale.toString(time, LongTimeFormat(locale));
}

QString FittingTimeText(QTime time, const QLocale& locale, const std::function<bool(const QString&)>& fits)
{
    const Pieces pieces = FormatPieces(locale);
    const Fitting fitting = ShortenedToFit(pieces, time, locale, fits);
    if (fitting.fits)
        return fitting.text;
    if (const auto clock = TwentyFourHourClock(pieces))
        return ShortenedToFit(*clock, time, locale, fits).text;
    return fitting.text;
}

} // namespace tintara
