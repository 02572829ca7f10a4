#include "taxcalc/uCalcRoutines.h"

#include "base/NumberDate.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>

using namespace px::taxcalc;

TEST(TaxcalcRoutines, AgeInCompletedYears)
{
    struct Case {
        int birth, month, year;
        bool atStart;
        int age;
    };
    const Case cases[] = {
        {19850301, 2, 2005, false, 20},  // birthday on the 1st: completed at the end of the month before
        {19850301, 2, 2005, true, 19},
        {19850315, 3, 2005, true, 19},
        {19850315, 3, 2005, false, 20},
        {19850101, 12, 2005, false, 21},
        {19850101, 12, 2005, true, 20},
        {19410101, 0, 2005, true, 64},   // age at the start of the tax year
        {19410102, 0, 2005, true, 63},
        {19850601, 4, 1985, false, -1},  // before the birth month
        {0, 5, 2005, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.birth << " " << c.month << "/" << c.year);
        EXPECT_EQ(AlterAm(c.birth, c.month, c.year, c.atStart), c.age);
    }
}

TEST(TaxcalcRoutines, MonthsAndPeriods)
{
    EXPECT_TRUE(MonatGanzImZeitraum(20050101, 20051231, 12));
    EXPECT_TRUE(MonatGanzImZeitraum(20050301, 20050630, 3));
    EXPECT_FALSE(MonatGanzImZeitraum(20050302, 20050630, 3));
    EXPECT_FALSE(MonatGanzImZeitraum(20050101, 20050629, 6));
    EXPECT_TRUE(MonatGanzImZeitraum(20040101, 20040229, 2));
    EXPECT_FALSE(MonatGanzImZeitraum(20050101, 20050630, 7));
    EXPECT_FALSE(MonatGanzImZeitraum(20050415, 20050630, 3));

    EXPECT_TRUE(MonatImZeitraum(20050315, 20050610, 3));
    EXPECT_TRUE(MonatImZeitraum(20050315, 20050610, 6));
    EXPECT_FALSE(MonatImZeitraum(20050315, 20050610, 7));
    EXPECT_FALSE(MonatImZeitraum(20050315, 20050610, 2));
    EXPECT_FALSE(MonatImZeitraum(0, 20050610, 3));

    TW010 w010;
    EXPECT_TRUE(ImPersonZeitraum(w010, 20050517));
    w010.ZeitraumBeginn = 20050301;
    w010.ZeitraumEnde = 20050930;
    EXPECT_TRUE(ImPersonZeitraum(w010, 20050301));
    EXPECT_TRUE(ImPersonZeitraum(w010, 20050930));
    EXPECT_FALSE(ImPersonZeitraum(w010, 20051001));
    EXPECT_FALSE(ImPersonZeitraum(w010, 20050228));
}

TEST(TaxcalcRoutines, TableStepsOfTheTariff)
{
    TW070 w070;
    struct Case {
        int amount, divisor, year;
        bool half;
        bool option;
        int result;
    };
    const Case cases[] = {
        {10000, 1, 2001, false, false, 9990}, {10000, 1, 2001, true, false, 10017},
        {10000, 2, 2001, true, false, 9990},  {10000, 1, 2003, true, false, 9990},
        {10000, 2, 2003, true, false, 9972}, {10001, 2, 2004, true, false, 10001},
        {10001, 2, 2004, true, true, 10001},  {10001, 1, 2005, true, true, 10001},
        {-100, 1, 2002, true, false, -72},    {20, 1, 2002, true, false, 0},
        // 2000 has no half step.
        {10000, 1, 2000, true, false, 9990}, {10000, 2, 2000, true, false, 9936},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << "/" << c.divisor << " " << c.year);
        w070.TabellenStufe = c.option;
        EXPECT_EQ(RoundToTableStep(c.amount, c.divisor, c.year, c.half, &w070), c.result);
    }
    EXPECT_EQ(RoundToTableStep(10001, 2, 2005, true, nullptr), 10001);
}

TEST(TaxcalcRoutines, DecimalRoundings)
{
    EXPECT_DOUBLE_EQ(RundenStellen(2, false, 1.2346), 1.24);
    EXPECT_DOUBLE_EQ(RundenStellen(2, false, 1.2344), 1.23);
    EXPECT_DOUBLE_EQ(RundenStellen(2, false, -1.2346), -1.24);
    EXPECT_DOUBLE_EQ(RundenStellen(0, false, 2.6), 3.0);
    EXPECT_DOUBLE_EQ(RundenStellen(2, true, 1.125), 1.12);
    EXPECT_DOUBLE_EQ(Runden2(1.005), 1.0);  // 100.49999... in binary
    EXPECT_DOUBLE_EQ(Runden2(2.345678), 2.35);
    EXPECT_DOUBLE_EQ(Runden2(1e12), 1e12);
    EXPECT_DOUBLE_EQ(Runden2(2e8 + 0.26), 2e8 + 0.3);
    double x = 1.23456789;
    Abrunden4(x);
    EXPECT_DOUBLE_EQ(x, 1.2345);
    x = -1.00001;
    Abrunden4(x);
    EXPECT_DOUBLE_EQ(x, -1.0001);
    EXPECT_EQ(Aufrunden(1.0001), 2.0);
    EXPECT_EQ(Aufrunden(-1.5), -1.0);
}

TEST(TaxcalcRoutines, DateConversionsAndSinks)
{
    const double day = px::toDayNumber(QDate(2005, 3, 17));
    EXPECT_EQ(DateToYMD(day), 20050317);
    EXPECT_EQ(DateToYMD(day + 0.75), 20050317);
    EXPECT_EQ(DateToYMD(0.0), -1);
    // A day number far beyond the year 9999 has no YYYYMMDD form.
    EXPECT_EQ(DateToYMD(2958465.0), 99991231);
    EXPECT_EQ(DateToYMD(2958466.0), -1);
    EXPECT_EQ(DateToYMD(1e11), -1);
    EXPECT_EQ(DateToYMD(-3.0), -1);
    EXPECT_EQ(YMDToDate(20050317), day);
    EXPECT_EQ(YMDToDate(20050300), -693594.0);
    EXPECT_EQ(YMDToDate(20050017), -693594.0);
    EXPECT_EQ(YMDToDate(20050231), -693594.0);

    EXPECT_EQ(Hinweis(5271, {1, 2.5, QStringLiteral("x")}), 0);
    EXPECT_EQ(HinweisOhneArgumente(5490), 0);
    EXPECT_EQ(GespeichertesErgebnis(), 0);
    TEinkBezProZtr benefit;
    EXPECT_EQ(benefit.BetragA() + benefit.BetragB() + benefit.BetragC(), 0.0);
}
