/*
 * Checks how recurring dates step by weeks or months, how many of them are due, and which ISO week
 * a day belongs to. Tables hold hand-picked edge cases, while two long loops compare the results
 * with dates worked out independently through std::chrono. Dates pass through the calls as day
 * numbers of type double, and 0.0 stands for no date. Counting depends on the current day, so that
 * test pins the platform clock first.
 */
#include "base/CalendarDates.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"

#include <QDate>
#include <QDateTime>
#include <chrono>
#include <gtest/gtest.h>

using namespace px;
namespace chr = std::chrono;

namespace {

double tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// Keeps 0.0 apart from real dates, so an expected "no date" and a wrongly returned date show up as
// different, readable texts in the failure message.
QString zeige(double d) { return d == 0.0 ? QStringLiteral("0") : dateFromDayNumber(d).toString(Qt::ISODate); }

// Pins the clock to 13:00 on the given day for as long as the object lives. The destructor resets
// it even when a failed ASSERT leaves the test early, so later tests don't inherit the day. It
// needs a named variable: a temporary would reset the clock at the end of its own statement.
struct Uhr {
    explicit Uhr(const QDate& heute) { platform::setFixedNow(QDateTime(heute, QTime(13, 0))); }
    ~Uhr() { platform::resetClock(); }
};

// The day a monthly step lands on, by the standard calendar.
chr::year_month_day erwartet(chr::year_month ym, int code)
{
    const unsigned letzter = unsigned((ym / chr::last).day());
    // Codes 97 to 99 count back from the month's end: in a February of 28 days, 99 gives 28, 98
    // gives 27 and 97 gives 26. Lower codes are capped at the month's length, so 31 gives 30 in
    // April.
    const unsigned tagNr = code >= 97 ? letzter - unsigned(99 - code) : std::min(unsigned(code), letzter);
    return ym / chr::day(tagNr);
}

// The double casts are needed because chrono's month and day convert explicitly to unsigned, not
// to int.
double alsTag(chr::year_month_day ymd) { return tag(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))); }

} // namespace

TEST(TerminDaten, StepsForwardAndBack)
{
    // The day code, not the day of the start date, decides where a monthly step lands: code 31
    // goes from 28 February to 31 March. Weekly rows step with code 0, but monthly rows with code
    // 0, -1 or 50, or with 30 months, expect 0.0 in both directions.
    struct Fall {
        const char* name;
        bool woche;
        int n, code;
        double von, vor, zurueck;
    } faelle[] = {
        {"31st to common February", false, 1, 31, tag(2007, 1, 31), tag(2007, 2, 28), tag(2006, 12, 31)},
        {"31st to leap February", false, 1, 31, tag(2008, 1, 31), tag(2008, 2, 29), tag(2007, 12, 31)},
        {"31st from February to March", false, 1, 31, tag(2007, 2, 28), tag(2007, 3, 31), tag(2007, 1, 31)},
        {"31st to April", false, 1, 31, tag(2007, 3, 31), tag(2007, 4, 30), tag(2007, 2, 28)},
        {"31st from April back to May", false, 1, 31, tag(2007, 4, 30), tag(2007, 5, 31), tag(2007, 3, 31)},
        {"code 99 always the last day", false, 1, 99, tag(2008, 1, 31), tag(2008, 2, 29), tag(2007, 12, 31)},
        {"code 98", false, 1, 98, tag(2007, 1, 30), tag(2007, 2, 27), tag(2006, 12, 30)},
        {"code 97 in a common February", false, 1, 97, tag(2007, 1, 29), tag(2007, 2, 26), tag(2006, 12, 29)},
        {"code 97 in a leap February", false, 1, 97, tag(2008, 1, 29), tag(2008, 2, 27), tag(2007, 12, 29)},
        {"quarterly from 15 November", false, 3, 15, tag(2006, 11, 15), tag(2007, 2, 15), tag(2006, 8, 15)},
        {"24 months", false, 24, 10, tag(2006, 7, 10), tag(2008, 7, 10), tag(2004, 7, 10)},
        {"24 months from December", false, 24, 31, tag(2006, 12, 31), tag(2008, 12, 31), tag(2004, 12, 31)},
        {"weekly keeps the weekday", true, 1, 0, tag(2007, 3, 14), tag(2007, 3, 21), tag(2007, 3, 7)},
        {"two weeks", true, 2, 0, tag(2007, 12, 26), tag(2008, 1, 9), tag(2007, 12, 12)},
        {"no day code", false, 1, 0, tag(2007, 3, 14), 0.0, 0.0},
        {"the object's default day -1", false, 1, -1, tag(2007, 3, 14), 0.0, 0.0},
        {"day code between 31 and 97", false, 1, 50, tag(2007, 3, 14), 0.0, 0.0},
        {"more than 24 months", false, 30, 14, tag(2007, 3, 14), 0.0, 0.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zeige(NextTerminDatum(f.woche, f.n, f.code, f.von)), zeige(f.vor));
        EXPECT_EQ(zeige(PrevTerminDatum(f.woche, f.n, f.code, f.von)), zeige(f.zurueck));
    }
    // The time of day stays both ways.
    EXPECT_DOUBLE_EQ(PrevTerminDatum(false, 1, 14, tag(2007, 3, 14) + 0.25), tag(2007, 2, 14) + 0.25);
}

