/*
 * Checks meter readings, their consumption and the costs that follow from the tariffs, again with
 * rows inserted by SQL and results read from the table. One meter with three readings, 30 days and
 * 300 units apart, carries most of the expected values. Later tests add a tariff or a reading, or
 * delete or move one, and look at the neighbouring intervals. Message boxes are recorded by the
 * fixture, so a test can tell a warning from a silent result.
 */
#include "entities/consumption/uDzoVdSwh.h"
#include "entities/tests/EntitiesDb.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace px;

namespace {

double D(int y, int m, int d)
{
    return toDayNumber(QDate(y, m, d));
}

struct Zaehler : test::EntitiesDb {
    TDzoVdSwhDaten* daten() { return GlobalDzoAs<TDzoVdSwhDaten>(GlobalDzo::VdSwhDaten); }
    TDzoVdSwhGrundwerte* grund() { return GlobalDzoAs<TDzoVdSwhGrundwerte>(GlobalDzo::VdSwhGrundwerte); }

    // The consumption is stored as given, not derived from the readings, so a test has to pass
    // numbers that fit together.
    void Ablesung(int id, double datum, double stand, double verbrauch, bool versorger = false)
    {
        exec(QStringLiteral("INSERT INTO VdSwhDaten (AbleseID, ZaehlerID, Datum, Zaehlerstand, Verbrauch, GesamtEur, Versorgerablese) "
                            "VALUES (%1, 1, %2, %3, %4, 0, %5)")
                 .arg(id).arg(datum).arg(stand).arg(verbrauch).arg(versorger ? 1 : 0));
    }
    void Tarif(int id, double datum, double proEinheit, double proJahr, double abschlag)
    {
        // The arg calls follow the order of the columns, not that of the parameters: yearly price,
        // instalment, then unit price. By default arg writes a double with six significant digits,
        // so longer values would be rounded.
        exec(QStringLiteral("INSERT INTO VdSwhGrundwerte (GrundwerteID, ZaehlerID, Datum, Zaehlerstand, PreisProJahr, AbschlagProMonat, "
                            "PreisProEinheit) VALUES (%1, 1, %2, 0, %3, %4, %5)")
                 .arg(id).arg(datum).arg(proJahr).arg(abschlag).arg(proEinheit));
    }
    double Verbrauch(int id) { return scalar(QStringLiteral("SELECT Verbrauch FROM VdSwhDaten WHERE AbleseID = %1").arg(id)).toDouble(); }
    // 10 units a day from 01.01. to 02.03.2025; 0.30 per unit and 365 a year.
    void Zaehlerstaende()
    {
        exec(QStringLiteral("INSERT INTO VdSwhZaehler (ZaehlerID, ZaehlerTyp, Beschreibung, Einheit) VALUES (1, 0, 'Strom Keller', 'kWh')"));
        // The supplier's reading marks where GetKostenSeitVersorger and GetStartDatumVersorger
        // begin.
        Ablesung(1, D(2025, 1, 1), 1000, 0, true);
        Ablesung(2, D(2025, 1, 31), 1300, 300);
        Ablesung(3, D(2025, 3, 2), 1600, 300);
        Tarif(1, D(2025, 1, 1), 0.30, 365, 50);
        daten()->Refresh();
    }
};

TEST_F(Zaehler, ConsumptionAndCosts)
{
    Zaehlerstaende();
    // The flag adds the base price: 365 a year is 1 a day, so 60 days cost 60 * (3 + 1) = 240.
    // Without it only the 600 units count, 180 in all.
    EXPECT_NEAR(daten()->GetKosten(1, true, D(2025, 3, 2), D(2025, 1, 1)), 60 * (10 * 0.30 + 1), 1e-9);
    EXPECT_NEAR(daten()->GetKosten(1, false, D(2025, 3, 2), D(2025, 1, 1)), 180, 1e-9);
    // A price change on 01.02. applies from that day on.
    Tarif(2, D(2025, 2, 1), 0.40, 365, 50);
    // The 30 days up to 31.01. cost 3.00 each, and the 28 + 2 days from 01.02. to 02.03. cost 4.00
    // each, together 210.
    EXPECT_NEAR(daten()->GetKosten(1, false, D(2025, 3, 2), D(2025, 1, 1)), 30 * 3.0 + 30 * 4.0, 1e-9);
    EXPECT_NEAR(daten()->GetKostenSeitVersorger(1, D(2025, 3, 2)), 210, 1e-9);
    EXPECT_EQ(daten()->GetStartDatumVersorger(1, D(2025, 3, 2)), D(2025, 1, 1));
    // A reading on the end date itself isn't the starting point; the count begins at 31.01. and
    // covers 30 days at the new price.
    EXPECT_NEAR(daten()->GetKostenSeitLetzterAblesung(1, false, D(2025, 3, 2)), 30 * 4.0, 1e-9);
    EXPECT_EQ(daten()->GetVerbrauchSumme(1, D(2025, 1, 1), D(2025, 3, 2)), 600.0);
    EXPECT_NEAR(daten()->GetMonatsVerbrauch(1, D(2025, 1, 1), D(2025, 3, 2)), 600.0 / 60 * 30, 1e-9);
    EXPECT_EQ(daten()->GetMaxDatum(1), D(2025, 3, 2));
    EXPECT_TRUE(daten()->IsErsteAblesung(1, D(2025, 1, 1)));
    EXPECT_FALSE(daten()->IsErsteAblesung(1, D(2025, 1, 2)));
    // The time of day is ignored, so noon on 31.01. still collides with reading 2. Excluding that
    // reading frees the day, as when it is being edited.
    EXPECT_TRUE(daten()->IsDatumBelegt(1, 0, D(2025, 1, 31) + 0.5));
    EXPECT_FALSE(daten()->IsDatumBelegt(1, 2, D(2025, 1, 31)));
    EXPECT_EQ(daten()->GetLetzterStandVor(1, 0, D(2025, 3, 2)), 1300.0);
    EXPECT_EQ(daten()->GetLetzterStandVor(1, 2, D(2025, 3, 2)), 1000.0);
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(Zaehler, TwoReadingsOnOneDayEndTheCostWithAWarning)
{
    Zaehlerstaende();
    // The second reading on 31.01. leaves an interval of zero days.
    Ablesung(4, D(2025, 1, 31), 1300, 0);
    EXPECT_EQ(daten()->GetKosten(1, false, D(2025, 3, 5), D(2025, 1, 1)), 0.0);
    ASSERT_EQ(boxes->requests().size(), 1);
}

TEST_F(Zaehler, DeletingAReadingHandsItsConsumptionOn)
{
    Zaehlerstaende();
    // Reading 3 takes over the 300 units of reading 2: 300 + 300 = 600.
    daten()->DeleteAblesung(2);
    EXPECT_EQ(Verbrauch(3), 600.0);
    daten()->DeleteAblesung(1);
    EXPECT_EQ(Verbrauch(3), 0.0); // now the first reading
}

TEST_F(Zaehler, MovingAReadingRecomputesBothNeighbouringIntervals)
{
    Zaehlerstaende();
    ASSERT_TRUE(daten()->Seek(2));
    daten()->Edit();
    // The new order is 1, 3, 2. Reading 3 now follows reading 1, 1600 - 1000 = 600, and reading 2
    // follows reading 3, 1700 - 1600 = 100. The time of day is cut off when the date is stored.
    daten()->SetDatum(D(2025, 3, 15) + 0.4);
    daten()->SetZaehlerstand(1700);
    daten()->Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Datum FROM VdSwhDaten WHERE AbleseID = 2")).toDouble(), D(2025, 3, 15));
    EXPECT_EQ(Verbrauch(3), 600.0);
    EXPECT_EQ(Verbrauch(2), 100.0);
    EXPECT_EQ(Verbrauch(1), 0.0);
}

TEST_F(Zaehler, InstalmentsAndBasePrice)
{
    exec(QStringLiteral("INSERT INTO VdSwhZaehler (ZaehlerID, ZaehlerTyp, Beschreibung, Einheit) VALUES (1, 2, 'Heizung \"Ost\"', 'm3')"));
    Tarif(1, D(2025, 1, 1), 0.3, 365, 50);
    Tarif(2, D(2025, 7, 1), 0.3, 365, 60);
    // Six months at 50 and six at 60 make 660. The base price is counted by days, and 365 days
    // give the full yearly amount.
    EXPECT_EQ(grund()->GetAbschlagSumme(1, D(2025, 1, 1), D(2025, 12, 31)), 6 * 50.0 + 6 * 60.0);
    EXPECT_NEAR(grund()->GetGrundpreisSumme(1, D(2025, 1, 1), D(2026, 1, 1)), 365.0, 1e-9);
    // An amount that comes back is paid again from its return, not from its first date.
    Tarif(3, D(2025, 10, 1), 0.3, 365, 50);
    // With the third tariff the year splits into 300 + 180 + 150 = 630.
    EXPECT_EQ(grund()->GetAbschlagSumme(1, D(2025, 1, 1), D(2025, 12, 31)), 6 * 50.0 + 3 * 60.0 + 3 * 50.0);
    EXPECT_TRUE(grund()->IsDatumBelegt(1, 0, D(2025, 7, 1)));
    EXPECT_FALSE(grund()->IsDatumBelegt(1, 2, D(2025, 7, 1)));

    auto* zaehler = GlobalDzoAs<TDzoVdSwhZaehler>(GlobalDzo::VdSwhZaehler);
    EXPECT_EQ(zaehler->GetZaehlerIDByBeschreibung(QStringLiteral("Heizung \"Ost\"")), 1);
    // Deleting the meter takes its tariffs along, so no rows for it remain in VdSwhGrundwerte.
    zaehler->DeleteZaehler(1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM VdSwhGrundwerte")).toInt(), 0);
    EXPECT_EQ(zaehler->GetZaehlerIDByBeschreibung(QStringLiteral("Heizung \"Ost\"")), 0);
}

TEST_F(Zaehler, ReadingLookups)
{
    Zaehlerstaende();
    Ablesung(4, D(2025, 4, 1), 1234.5, 0);
    // Only an exact reading matches; 1234 finds nothing although 1234.5 exists.
    EXPECT_EQ(daten()->GetAbleseIDByStand(1, 1234.5), 4);
    EXPECT_EQ(daten()->GetAbleseIDByStand(1, 1234), 0);
    EXPECT_EQ(daten()->GetMinStandNach(1, D(2025, 3, 10)), 1234); // halves to the even number
    daten()->SetVerbrauchByAbleseID(1, 77);
    EXPECT_EQ(Verbrauch(1), 0.0); // the first reading has none
    daten()->SetVerbrauchByAbleseID(3, 77);
    EXPECT_EQ(Verbrauch(3), 77.0);
}

} // namespace
