// The consumption evaluations' arithmetic: periods, the vehicle evaluation's months, days and
// contract mileage, the utility evaluation's price steps, monthly bars and pro-rata ends.
#include "documents/consumption/uVerbrauchAuswertung.h"

#include "base/NumberDate.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace px;
using namespace px::documents;

namespace {

double T(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

TTankDaten Beleg(double tag, double km, double liter = 40, double lp = 0)
{
    TTankDaten b;
    b.kaufdatum = tag;
    b.kilometerGesamt = km;
    b.liter = liter;
    b.preis = 1.25;
    b.gesamtEur = liter * 1.25;
    b.literPro100 = lp;
    return b;
}

QString Wert(const QList<TKennzahl>& k, const QString& name)
{
    for (const TKennzahl& z : k)
        if (z.name == name)
            return z.wert;
    return QStringLiteral("<fehlt>");
}

TEST(Auswertung, Periods)
{
    struct Fall {
        int index;
        QDate heute, von, bis;
    };
    for (const Fall& f : {Fall{0, {2007, 5, 31}, {2007, 3, 1}, {2007, 5, 31}}, Fall{2, {2007, 3, 14}, {2006, 3, 15}, {2007, 3, 14}},
                          Fall{3, {2007, 3, 14}, {2007, 1, 1}, {2007, 12, 31}}, Fall{4, {2007, 3, 14}, {2006, 1, 1}, {2006, 12, 31}}}) {
        SCOPED_TRACE(f.index);
        double von = 0, bis = 0;
        ZeitraumSetzen(f.index, toDayNumber(f.heute), von, bis);
        EXPECT_EQ(dateFromDayNumber(von), f.von);
        EXPECT_EQ(dateFromDayNumber(bis), f.bis);
    }
    double von = 1, bis = 2;
    ZeitraumSetzen(5, T(2007, 3, 14), von, bis);
    EXPECT_EQ(von, 1);
    EXPECT_EQ(bis, 2);
}

TEST(Auswertung, VehicleMonthsSplitTheDistanceByDays)
{
    const TFahrzeugAuswertung a = FahrzeugAuswerten({Beleg(T(2007, 1, 20), 10000), Beleg(T(2007, 2, 10), 10630)}, {}, T(2007, 3, 1));
    ASSERT_EQ(a.kmMonat.size(), 2);
    EXPECT_NEAR(a.kmMonat[0].y(), 345, 1e-9);
    EXPECT_NEAR(a.kmMonat[1].y(), 285, 1e-9);
    EXPECT_EQ(a.kmMonat[1].x(), T(2007, 2, 1));
    ASSERT_EQ(a.kmProTag.size(), 2);
    EXPECT_NEAR(a.kmProTag[0].y(), 30, 1e-9);
    EXPECT_EQ(a.kostenMonat.size(), 2);
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Gesamtverbrauch")), QStringLiteral("80,00 Liter"));
}

TEST(Auswertung, SameDayReceiptsAddNoDistance)
{
    const TFahrzeugAuswertung a =
        FahrzeugAuswerten({Beleg(T(2007, 1, 10), 10000), Beleg(T(2007, 1, 10) + 0.5, 10050), Beleg(T(2007, 1, 20), 10500)}, {}, T(2007, 3, 1));
    // One step only, counted from the first receipt of the shared day.
    ASSERT_EQ(a.kmProTag.size(), 2);
    EXPECT_NEAR(a.kmProTag[0].y(), 50, 1e-9);
    ASSERT_EQ(a.kmMonat.size(), 1);
    EXPECT_NEAR(a.kmMonat[0].y(), 500, 1e-9);
}

TEST(Auswertung, NoReceiptsGiveTwoZeroFigures)
{
    const TFahrzeugAuswertung a = FahrzeugAuswerten({}, {}, T(2007, 3, 1));
    ASSERT_EQ(a.kennzahlen.size(), 2);
    EXPECT_TRUE(a.preis.isEmpty());
}

TEST(Auswertung, ContractMileageAboveTheContractIsRed)
{
    TFahrzeugVertrag v;
    v.fahrleistungPA = 15000;
    v.kilometerstand = 0;
    v.giltAb = T(2006, 1, 1);
    const TFahrzeugAuswertung a = FahrzeugAuswerten({Beleg(T(2006, 1, 1), 0), Beleg(T(2006, 12, 31), 18250)}, v, T(2007, 1, 15));
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Laufleistung p.A. seit Vertragsbeginn am 2006-01-01 (laut Vertrag max. 15000)")),
              QStringLiteral("   18250 km"));
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Laufleistung p.A. seit 2006-12-31 (laut Vertrag max. 15000)")), QStringLiteral("0 km"));
}

TEST(Auswertung, TariffChangeGivesAStep)
{
    const TZaehlerAuswertung a = ZaehlerAuswerten({{T(2006, 1, 1), 0.20, 0}, {T(2007, 7, 1), 0.25, 0}}, {{T(2007, 1, 1), 0}, {T(2007, 12, 31), 3640}},
                                                  T(2007, 1, 1), T(2007, 12, 31), false, QStringLiteral("kWh"));
    ASSERT_EQ(a.preis.size(), 4);
    EXPECT_EQ(a.preis[0], QPointF(T(2007, 1, 1), 0.20));
    EXPECT_EQ(a.preis[1], QPointF(T(2007, 6, 30), 0.20));
    EXPECT_EQ(a.preis[2], QPointF(T(2007, 7, 1), 0.25));
    EXPECT_EQ(a.preis[3], QPointF(T(2007, 12, 31), 0.25));
    EXPECT_TRUE(a.fehler.isEmpty());
}

TEST(Auswertung, BaseBarsOf365EurosAreOneEuroADay)
{
    const TZaehlerAuswertung a = ZaehlerAuswerten({{T(2006, 1, 1), 0.20, 365}}, {{T(2007, 1, 1), 0}, {T(2007, 12, 31), 3640}}, T(2007, 1, 1),
                                                  T(2007, 12, 31), true, QStringLiteral("kWh"));
    ASSERT_EQ(a.grundkostenMonat.size(), 12);
    EXPECT_DOUBLE_EQ(a.grundkostenMonat[1].y(), 28);
    EXPECT_DOUBLE_EQ(a.grundkostenMonat[2].y(), 31);
    EXPECT_DOUBLE_EQ(a.verbrauchMonat[1].y(), 280);
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Gesamtverbrauch")), QStringLiteral("3640,00 kWh"));
    // Consumption costs only.
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Gesamtkosten")), germanLocale().toCurrencyString(728.0, QStringLiteral("€"), 2));
}

TEST(Auswertung, APeriodEndingBetweenReadingsCountsProRata)
{
    const TZaehlerAuswertung a = ZaehlerAuswerten({{T(2007, 1, 1), 0.20, 0}}, {{T(2007, 1, 1), 0}, {T(2007, 3, 2), 600}}, T(2007, 1, 1),
                                                  T(2007, 1, 31), false, QStringLiteral("m³"));
    // 600 over 60 days: 10 a day, 30 days up to the end day.
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Gesamtverbrauch")), QStringLiteral("300,00 m³"));
    ASSERT_EQ(a.verbrauchMonat.size(), 1);
    EXPECT_DOUBLE_EQ(a.verbrauchMonat[0].y(), 300);
    ASSERT_EQ(a.verbrauchTag.size(), 2);
    EXPECT_EQ(a.verbrauchTag[1], QPointF(T(2007, 1, 31), 10));
    // The averages count the days the months count: 10 a day is 300 in 30 days.
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Durchschnittlicher Verbrauch pro Monat")), QStringLiteral("300,00 m³"));
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Durchschnittliche Kosten pro Monat")), germanLocale().toCurrencyString(60.0, QStringLiteral("€"), 2));
}

TEST(Auswertung, OneReadingDividesByNothing)
{
    const TZaehlerAuswertung a =
        ZaehlerAuswerten({{T(2007, 1, 1), 0.20, 120}}, {{T(2007, 1, 1), 0}}, T(2007, 1, 1), T(2007, 12, 31), true, QStringLiteral("kWh"));
    EXPECT_FALSE(a.preis.isEmpty());
    EXPECT_TRUE(a.verbrauchTag.isEmpty());
    EXPECT_TRUE(a.verbrauchMonat.isEmpty());
    EXPECT_EQ(Wert(a.kennzahlen, QStringLiteral("Gesamtverbrauch")), QStringLiteral("0,00 kWh"));
    // No tariff rows: said, not half drawn.
    EXPECT_FALSE(ZaehlerAuswerten({}, {}, 0, 1, false, QString()).fehler.isEmpty());
}

} // namespace
