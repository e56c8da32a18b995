// The status bar: one decision whether a text fits its panel, the Japanese
// face in every locale, every code the program writes whole in panel 0, the
// time in panel 1 in every locale read back as the time it was made from,
// and what a screen reader finds and hears.

#include "base/color/ColorPackage.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/StatusBar.h"
#include "toolkit/controls/TimeText.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QtTest>

#include <array>
#include <cmath>
#include <optional>

using namespace tintara;

namespace {

// The bar as the main window has it.
struct MainWindowBar {
    TStatusBar bar{nullptr};
    MainWindowBar()
    {
        bar.resize(362, 24);
        bar.SetPanels({{100, taCenter, bvLowered, {}},
                       {100, taCenter, bvLowered, {}},
                       {60, taRightJustify, bvNone, QStringLiteral("(C) 2025-2026 Tintara ")}});
    }
};

// A width in 1/64 pixel, the unit Qt lays text out in.
qint64 Units(qreal width)
{
    return qRound64(width * 64);
}

// The text with every decimal digit, of any script, as an ASCII digit.
QString AsciiDigits(const QString& text)
{
    QString ascii;
    for (char32_t c : text.toUcs4())
        ascii += QChar::isDigit(c) ? QString(QChar(char16_t(u'0' + QChar::digitValue(c)))) : QString::fromUcs4(&c, 1);
    return ascii;
}

QAccessibleInterface* ChildWithRole(QAccessibleInterface* parent, QAccessible::Role role, int nth = 0)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && child->role() == role && nth-- == 0)
            return child;
    return nullptr;
}

} // namespace

class TestStatusBar : public QObject {
    Q_OBJECT

private slots:
    void fitsDecision_data();
    void fitsDecision();
    void writesInTheJapaneseFace();
    void everyCodeFitsPanel0();
    void timeReadsBackInEveryLocale();
    void tamilAfternoonOnTheTwentyFourHourClock();
    void screenReaderFindsAStatusBarOfLabels();
    void panel0TextIsAnnounced();
    void labelsAreStaticText();
};

// One decision for painting and tool tip: a text exactly as wide as the
// panel's text area shows whole; a pixel more, or far more, shows its
// beginning with an ellipsis and the whole text as the tool tip.
void TestStatusBar::fitsDecision_data()
{
    QTest::addColumn<int>("narrower"); // pixels the text area lacks
    QTest::addColumn<bool>("fits");
    QTest::newRow("FitsExactly") << 0 << true;
    QTest::newRow("OnePixelTooWide") << 1 << false;
    QTest::newRow("FarTooWide") << 40 << false;
}

void TestStatusBar::fitsDecision()
{
    QFETCH(int, narrower);
    QFETCH(bool, fits);
    const QString text = QStringLiteral("色コードとして読めません");
    TStatusBar bar(nullptr);
    const int textWidth = int(std::ceil(QFontMetricsF(bar.font()).horizontalAdvance(text)));
    const int panel = textWidth + 4 - narrower; // a 1-pixel frame and a 1-pixel indent on each side
    bar.resize(panel + 60, 24);
    bar.SetPanels({{panel, taCenter, bvLowered, {}}, {60, taRightJustify, bvNone, {}}});
    bar.SetPanelText(0, text);

    QCOMPARE(bar.Fits(0, text), fits);
    QCOMPARE(bar.HintAt(bar.PanelRect(0).center()), fits ? QString() : text);
    const QString shown = bar.ShownText(0);
    if (fits) {
        QCOMPARE(shown, text);
    } else {
        QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < text.size(), qPrintable(shown));
        QVERIFY(text.startsWith(shown.chopped(1)));
        QVERIFY(bar.Fits(0, shown));
    }
    // The panel draws what ShownText says, and nothing else.
    TStatusBar drawn(nullptr);
    drawn.resize(bar.size());
    drawn.SetPanels({{panel, taCenter, bvLowered, {}}, {60, taRightJustify, bvNone, {}}});
    drawn.SetPanelText(0, shown);
    QCOMPARE(bar.grab().toImage(), drawn.grab().toImage());
    if (!fits) {
        TStatusBar whole(nullptr); // and that is not the whole text cut off
        whole.resize(bar.size());
        whole.SetPanels({{panel + narrower + 10, taCenter, bvLowered, {}}, {60, taRightJustify, bvNone, {}}});
        whole.SetPanelText(0, text);
        QVERIFY(bar.grab().toImage() != whole.grab().toImage());
    }
}

