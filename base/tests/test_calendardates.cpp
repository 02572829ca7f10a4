/*
 * Checks the calendar functions in two ways: a sweep over two centuries compares them day by day
 * with QDate, and chosen cases cover week numbering, malformed texts, ages and schedule dates.
 * Dates are passed either as eight-digit text or as day numbers whose fraction is the time of day.
 * The tests share no data, but the age test fixes the platform clock and has to release it at its
 * end.
 */
#include "base/CalendarDates.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace px;

namespace {

// Builds year, month and day as eight digits from QDate alone, so a fault in DatumText cannot hide
// in the expected value.
QString text(const QDate& d)
{
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0'))
           + QString::number(d.month()).rightJustified(2, QLatin1Char('0'))
           + QString::number(d.day()).rightJustified(2, QLatin1Char('0'));
}

} // namespace

TEST(CalendarDates, AgreeWithQDateFrom1900To2100)
{
    // Covers 73,414 days, with 2000 as a leap year and 1900 and 2100 as none. ASSERT ends the
    // sweep at the first wrong day, and the message names it.
    for (QDate d(1900, 1, 1); d.year() <= 2100; d = d.addDays(1)) {
        const QString t = text(d);
        ASSERT_EQ(DatumText(d.year(), d.month(), d.day()), t) << qPrintable(t);
        ASSERT_EQ(GetJahrAusText(t), d.year()) << qPrintable(t);
        ASSERT_EQ(GetMonatAusText(t), d.month()) << qPrintable(t);
        ASSERT_EQ(GetTagAusText(t), d.day()) << qPrintable(t);
        ASSERT_EQ(Tagesnummer(t), d.toJulianDay()) << qPrintable(t);
        ASSERT_EQ(DatumAusTagesnummer(static_cast<int>(d.toJulianDay())), t) << qPrintable(t);
        ASSERT_EQ(TagDesJahres(t), d.dayOfYear()) << qPrintable(t);
        ASSERT_EQ(DatumAusTagDesJahres(d.year(), d.dayOfYear()), t) << qPrintable(t);
        ASSERT_EQ(TageImMonat(d.year(), d.month()), d.daysInMonth()) << qPrintable(t);
        ASSERT_EQ(IstSchaltjahr(d.year()), QDate::isLeapYear(d.year()) ? 1 : 0) << qPrintable(t);
        ASSERT_EQ(Wochentag(t), d.dayOfWeek()) << qPrintable(t);
        ASSERT_EQ(TagDerWoche(t, 1), text(d.addDays(1 - d.dayOfWeek()))) << qPrintable(t);
        int weekYear = 0;
        int qtYear = 0;
        ASSERT_EQ(GetKalenderwoche(t, weekYear), d.weekNumber(&qtYear)) << qPrintable(t);
        ASSERT_EQ(weekYear, qtYear) << qPrintable(t);

        // The 0.3 stands for a time of day: the functions must ignore it, and the starts of month,
        // week and year must come back as whole days.
        const double n = toDayNumber(d) + 0.3;
        ASSERT_EQ(FirstOfMonth(n), toDayNumber(QDate(d.year(), d.month(), 1))) << qPrintable(t);
        ASSERT_EQ(WochenanfangMontag(n), toDayNumber(d.addDays(1 - d.dayOfWeek()))) << qPrintable(t);
        ASSERT_EQ(JahresAnfang(n), toDayNumber(QDate(d.year(), 1, 1))) << qPrintable(t);
        ASSERT_EQ(GetJahrVonDatum(n), d.year()) << qPrintable(t);
        ASSERT_EQ(GetMonat(n), d.month()) << qPrintable(t);
        ASSERT_EQ(GetTagVonDatum(n), d.day()) << qPrintable(t);
    }
}