// Every month from 1990 to 2100, every day code, every step of 1 to 24 months, forwards and back.
TEST(TerminDaten, MonthStepsAgreeWithChrono)
{
    std::vector<int> codes;
    for (int c = 1; c <= 31; ++c)
        codes.push_back(c);
    // Together with 1 to 31 this makes 34 codes, the special ones counting from the month's end.
    codes.insert(codes.end(), {97, 98, 99});
    for (int y = 1990; y <= 2100; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const chr::year_month ym{chr::year{y}, chr::month{m}};
            for (int code : codes) {
                // The start already obeys the code, so code 31 begins on the 30th in April and
                // must still reach 31 May.
                const double von = alsTag(erwartet(ym, code));
                for (int n = 1; n <= 24; ++n) {
                    // Adding months to a year and month alone can't produce an invalid day such as
                    // 31 February; the day is chosen afterwards for the target month.
                    const double vor = alsTag(erwartet(ym + chr::months{n}, code));
                    const double zurueck = alsTag(erwartet(ym - chr::months{n}, code));
                    // ASSERT ends the test at the first mismatch; with over a million
                    // combinations, one broken rule would otherwise flood the output.
                    ASSERT_EQ(NextTerminDatum(false, n, code, von), vor) << y << "-" << m << " code " << code << " +" << n;
                    ASSERT_EQ(PrevTerminDatum(false, n, code, von), zurueck) << y << "-" << m << " code " << code << " -" << n;
                }
            }
        }
    }
}

TEST(TerminDaten, WeekStepsAndIsoWeeksAgreeWithChrono)
{
    for (chr::sys_days d = chr::sys_days{chr::year{1990} / 1 / 1}; d <= chr::sys_days{chr::year{2100} / 12 / 31}; d += chr::days{1}) {
        const chr::year_month_day ymd{d};
        const double n = alsTag(ymd);
        ASSERT_EQ(NextTerminDatum(true, 2, 0, n), alsTag(chr::year_month_day{d + chr::weeks{2}}));
        ASSERT_EQ(PrevTerminDatum(true, 1, 0, n), alsTag(chr::year_month_day{d - chr::weeks{1}}));
        // ISO week: the week's Thursday decides the year; week 1 holds that year's first Thursday.
        const chr::weekday wd{d};
        // iso_encoding runs from 1 for Monday to 7 for Sunday, so the offset is +3 on Monday, 0 on
        // Thursday and -3 on Sunday. Monday 31 December 2007 thus leads to Thursday 3 January
        // 2008, and its week belongs to 2008.
        const chr::sys_days donnerstag = d + chr::days{3 - int(wd.iso_encoding() - 1)};
        const chr::year wochenJahr = chr::year_month_day{donnerstag}.year();
        // Whole weeks since 1 January, plus one: a Thursday on 3 January gives 2 / 7 + 1 = 1, one
        // on 8 January gives 7 / 7 + 1 = 2.
        const int woche = int((donnerstag - chr::sys_days{wochenJahr / 1 / 1}).count() / 7 + 1);
        // Filled by the call below, so it can be checked only afterwards. Around New Year it may
        // differ from the calendar year of the day.
        int jahr = 0;
        ASSERT_EQ(GetKalenderwoche(DatumText(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))), jahr), woche);
        ASSERT_EQ(jahr, int(wochenJahr));
    }
}

TEST(TerminDaten, CountFaelligeTermine)
{
    const Uhr uhr(QDate(2007, 5, 15));
    // A turnus of 0 means a single date, and 0 in letzte or ende means none is set. With today at
    // 15 May, a start on 15 February gives 15 February, March, April and May, so 4. The end date
    // itself still counts: 1 January to 1 March gives 3. A vorlauf of 7 days reaches 22 May and
    // includes the 20th; 4 days reach only the 19th. stockt is expected where the step to a
    // following date fails.
    struct Fall {
        const char* name;
        bool woche;
        int turnus, code;
        double start, letzte, ende;
        int vorlauf, anzahl;
        bool stockt;
    } faelle[] = {
        {"three months behind, nothing executed", false, 1, 15, tag(2007, 2, 15), 0, 0, 0, 4, false},
        {"executed up to today", false, 1, 15, tag(2007, 2, 15), tag(2007, 5, 15), 0, 0, 0, false},
        {"one executed, three due", false, 1, 15, tag(2007, 2, 15), tag(2007, 3, 15), 0, 0, 2, false},
        {"not yet started", false, 1, 20, tag(2007, 5, 20), 0, 0, 0, 0, false},
        {"lead time reaches the 20th", false, 1, 20, tag(2007, 5, 20), 0, 0, 7, 1, false},
        {"lead time one day short", false, 1, 20, tag(2007, 5, 20), 0, 0, 4, 0, false},
        {"last execution beyond today", false, 1, 20, tag(2007, 4, 20), tag(2007, 6, 20), 0, 0, -1, false},
        {"once, due", false, 0, 10, tag(2007, 5, 10), 0, 0, 0, 1, false},
        {"once, later", false, 0, 20, tag(2007, 5, 20), 0, 0, 0, 0, false},
        {"once ignores the end date", false, 0, 10, tag(2007, 5, 10), 0, tag(2007, 1, 1), 0, 1, false},
        {"end date stops counting", false, 1, 1, tag(2007, 1, 1), 0, tag(2007, 3, 1), 0, 3, false},
        {"weekly", true, 1, 0, tag(2007, 5, 1), 0, 0, 0, 3, false},
        {"day code -1 stops after one", false, 1, -1, tag(2007, 1, 10), 0, 0, 0, 1, true},
        {"day code 0 stops after one", false, 1, 0, tag(2007, 1, 10), tag(2007, 1, 10), 0, 0, 0, true},
        {"30 months stops", false, 30, 10, tag(2001, 1, 10), 0, 0, 0, 1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // in both directions.
        bool stockt = !f.stockt;
        EXPECT_EQ(CountFaelligeTermine(f.woche, f.turnus, f.code, f.start, f.letzte, f.ende, f.vorlauf, &stockt), f.anzahl);
        EXPECT_EQ(stockt, f.stockt);
    }
}