// The Japanese user-interface face at the window font's size, not the
// locale's status-bar font.
void TestStatusBar::writesInTheJapaneseFace()
{
    const TStatusBar bar(nullptr);
    const QFontInfo info(bar.font());
    QCOMPARE(info.family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(info.pixelSize(), 12);
}

// All 16,777,216 colours' three codes fit panel 0 at scale 1. The face lays
// these characters out without kerning (every pair of them is as wide as its
// two advances, checked here, and so is a sample of whole codes), so a code
// is as wide as its fixed parts and its three two-digit channels: the 256
// channel strings' widths give every code's width.
void TestStatusBar::everyCodeFitsPanel0()
{
    MainWindowBar shown;
    const QFontMetricsF metrics(shown.bar.font());
    auto width = [&metrics](const std::string& text) {
        return Units(metrics.horizontalAdvance(QString::fromStdString(text)));
    };
    const QString alphabet = QStringLiteral("#$&H0123456789ABCDEF");
    for (QChar a : alphabet)
        for (QChar b : alphabet)
            QCOMPARE(Units(metrics.horizontalAdvance(QString(a) + b)),
                     Units(metrics.horizontalAdvance(a)) + Units(metrics.horizontalAdvance(b)));

    TColorPackage package;
    std::array<qint64, 256> channel{};
    for (int value = 0; value < 256; ++value) {
        package.SetRed(value);
        channel[std::size_t(value)] = width(package.GetRedHex());
    }
    const qint64 html = width("#"), vb = width("&H00") + width("&"), delphi = width("$00");
    std::array<qint64, 3> widest{};
    std::array<TColor, 3> widestColor{};
    for (TColor color = 0; color < 0x1000000; ++color) {
        const qint64 channels = channel[color & 0xFF] + channel[(color >> 8) & 0xFF] + channel[color >> 16];
        const std::array<qint64, 3> widths = {html + channels, vb + channels, delphi + channels};
        for (std::size_t i = 0; i < 3; ++i)
            if (widths[i] > widest[i]) {
                widest[i] = widths[i];
                widestColor[i] = color;
            }
        if (color % 65537 == 0) { // whole codes measure as their parts
            package.Color = color;
            QCOMPARE(width(package.GetHTMLCode()), widths[0]);
            QCOMPARE(width(package.GetVBCode()), widths[1]);
            QCOMPARE(width(package.GetDelphiCode()), widths[2]);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        package.Color = widestColor[i];
        const std::string code = i == 0 ? package.GetHTMLCode()
            : i == 1                    ? package.GetVBCode()
                                        : package.GetDelphiCode();
        const QString text = QString::fromStdString(code);
        QCOMPARE(width(code), widest[i]);
        QVERIFY2(shown.bar.Fits(0, text), qPrintable(text));
        shown.bar.SetPanelText(0, text);
        QCOMPARE(shown.bar.ShownText(0), text);
    }
    package.Color = widestColor[1];
    QCOMPARE(QString::fromStdString(package.GetVBCode()), QStringLiteral("&H00DDDDDD&"));
}

namespace {

// The time a reader takes from a shown time: its three runs of digits, and
// the half of the day where the text names it with the locale's whole AM or
// PM text (a designator cut short names nothing). None when the text cannot
// be read as one time.
std::optional<QTime> ReadBack(const QString& text, const QLocale& locale)
{
    static const QRegularExpression digitRuns(QStringLiteral("[0-9]+"));
    QList<int> numbers;
    for (const QRegularExpressionMatch& match : digitRuns.globalMatch(AsciiDigits(text)))
        numbers << match.captured().toInt();
    if (numbers.size() != 3)
        return std::nullopt;
    const QString am = locale.amText(), pm = locale.pmText();
    // Where one designator holds the other ("AM" in "PAM"), the longer one is what is written.
    const auto names = [&text](const QString& mine, const QString& other) {
        return !mine.isEmpty() && text.contains(mine, Qt::CaseInsensitive) &&
            !(other.size() > mine.size() && other.contains(mine, Qt::CaseInsensitive) &&
              text.contains(other, Qt::CaseInsensitive));
    };
    const bool morning = names(am, pm), afternoon = names(pm, am);
    int hour = numbers[0];
    if (morning && afternoon)
        return std::nullopt;
    if (morning || afternoon) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    const QTime time(hour, numbers[1], numbers[2]);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

bool NamesAHalf(const QString& text, const QLocale& locale)
{
    return (!locale.amText().isEmpty() && text.contains(locale.amText(), Qt::CaseInsensitive)) ||
        (!locale.pmText().isEmpty() && text.contains(locale.pmText(), Qt::CaseInsensitive));
}

} // namespace

// In every locale Qt knows, the time fits panel 1, and read back it is the
// time it was made from: its digits whole, and where a 12-hour clock would
// have had to lose its day period, the time is on the 24-hour clock instead.
void TestStatusBar::timeReadsBackInEveryLocale()
{
    MainWindowBar shown;
    const QTime times[] = {QTime(0, 5, 7),  QTime(9, 5, 7),   QTime(12, 5, 7),
                           QTime(14, 5, 8), QTime(21, 5, 7), QTime(22, 58, 58)};
    int shortened = 0, onTheClock = 0;
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales)
        for (const QTime& time : times) {
            shown.bar.SetPanelTime(1, time, locale);
            const QString text = shown.bar.PanelText(1);
            const QString where = locale.name() + QStringLiteral(" ") + time.toString() + QStringLiteral(": ") + text;
            QVERIFY2(shown.bar.Fits(1, text), qPrintable(where));
            QVERIFY2(ReadBack(text, locale) == time, qPrintable(where));
            const QString whole = LongTimeText(time, locale);
            shortened += text != whole ? 1 : 0;
            onTheClock += NamesAHalf(whole, locale) && !NamesAHalf(text, locale) ? 1 : 0;
        }
    qInfo("%d of %d times shortened to fit, %d of them on the 24-hour clock", shortened,
          int(std::size(times) * locales.size()), onTheClock);
    QVERIFY(shortened > 0);  // the test reaches the shortening
    QVERIFY(onTheClock > 0); // and the 24-hour clock
    shown.bar.SetPanelTime(1, QTime(14, 5, 7), QLocale(QStringLiteral("ja_JP")));
    QCOMPARE(shown.bar.PanelText(1), QStringLiteral("14:05:07"));
}

// Tamil writes the afternoon "பிற்பகல்", too wide for the panel beside the
// digits: the time is shown on the 24-hour clock, never as "2:05:08".
void TestStatusBar::tamilAfternoonOnTheTwentyFourHourClock()
{
    MainWindowBar shown;
    const QLocale tamil(QStringLiteral("ta_IN"));
    QVERIFY(!shown.bar.Fits(1, LongTimeText(QTime(14, 5, 8), tamil)));
    shown.bar.SetPanelTime(1, QTime(14, 5, 8), tamil);
    QCOMPARE(AsciiDigits(shown.bar.PanelText(1)), QStringLiteral("14:05:08"));
    shown.bar.SetPanelTime(1, QTime(9, 5, 8), tamil);
    QVERIFY(shown.bar.PanelText(1).contains(tamil.amText()) || shown.bar.PanelText(1) == QStringLiteral("9:05:08"));
}

// The bar is a status bar whose panels are labels that read their texts.
void TestStatusBar::screenReaderFindsAStatusBarOfLabels()
{
    MainWindowBar shown;
    shown.bar.show();
    shown.bar.SetPanelText(0, QStringLiteral("#808080"));
    shown.bar.SetPanelText(1, QStringLiteral("14:05:07"));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&shown.bar);
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    const QStringList expected = {"#808080", "14:05:07", "(C) 2025-2026 Tintara"};
    for (int i = 0; i < expected.size(); ++i) {
        QAccessibleInterface* panel = ChildWithRole(bar, QAccessible::StaticText, i);
        QVERIFY(panel);
        QCOMPARE(panel->text(QAccessible::Name), expected[i]);
        QVERIFY(!panel->state().invisible);
    }
}

// Each text written to panel 0 appears as a new notification inside the bar,
// which screen readers announce (the events themselves are checked on the
// desktop's accessibility bus by check_accessibility.py); an empty text
// announces nothing.
void TestStatusBar::panel0TextIsAnnounced()
{
    MainWindowBar shown;
    shown.bar.show();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&shown.bar);
    shown.bar.SetPanelText(0, QStringLiteral("&H00808080&"));
    QAccessibleInterface* note = ChildWithRole(bar, QAccessible::Notification);
    QVERIFY(note);
    QCOMPARE(note->text(QAccessible::Name), QStringLiteral("&H00808080&"));
    QVERIFY(!note->state().invisible);
    shown.bar.SetPanelText(0, {});
    note = ChildWithRole(bar, QAccessible::Notification);
    QVERIFY(!note || note->state().invisible);
}

// A label, as in the About box, is static text named by what it shows.
void TestStatusBar::labelsAreStaticText()
{
    TLabel label(nullptr);
    label.SetCaption(QStringLiteral("version 3.02.04.0023"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("version 3.02.04.0023"));
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