TEST(CalendarDates, WeeksNamesAndOddTexts)
{
    int y = 0;
    EXPECT_EQ(GetKalenderwoche(QStringLiteral("20080101"), y), 1);
    EXPECT_EQ(y, 2008);
    // An ISO week belongs to the year that holds its Thursday: 1 January 2010 is a Friday, so it
    // still falls in week 53 of 2009, while Monday 29 December 2008 opens week 1 of 2009.
    EXPECT_EQ(GetKalenderwoche(QStringLiteral("20100101"), y), 53);
    EXPECT_EQ(y, 2009);
    EXPECT_EQ(GetKalenderwoche(QStringLiteral("20081229"), y), 1);
    EXPECT_EQ(y, 2009);
    EXPECT_EQ(WochenImJahr(2009), 53);
    EXPECT_EQ(WochenImJahr(2010), 52);
    EXPECT_EQ(TageImMonat(2000, 2), 29);
    EXPECT_EQ(TageImMonat(1900, 2), 28);
    EXPECT_EQ(TageImMonat(2004, 12), 31);
    EXPECT_EQ(IstSchaltjahr(-4), 1);
    EXPECT_EQ(Wochentag(QStringLiteral("20000101")), 6);
    EXPECT_EQ(WochentagName(6), QStringLiteral("Samstag"));
    EXPECT_EQ(WochentagName(7), QStringLiteral("Sonntag"));
    EXPECT_EQ(WochentagName(0), QStringLiteral("Sonntag"));
    EXPECT_EQ(WochentagName(1), QStringLiteral("Montag"));
    // A part with characters other than digits, or one missing at the end, gives 0.
    EXPECT_EQ(GetJahrAusText(QStringLiteral("ab121231")), 0);
    EXPECT_EQ(GetMonatAusText(QStringLiteral("2006xx01")), 0);
    EXPECT_EQ(GetTagAusText(QStringLiteral("200601")), 0);
    EXPECT_EQ(DatumText(6, 1, 2), QStringLiteral("00060102"));
}

TEST(CalendarDates, TodayAndAge)
{
    // One minute before the 36th birthday begins: the age for 0 must come from this clock and
    // still be 35.
    platform::setFixedNow(QDateTime(QDate(2006, 3, 14), QTime(23, 59)));
    EXPECT_EQ(GetHeuteDatumText(), QStringLiteral("20060314"));
    const double born = toDayNumber(QDate(1970, 3, 15));
    EXPECT_EQ(LebensalterAm(toDayNumber(QDate(2006, 3, 14)), born), 35);
    EXPECT_EQ(LebensalterAm(toDayNumber(QDate(2006, 3, 15)), born), 36);
    EXPECT_EQ(LebensalterAm(toDayNumber(QDate(2006, 2, 28)), born), 35);
    EXPECT_EQ(LebensalterAm(0.0, born), 35); // 0 means now
    // Someone born on 29 February has not completed a year on the following 28 February.
    EXPECT_EQ(LebensalterAm(toDayNumber(QDate(2005, 2, 28)), toDayNumber(QDate(2004, 2, 29))), 0);
    platform::resetClock();
}

TEST(CalendarDates, ScheduleDayCodesAndNextDates)
{
    const auto tag = [](int y, int m, int d) { return toDayNumber(QDate(y, m, d)); };
    // Codes 97 to 99 count from the month's end, 99 being the last day; so 28 February is 99 in
    // 2007 but 98 in 2008, and 28 January stays 28.
    struct Fall {
        const char* name;
        double datum;
        int code;
    } codes[] = {
        {"last of January", tag(2007, 1, 31), 99},   {"second-last of January", tag(2007, 1, 30), 98},
        {"third-last of January", tag(2007, 1, 29), 97}, {"28th of January", tag(2007, 1, 28), 28},
        {"28th of February", tag(2007, 2, 28), 99},  {"28th of leap February", tag(2008, 2, 28), 98},
        {"first of a month", tag(2007, 3, 1), 1},
    };
    for (const Fall& f : codes) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(DayOfMonthCode(f.datum), f.code);
    }
    // n counts weeks or months, depending on woche. The code, not the starting day, sets the
    // target: with code 31, 31 January goes to 28 February, and from there to 31 March, not 28
    // March.
    struct Schritt {
        const char* name;
        bool woche;
        int n, code;
        double von, nach;
    } schritte[] = {
        {"monthly on the last day from 31 January", false, 1, 99, tag(2007, 1, 31), tag(2007, 2, 28)},
        {"day 31 cut to February", false, 1, 31, tag(2007, 1, 31), tag(2007, 2, 28)},
        {"day 31 in March again", false, 1, 31, tag(2007, 2, 28), tag(2007, 3, 31)},
        {"second-last day in a leap February", false, 1, 98, tag(2008, 1, 30), tag(2008, 2, 28)},
        {"quarterly over the year's end", false, 3, 15, tag(2006, 11, 15), tag(2007, 2, 15)},
        {"every two weeks", true, 2, 0, tag(2007, 3, 14), tag(2007, 3, 28)},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(NextTerminDatum(s.woche, s.n, s.code, s.von), s.nach);
    }
    // The time of day stays.
    EXPECT_DOUBLE_EQ(NextTerminDatum(false, 1, 14, tag(2007, 3, 14) + 0.5), tag(2007, 4, 14) + 0.5);
}
