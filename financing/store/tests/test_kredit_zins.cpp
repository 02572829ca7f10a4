// Interest part of an instalment of a loan account without a plan.
#include "financing/store/uKreditZins.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

using namespace px;
using namespace px::financing;

namespace {
double Dn(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}
} // namespace

TEST(KreditZinsanteil, InterestOfTheMonthEndInstalment)
{
    // 10000 at 6 % with 100 a month: 6 % repayment; March's interest is 6 % of the debt left after
    // February's 50 of repayment, as the engine signs payments.
    double datum = Dn(2024, 3, 15);
    const double zins = GetKreditZinsanteil(datum, 10000, 6, 100, Dn(2024, 1, 31));
    EXPECT_EQ(std::llround(zins * 100), -4975);
    EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(datum)), QDate(2024, 3, 31));
    // Later months carry less interest as the debt falls.
    double spaeter = Dn(2030, 3, 15);
    EXPECT_LT(std::fabs(GetKreditZinsanteil(spaeter, 10000, 6, 100, Dn(2024, 1, 31))), std::fabs(zins));
}

TEST(KreditZinsanteil, ALoanWithoutAmountHasNoInterest)
{
    double datum = Dn(2024, 3, 15);
    const double before = datum;
    const double zins = GetKreditZinsanteil(datum, 0, 6, 100, Dn(2024, 1, 31));
    EXPECT_EQ(zins, 0);
    EXPECT_FALSE(std::isnan(zins));
    EXPECT_EQ(datum, before);
}
