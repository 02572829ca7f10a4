#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace px;

TEST(RoundTo, CommercialOnDecimalValue)
{
    struct Case { int n; double in; double out; };
    const Case cases[] = {
        {2, 0.125, 0.13}, {2, -0.125, -0.13}, {0, 2.5, 3.0}, {0, -2.5, -3.0}, {2, 2.345, 2.35},
        {2, -2.345, -2.35}, {2, 1.005, 1.01}, {2, 1234.567, 1234.57}, {5, 1.0 / 3.0, 0.33333},
        {-2, 1250.0, 1300.0}, {2, 0.0, 0.0}, {2, 0.004999, 0.0}, {2, 1e-20, 0.0}, {2, 123456789.125, 123456789.13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.in);
        EXPECT_DOUBLE_EQ(RoundTo(c.n, c.in), c.out);
    }
    // Every three-decimal value, halves included, rounds like its decimal digits say.
    for (long long k = -200000; k <= 200000; ++k) {
        const long long mag = (std::llabs(k) + 5) / 10;
        const double expected = static_cast<double>(k < 0 ? -mag : mag) / 100.0;
        ASSERT_EQ(RoundTo(2, static_cast<double>(k) / 1000.0), expected) << k;
    }
    EXPECT_EQ(toCents(19.99), 1999);
    EXPECT_EQ(toCents(-0.005), -1);
}

TEST(DayNumber, AgreesWithQDateFrom1900To2100)
{
    const QDate first(1900, 1, 1);
    const double firstNumber = toDayNumber(first);
    EXPECT_EQ(firstNumber, 2.0);
    int i = 0;
    for (QDate d = first; d.year() <= 2100; d = d.addDays(1), ++i) {
        const double n = toDayNumber(d);
        ASSERT_EQ(n, firstNumber + i) << d.toString().toStdString();
        ASSERT_EQ(dateFromDayNumber(n), d);
    }
    EXPECT_EQ(toDayNumber(QDate(2100, 12, 31)), 73415.0);
    EXPECT_EQ(dateTimeFromDayNumber(38718.75), QDateTime(QDate(2006, 1, 1), QTime(18, 0)));
    EXPECT_EQ(formatDate(38718.0), QStringLiteral("01.01.2006"));
    EXPECT_EQ(parseDate(QStringLiteral("1.2.2006")), QDate(2006, 2, 1));
    EXPECT_FALSE(parseDate(QStringLiteral("31.02.2006")).isValid());
}
