#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include "platform/Clock.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>

using namespace px;

namespace {

double day(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

} // namespace

TEST(StrToFloatDefTS, ReadsGermanNumbersAndLoneDecimalPoint)
{
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56}, {" -12,5 ", -12.5}, {"1.234.567", 1234567.0},
        {"1.234", 1234.0},     // three digits after a point: thousands
        {"1234.56", 1234.56},  // a lone point with two digits is the decimal point
        {"-0.5", -0.5},        {"12.5", 12.5}, {"1.234.56", 123456.0},
        {"1,5e3", 1500.0},     {"0", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToFloatDefTS(QString::fromUtf8(c.text), -99.0), c.expected);
    }
    for (const char* bad : {"", "abc", "1,2,3", "12a", "inf", "nan", ",", "1.234,5,6"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(StrToFloatDefTS(QString::fromUtf8(bad), -99.0), -99.0);
    }
}

TEST(BetragTextInCents, PlainAmountsWithinTheRange)
{
    const QChar komma(QLatin1Char(',')), punkt(QLatin1Char('.')), keine;
    const struct {
        const char* text;
        QChar dezimal, gruppe;
        std::optional<std::int64_t> cents;
    } faelle[] = {
        {"1234,56", komma, keine, 123456},
        {"-0,05", komma, keine, -5},
        {"+7", komma, keine, 700},
        {",5", komma, keine, 50},
        {"12,345", komma, keine, 1235},
        {"1.234,56", komma, punkt, 123456},
        {"1,234.56", punkt, komma, 123456},
        {"99.999.999.999,99", komma, punkt, kMaxBetragCents},
        {"-99999999999,99", komma, keine, -kMaxBetragCents},
        {"0000000000000000000000012,00", komma, keine, 1200},
        {"100000000000", komma, keine, std::nullopt},
        {"12345678901234567890123", komma, keine, std::nullopt},
        {"1e308", punkt, keine, std::nullopt},
        {"nan", punkt, keine, std::nullopt},
        {"12abc", komma, keine, std::nullopt},
        {"-0,5x7", komma, keine, std::nullopt},
        {"1-2", komma, keine, std::nullopt},
        {"--1", komma, keine, std::nullopt},
        {"12,", komma, keine, std::nullopt},
        {"", komma, keine, std::nullopt},
        {"-", komma, keine, std::nullopt},
        {"1.2.3", komma, punkt, std::nullopt},
        {"12.34,5", komma, punkt, std::nullopt},
        {"1234.567,00", komma, punkt, std::nullopt},
        {".123,00", komma, punkt, std::nullopt},
        {"1.234", komma, keine, std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(BetragTextInCents(QString::fromUtf8(f.text), f.dezimal, f.gruppe), f.cents);
    }
    EXPECT_EQ(CentsAlsText(-123456789), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(CentsAlsText(5), QStringLiteral("0,05"));
}

TEST(FloatToSqlStr, PointAndNoExponent)
{
    EXPECT_EQ(FloatToSqlStr(2, 1234.567), QStringLiteral("1234.57"));
    EXPECT_EQ(FloatToSqlStr5(1.0 / 3.0), QStringLiteral("0.33333"));
    EXPECT_EQ(FloatToSqlStr5(-2.5), QStringLiteral("-2.5"));
    EXPECT_EQ(FloatToSqlStr5(0.00001), QStringLiteral("0.00001"));
    EXPECT_EQ(FloatToSqlStr(2, 100.0), QStringLiteral("100"));
    EXPECT_EQ(FloatToSqlStr(2, -0.001), QStringLiteral("0"));
    EXPECT_EQ(FloatToSqlStr(0, 1e20), QStringLiteral("100000000000000000000"));
}

TEST(AmountHelpers, VatDmCurrencyAndGroups)
{
    EXPECT_DOUBLE_EQ(NettoAusBrutto(119.0, 19.0), 100.0);
    EXPECT_DOUBLE_EQ(MwstAusBrutto(119.0, 19.0), 19.0);
    EXPECT_DOUBLE_EQ(MwstAusBrutto(10.0, 16.0), 1.38);
    EXPECT_DOUBLE_EQ(NettoAusBrutto(10.0, 16.0), 8.62);
    EXPECT_DOUBLE_EQ(DMInEuro(1.95583), 1.0);
    EXPECT_EQ(DMInEuro(0.0), 0.0);
    EXPECT_EQ(DMInEuro(std::nan("")), 0.0);
    EXPECT_EQ(FormatWaehrung(QStringLiteral("EUR"), true), QStringLiteral(" €"));
    EXPECT_EQ(FormatWaehrung(QStringLiteral("USD"), false), QStringLiteral("USD"));
    EXPECT_EQ(FormatViererGruppen(QStringLiteral("1234567890")), QStringLiteral("1234 5678 90"));
    EXPECT_EQ(FormatViererGruppen(QStringLiteral("DE89370400440532013000")), QStringLiteral("DE89 3704 0044 0532 0130"));
    EXPECT_EQ(MinInt(3, -2), -2);
}

TEST(BetragInWorten, ChequeWords)
{
    struct Case { double amount; const char* words; };
    const Case cases[] = {
        {1, "Eins"}, {21, "Einundzwanzig"}, {101, "Einhunderteins"}, {1000, "Eintausend"},
        {1030, "Eintausenddreissig"}, {17.99, "Siebzehn"}, {512, "Fünfhundertzwölf"}, {80, "Achtzig"},
        {1001, "Eintausendeins"}, {31000, "Einunddreissigtausend"},
        {999999, "Neunhundertneunundneunzigtausendneunhundertneunundneunzig"}, {0, ""}, {0.99, ""},
        {1000000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(BetragInWorten(c.amount), QString::fromUtf8(c.words));
    }
}

TEST(FilterMwSt, KeyPressAndKeyUp)
{
    struct Case { const char* text; char16_t key; int decimals; char16_t pressOut; int upOut; };
    const Case cases[] = {
        {"19", '.', 2, ',', ','},   // a point becomes the comma
        {"19,5", ',', 2, 0, 0},     // only one comma
        {"19", ',', 0, 0, ','},     // no decimals: KeyPress refuses the comma, KeyUp does not
        {"19,5", '7', 2, '7', '7'}, // room for a second decimal
        {"19,50", '7', 2, 0, 0},    // decimals full
        {"19", '-', 2, '-', '-'},
        {"19", 'a', 2, 0, 0},
        {"19", 8, 2, 8, 0},         // backspace passes only on KeyPress
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QChar press(c.key);
        FilterMwStKeyPress(QString::fromUtf8(c.text), press, c.decimals);
        EXPECT_EQ(press.unicode(), c.pressOut);
        int up = c.key;
        FilterMwStKeyUp(QString::fromUtf8(c.text), up, c.decimals);
        EXPECT_EQ(up, c.upOut);
    }
}

TEST(PeriodDates, NamedCases)
{
    EXPECT_EQ(LastDayOfMonth(day(2004, 2, 15)), day(2004, 2, 29));
    EXPECT_EQ(LastDayOfMonth(day(2005, 2, 15)), day(2005, 2, 28));
    EXPECT_EQ(VorquartalsAnfang(day(2006, 2, 15)), day(2005, 10, 1));
    EXPECT_EQ(MonatsanfangVor(11, day(2006, 3, 15)), day(2005, 4, 1));
    EXPECT_EQ(MonatsanfangVor(0, day(2006, 3, 15) + 0.75), day(2006, 3, 1));
    EXPECT_EQ(VorhalbjahresAnfang(day(2006, 3, 15)), day(2005, 7, 1));
    EXPECT_EQ(VorhalbjahresEnde(day(2006, 3, 15)), day(2005, 12, 31));
    EXPECT_EQ(VorhalbjahresAnfang(day(2006, 8, 15)), day(2006, 1, 1));
    EXPECT_EQ(VorhalbjahresEnde(day(2006, 8, 15)), day(2006, 6, 30));
    EXPECT_EQ(VorjahresAnfang2(day(2006, 8, 15)), day(2005, 1, 1));
    EXPECT_EQ(FirstDayOfPrevMonth(day(2006, 1, 31)), day(2005, 12, 1));
    EXPECT_EQ(GetJahr(day(2006, 8, 15)), 2006);
    EXPECT_EQ(GetMonat2(day(2006, 8, 15)), 8);
}

TEST(PeriodDates, AgreeWithQDateFrom1900To2100)
{
    for (QDate d(1900, 1, 1); d.year() <= 2100; d = d.addDays(1)) {
        const double n = toDayNumber(d) + 0.5; // the time of day never matters
        const int q0 = (d.month() - 1) / 3 * 3 + 1;
        const int h0 = d.month() <= 6 ? 1 : 7;
        const QDate qStart(d.year(), q0, 1);
        const QDate hStart(d.year(), h0, 1);
        ASSERT_EQ(FirstDayOfMonth(n), day(d.year(), d.month(), 1)) << qPrintable(d.toString());
        ASSERT_EQ(LastDayOfMonth(n), day(d.year(), d.month(), d.daysInMonth()));
        ASSERT_EQ(FirstDayOfQuarter(n), toDayNumber(qStart));
        ASSERT_EQ(LastDayOfQuarter(n), toDayNumber(qStart.addMonths(3).addDays(-1)));
        ASSERT_EQ(FirstDayOfHalfYear(n), toDayNumber(hStart));
        ASSERT_EQ(LastDayOfHalfYear(n), toDayNumber(hStart.addMonths(6).addDays(-1)));
        ASSERT_EQ(FirstDayOfYear(n), day(d.year(), 1, 1));
        ASSERT_EQ(LastDayOfYear(n), day(d.year(), 12, 31));
        ASSERT_EQ(VorjahresEnde(n), day(d.year() - 1, 12, 31));
        ASSERT_EQ(FirstDayOfPrevMonth(n), toDayNumber(QDate(d.year(), d.month(), 1).addMonths(-1)));
        ASSERT_EQ(VorquartalsAnfang(n), toDayNumber(qStart.addMonths(-3)));
        ASSERT_EQ(VorhalbjahresAnfang(n), toDayNumber(hStart.addMonths(-6)));
    }
}

TEST(DateTexts, ReadWithDefaults)
{
    const double def = -1.0;
    EXPECT_EQ(StrToDateDef10(QStringLiteral("14.03.2006 und mehr"), def), day(2006, 3, 14));
    EXPECT_EQ(StrToDateDef10(QStringLiteral("31.02.2006"), def), def);
    EXPECT_EQ(StrToDateDef10(QString(), def), def);
    EXPECT_DOUBLE_EQ(TextZuDatumZeit(QStringLiteral("14.03.2006 18:00:00"), def), day(2006, 3, 14) + 0.75);
    EXPECT_DOUBLE_EQ(TextZuDatumZeit(QStringLiteral("14.03.2006 06:00"), def), day(2006, 3, 14) + 0.25);
    EXPECT_EQ(TextZuDatumZeit(QStringLiteral("14.03.2006"), def), day(2006, 3, 14));
    EXPECT_EQ(TextZuDatumZeit(QString(), def), def);
    EXPECT_EQ(TextZuDatumZeit(QStringLiteral("14.03.2006 25:00:00"), def), def);
    EXPECT_EQ(TextZuDatumZeit(QStringLiteral("gestern"), def), def);
    EXPECT_EQ(DateTextOrNA(QStringLiteral("30.12.1899")), QStringLiteral("n/a"));
    EXPECT_EQ(DateTextOrNA(QString()), QStringLiteral("n/a"));
    EXPECT_EQ(DateTextOrNA(QStringLiteral("01.01.2006")), QStringLiteral("01.01.2006"));
}

TEST(ZeitraumDatum, RelativeToTheFixedToday)
{
    platform::setFixedNow(QDateTime(QDate(2006, 2, 15), QTime(14, 30)));
    struct Case { int kind; QDate start; QDate end; };
    const Case cases[] = {
        {0, {1990, 1, 1}, {2006, 2, 15}},  {1, {2006, 2, 1}, {2006, 2, 28}},  {2, {2006, 1, 1}, {2006, 3, 31}},
        {3, {2006, 1, 1}, {2006, 6, 30}},  {4, {2006, 1, 1}, {2006, 12, 31}}, {5, {2006, 1, 1}, {2006, 1, 31}},
        {6, {2006, 1, 1}, {2006, 2, 28}},  {7, {2005, 10, 1}, {2005, 12, 31}}, {8, {2005, 7, 1}, {2005, 12, 31}},
        {9, {2005, 1, 1}, {2005, 12, 31}}, {10, {2005, 1, 1}, {2006, 12, 31}}, {12, {2005, 3, 1}, {2006, 2, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ZeitraumDatum(c.kind, true), toDayNumber(c.start));
        EXPECT_EQ(ZeitraumDatum(c.kind, false), toDayNumber(c.end));
    }
    EXPECT_EQ(ZeitraumDatum(11, true), 0.0);
    EXPECT_EQ(ZeitraumDatum(11, false), day(2006, 2, 15));
    EXPECT_EQ(ZeitraumDatum(99, false), day(2006, 2, 15));
    platform::resetClock();
}
