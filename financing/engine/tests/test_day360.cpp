/*
 * Pins the 30/360 day arithmetic of the loan engine, where a day number is year * 360 + month * 30
 * + day, together with rounding, powers and the TRecLst container. Dates go to day numbers and
 * back, then through month steps and due days. Expected values are literals or come from
 * EncodeDay360, which the first test ties to that formula.
 */
#include "financing/engine/uDay360.h"
#include "financing/engine/uRecLst.h"
#include "base/NumberDate.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace px;

namespace {
double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QDate dt(double n) { return dateFromDayNumber(n); }
} // namespace

TEST(Day360, DateToDayCountsMonthEndsAsThirty)
{
    struct Case {
        QDate date;
        int expected;
    } cases[] = {
        {QDate(2023, 2, 28), 2023 * 360 + 60 + 30},
        {QDate(2024, 2, 28), 2024 * 360 + 60 + 28},
        {QDate(2024, 2, 29), 2024 * 360 + 60 + 30},
        {QDate(2024, 1, 31), 2024 * 360 + 30 + 30},
        {QDate(2024, 3, 15), 2024 * 360 + 90 + 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DateToDay360(toDayNumber(c.date)), c.expected);
    }
    EXPECT_EQ(DateToDay360(dn(2023, 2, 28)), EncodeDay360(2023, 2, 30));
}

// A zero day or month borrows from the part before it: 2024 * 360 equals 2023 * 360 + 11 * 30 + 30
// and so reads as 30.11.2023.
TEST(Day360, DecodeIsInverseAndHandlesZeroParts)
{
    int y, m, d;
    DecodeDay360(2024 * 360, y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2023, 11, 30));
    DecodeDay360(2024 * 360 + 30, y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2023, 12, 30));
    DecodeDay360(2024 * 360 + 31, y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2024, 1, 1));
    // Compares plain integers, since 30 February is valid here but not as a QDate.
    for (int mm = 1; mm <= 12; ++mm)
        for (int dd = 1; dd <= 30; ++dd) {
            DecodeDay360(EncodeDay360(2030, mm, dd), y, m, d);
            ASSERT_EQ(std::make_tuple(y, m, d), std::make_tuple(2030, mm, dd));
        }
}

// Day360ToDate keeps 30 January, while the EOM variant reads day 30 as the month's last day and
// gives the 31st.
TEST(Day360, BackToCalendarDates)
{
    EXPECT_EQ(dt(Day360ToDate(EncodeDay360(2023, 2, 30))), QDate(2023, 2, 28));
    EXPECT_EQ(dt(Day360ToDate(EncodeDay360(2024, 1, 30))), QDate(2024, 1, 30));
    EXPECT_EQ(dt(Day360ToDateEOM(EncodeDay360(2024, 1, 30))), QDate(2024, 1, 31));
    EXPECT_EQ(dt(Day360ToDateEOM(EncodeDay360(2024, 2, 30))), QDate(2024, 2, 29));
    EXPECT_EQ(dt(Day360ToDateEOM(EncodeDay360(2024, 4, 30))), QDate(2024, 4, 30));
    EXPECT_EQ(Day360ToStr(EncodeDay360(2010, 3, 15)), QStringLiteral("15.03.2010"));
    EXPECT_EQ(StrToDay360(QStringLiteral("15.03.2010")), EncodeDay360(2010, 3, 15));
    // A day number below the calendar's range gives the zero date instead of looping.
    EXPECT_EQ(Day360ToDate(0), 0.0);
}

TEST(Day360, SafeEncodeAndMonthSteps)
{
    // Months outside 1 to 12 carry into the next or previous year; days past the month's end are
    // cut to it.
    EXPECT_EQ(dt(SafeEncodeDate(2023, 13, 31)), QDate(2024, 1, 31));
    EXPECT_EQ(dt(SafeEncodeDate(2023, 0, 15)), QDate(2022, 12, 15));
    EXPECT_EQ(dt(SafeEncodeDate(2024, 2, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(dt(SafeEncodeDate(2023, 4, 31)), QDate(2023, 4, 30));
    EXPECT_EQ(dt(IncMonthFirstDay(-2, dn(2024, 1, 15))), QDate(2023, 11, 1));
    const double withTime = dn(2024, 1, 15) + 0.5;
    // With zero steps the value comes back untouched, time of day included, not moved to the
    // first.
    EXPECT_EQ(IncMonthFirstDay(0, withTime), withTime);
    // Counts month boundaries without sign and ignores the days.
    EXPECT_EQ(MonthDiff(dn(2024, 3, 31), dn(2024, 1, 1)), 2);
    EXPECT_EQ(MonthDiff(dn(2024, 1, 1), dn(2024, 3, 31)), 2);
}

TEST(Day360, NextPeriodDay)
{
    EXPECT_EQ(NextPeriodDay360(DateToDay360(dn(2024, 3, 10)), 30, 30), EncodeDay360(2024, 3, 30));
    // The quarter start 01.01. has just passed on 02.01., so the next one is 01.04.
    EXPECT_EQ(NextPeriodDay360(DateToDay360(dn(2024, 1, 2)), 1, 90), EncodeDay360(2024, 4, 1));
    // On a due day itself the day stays.
    EXPECT_EQ(NextPeriodDay360(EncodeDay360(2024, 4, 1), 1, 90), EncodeDay360(2024, 4, 1));
}

TEST(Day360, RoundingAndPower)
{
    // Commercial rounding on the decimal value, as everywhere in the program.
    EXPECT_DOUBLE_EQ(RoundTo2Dec(2.675), 2.68);
    EXPECT_DOUBLE_EQ(RoundTo2Dec(0.125), 0.13);
    EXPECT_DOUBLE_EQ(RoundTo2Dec(-583.335), -583.34);
    EXPECT_EQ(static_cast<double>(PowerOf(-8, 0)), 1.0);
    // A negative base with a fractional exponent gives 0 instead of NaN.
    EXPECT_EQ(static_cast<double>(PowerOf(-8, 1.0L / 3)), 0.0);
    EXPECT_NEAR(static_cast<double>(PowerOf(1.005, 12)), 1.0617, 1e-4);
}

// AddRec copies the value, so changing v later leaves the record at 7. An index past the end
// yields nullptr, a negative one throws, and clearing keeps the reserved storage.
TEST(RecLst, OwnsCopiesAndKeepsCapacity)
{
    TRecLst<int> l(2000);
    int v = 7;
    l.AddRec(v);
    v = 9;
    EXPECT_EQ(*l.GetRec(0), 7);
    l.InsertRec(0, v);
    EXPECT_EQ(*l.GetRec(0), 9);
    EXPECT_EQ(l.GetRec(2), nullptr);
    EXPECT_THROW(l.GetRec(-1), std::out_of_range);
    l.DeleteRec(0);
    EXPECT_EQ(*l.GetRec(0), 7);
    l.ClearRecs();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.GetRec(0), nullptr);
    EXPECT_GE(l.Capacity(), 2000u);
}
