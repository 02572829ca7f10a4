// The stand-in stock program: its elements lead from the owner over the account element to the
// depots, the sample's depot carries the sample's securities, and a quote is the same all day and
// moves within one percent from day to day.
#include "platform/Clock.h"
#include "platform/stockprogram/DemoBoerse.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

using namespace px::platform;

namespace {

TEST(DemoBoerse, OwnerAccountElementAndDepots)
{
    TDemoBoerse b;
    EXPECT_TRUE(b.Verbinden(false));
    EXPECT_FALSE(b.Verbinden(true)) << "no older interface";
    EXPECT_EQ(b.Zustand(), 2);
    const QList<int> inhaber = b.Elemente(11);
    ASSERT_EQ(inhaber.size(), 1);
    QString name;
    const QList<int> elemente = b.Kinder(inhaber.first(), 11, name);
    EXPECT_EQ(name, QStringLiteral("Max Mustermann"));
    ASSERT_EQ(elemente.size(), 1);
    const QList<int> depots = b.Kinder(elemente.first(), 9, name);
    ASSERT_EQ(depots.size(), 2);
    EXPECT_EQ(b.KontoDetails(elemente.first()).value(2).remove(QLatin1Char(' ')), QStringLiteral("33355555"));
    double werte[3];
    ASSERT_TRUE(b.DepotWerte(depots.first(), QStringLiteral("\"02.01.2026\";\"EUR\";JA;JA;NEIN;NEIN;NEIN;NEIN"), name, werte));
    EXPECT_EQ(name, QStringLiteral("Depot Demobank"));
    const QDate tag(2026, 1, 2);
    EXPECT_DOUBLE_EQ(werte[2], std::round((50 * b.Kurs(1, tag) + 20 * b.Kurs(2, tag)) * 100) / 100);
    EXPECT_FALSE(b.DepotWerte(999, QString(), name, werte));
    EXPECT_TRUE(b.Kinder(999, 9, name).isEmpty());
}

TEST(DemoBoerse, QuotesOfTheDepotsSecuritiesOnTheDayAsked)
{
    TDemoBoerse b;
    const QList<TStockKurs> kurse = b.Kurse(100, QStringLiteral("\"15.06.2026\";\"EUR\";JA;JA;NEIN;NEIN;NEIN;NEIN"));
    ASSERT_EQ(kurse.size(), 2);
    EXPECT_EQ(kurse[0].Code, QStringLiteral("A0DEMO"));
    EXPECT_EQ(kurse[1].Code, QStringLiteral("A0FOND"));
    for (const TStockKurs& k : kurse) {
        EXPECT_EQ(k.DatumText, QStringLiteral("15062026"));
        EXPECT_EQ(k.Waehrung, QStringLiteral("EUR"));
    }
    // One percent around the base at most, the same on every call for a day.
    for (int d = 0; d < 40; ++d) {
        const QDate tag = QDate(2026, 1, 1).addDays(d);
        const double k = b.Kurs(1, tag);
        EXPECT_GE(k, 48.20 * 0.99 - 0.005);
        EXPECT_LE(k, 48.20 * 1.01 + 0.005);
        EXPECT_EQ(k, b.Kurs(1, tag));
    }
    EXPECT_NE(b.Kurs(1, QDate(2026, 1, 1)), b.Kurs(1, QDate(2026, 1, 2)));
    // Without a date in the header, today's.
    setFixedNow(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    EXPECT_EQ(b.Kurse(100, QString()).first().DatumText, QStringLiteral("03032026"));
    resetClock();
}

TEST(DemoBoerse, TheProgramsOwnDepotHoldsItsPurchase)
{
    TDemoBoerse b;
    const QList<TStockTransaktion> t = b.Transaktionen(101, QDate(2030, 1, 1), false);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t.first().OrderTyp, 25);
    TStockWertpapier wp;
    ASSERT_TRUE(b.Wertpapier(t.first().WertpapierID, wp));
    EXPECT_EQ(wp.Wkn, QStringLiteral("A0SOLR"));
    EXPECT_TRUE(b.Transaktionen(101, QDate(2024, 1, 1), false).isEmpty()) << "none up to a day before it";
    EXPECT_TRUE(b.Transaktionen(101, QDate(2030, 1, 1), true).isEmpty());
    EXPECT_TRUE(b.Transaktionen(100, QDate(2030, 1, 1), false).isEmpty());
    EXPECT_DOUBLE_EQ(b.Wechselkurs(QStringLiteral("EUR"), QStringLiteral("EUR"), QDate()), 1);
}

} // namespace
