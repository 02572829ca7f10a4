/*
 * Checks how fuel receipts and vehicles behave against a test database. Receipts are inserted by
 * plain SQL, the entity object then recalculates, deletes or moves them, and the results are read
 * back from the table. Because the inserts bypass the object, it has to be refreshed before a test
 * seeks a record. Most expected values follow from the same three receipts, which form one stretch
 * between two full tanks.
 */
#include "entities/consumption/uDzoVDAuto.h"
#include "entities/tests/EntitiesDb.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace px;

namespace {

// Purchase dates are given as day offsets from d0, so the tests can name a moment such as d0 + 7
// without calendar arithmetic.
struct Fahrzeuge : test::EntitiesDb {
    const double d0 = toDayNumber(QDate(2025, 3, 1));
    TDzoVDAutoBenzin* benzin() { return GlobalDzoAs<TDzoVDAutoBenzin>(GlobalDzo::VDAutoBenzin); }

    // Consumption and price per kilometre start at 0, so a figure seen later was written by a
    // recalculation. The price per litre falls back to 0 when there are no litres to divide by.
    void Beleg(int id, int fz, double tag, double km, double tageskm, double liter, double eur, bool voll)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO VD_Auto_Benzin (AutoID, AutoTypID, Kaufdatum, KilometerGesamt, Tageskilometer, Liter, Preis, "
                                     "GesamtEur, VollGetankt, LiterPro100, PreisKm) VALUES (:id, :fz, :d, :km, :tk, :l, :p, :e, :v, 0, 0)"));
        q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("fz"), fz, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("d"), d0 + tag, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("km"), km, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("tk"), tageskm, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("l"), liter, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("p"), liter > 0 ? eur / liter : 0.0, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("e"), eur, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("v"), voll, TFieldType::ftBoolean);
        q->ExecSql();
    }
    // Reads the stored column instead of the object's field, which shows that a recalculation
    // reached the table.
    double Col(const char* col, int id)
    {
        return scalar(QStringLiteral("SELECT %1 FROM VD_Auto_Benzin WHERE AutoID = %2").arg(QLatin1String(col)).arg(id)).toDouble();
    }
    // Full tanks at 1000 and 1600 with 20 l at 1200 and 25 l at 1600 between them.
    void Strecke()
    {
        Beleg(1, 1, 0, 1000, 0, 40, 64, true);
        Beleg(2, 1, 5, 1200, 200, 20, 32, false);
        Beleg(3, 1, 10, 1600, 400, 25, 38, true);
        benzin()->Refresh();
    }
};

TEST_F(Fahrzeuge, ConsumptionOfAFullTankStretch)
{
    // The stretch holds 20 + 25 = 45 litres over 200 + 400 = 600 km, which is 7.5 litres per 100
    // km, and costs 32 + 38 = 70. The 40 litres of the first receipt were used up to by earlier
    // driving, so it keeps its 0.
    Strecke();
    benzin()->RecalcLiterPro100(3);
    for (int id : {2, 3}) {
        EXPECT_DOUBLE_EQ(Col("LiterPro100", id), 7.5);
        EXPECT_DOUBLE_EQ(Col("PreisKm", id), 70.0 / 600.0);
    }
    EXPECT_EQ(Col("LiterPro100", 1), 0.0);

    // A partial fill after the last full tank opens a stretch with no figures yet.
    Beleg(4, 1, 12, 1700, 100, 8, 13, false);
    // Old figures are planted first, so the zeros below can only come from the recalculation.
    exec(QStringLiteral("UPDATE VD_Auto_Benzin SET LiterPro100 = 9, PreisKm = 1 WHERE AutoID = 4"));
    benzin()->RecalcLiterPro100(4);
    EXPECT_EQ(Col("LiterPro100", 4), 0.0);
    EXPECT_EQ(Col("PreisKm", 4), 0.0);
    EXPECT_DOUBLE_EQ(Col("LiterPro100", 3), 7.5);

    const double ende = d0 + 30;
    // The average is weighted by distance, and receipts 1 and 4 drop out because they have no
    // consumption figure. The statistics share one statement, so each result is checked before the
    // next call.
    TVXDataSet* v = benzin()->GetVerbrauchStatistik(1, QString(), ende);
    EXPECT_DOUBLE_EQ(v->FieldByName(QStringLiteral("Avgliter")).AsFloat(), 7.5);
    EXPECT_DOUBLE_EQ(v->FieldByName(QStringLiteral("MaxLiter")).AsFloat(), 7.5);
    TVXDataSet* p = benzin()->GetPreisStatistik(1, QString(), ende);
    // All four receipts count here: 64 + 32 + 38 + 13 = 147 for 40 + 20 + 25 + 8 = 93 litres.
    EXPECT_DOUBLE_EQ(p->FieldByName(QStringLiteral("AvgPreisProLiter")).AsFloat(), 147.0 / 93.0);
    TVXDataSet* k = benzin()->GetKmPreisStatistik(1, QString(), ende);
    EXPECT_NEAR(k->FieldByName(QStringLiteral("AvgPreisProKm")).AsFloat(), 7000.0 / 600.0, 1e-9);
    EXPECT_EQ(benzin()->GetGefahreneKm(1, QString(), ende), 700.0);
    EXPECT_EQ(benzin()->GetSummeLiter(1, QString(), ende), 93.0);
    // With a selection the end date plays no part, so 0 does no harm: 20 + 25 = 45.
    EXPECT_EQ(benzin()->GetSummeLiter(1, QStringLiteral("2,3"), 0), 45.0);
    EXPECT_EQ(benzin()->GetSummeEur(1, QStringLiteral("2) OR (1=1"), ende), 0.0); // not a key list: nothing
    // Before the first receipt: one row of empty values, read as 0.
    EXPECT_EQ(benzin()->GetSummeEur(1, QString(), d0 - 1), 0.0);
    EXPECT_EQ(benzin()->GetVerbrauchStatistik(1, QString(), d0 - 1)->Field(0).AsFloat(), 0.0);
}

TEST_F(Fahrzeuge, DeletingAReceiptRecomputesBothNeighbouringStretches)
{
    Strecke();
    benzin()->RecalcLiterPro100(3);
    // Receipt 3 inherits the 200 km of receipt 2 and goes from 400 to 600 km.
    benzin()->DeleteByIDListe(QStringLiteral("2"));
    // The next receipt takes over the distance; its stretch now holds only its own litres.
    EXPECT_EQ(Col("Tageskilometer", 3), 600.0);
    EXPECT_DOUBLE_EQ(Col("LiterPro100", 3), 25.0 * 100 / 600);
    EXPECT_DOUBLE_EQ(Col("PreisKm", 3), 38.0 / 600);

    // Deleting through the object does the same.
    Beleg(5, 1, 15, 1800, 200, 14, 22, true);
    benzin()->RecalcLiterPro100(5);
    EXPECT_DOUBLE_EQ(Col("LiterPro100", 5), 7.0);
    // Receipt 5 came in by SQL and receipt 3 was changed by SQL, so the object reloads before
    // Seek. Deleting receipt 3 then hands its 600 km on: 200 + 600 = 800.
    benzin()->Refresh();
    ASSERT_TRUE(benzin()->Seek(3));
    benzin()->Delete();
    EXPECT_EQ(Col("Tageskilometer", 5), 800.0);
    EXPECT_DOUBLE_EQ(Col("LiterPro100", 5), 14.0 * 100 / 800);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM VD_Auto_Benzin")).toInt(), 2);
}

TEST_F(Fahrzeuge, MovingAReceiptRecomputesItsFormerStretch)
{
    Strecke();
    benzin()->RecalcLiterPro100(3);
    // The moved receipt takes its 200 km along to vehicle 2, so receipt 3 keeps its own 400 km and
    // has only its own 25 litres.
    ASSERT_TRUE(benzin()->Seek(2));
    benzin()->Edit();
    benzin()->SetAutoTypID(2);
    benzin()->Post();
    EXPECT_DOUBLE_EQ(Col("LiterPro100", 3), 25.0 * 100 / 400);
}

TEST_F(Fahrzeuge, OdometerChecks)
{
    Strecke();
    EXPECT_EQ(benzin()->HasKmKonflikt(1, 0, 2000, d0 + 20), 2); // later than all others
    // The next receipt after d0 + 7 started its 400 km at 1600 - 400 = 1200. A reading of 1200
    // fits exactly, 1100 leaves a gap of 100, and 1400 is too high.
    struct Case {
        double stand;
        int result;
    } cases[] = {{1200, 2}, {1100, 1}, {1400, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stand);
        EXPECT_EQ(benzin()->HasKmKonflikt(1, 0, c.stand, d0 + 7), c.result);
    }
    // The date limit is exclusive, so receipt 3 on d0 + 10 doesn't count. Leaving out receipt 2 as
    // well falls back to 1000.
    EXPECT_EQ(benzin()->GetMaxGesamtKmVor(1, 0, d0 + 10, 0), 1200.0);
    EXPECT_EQ(benzin()->GetMaxGesamtKmVor(1, 2, d0 + 10, 0), 1000.0);
    // Moving receipt 3 to d0 + 2 would jump over receipt 2 on d0 + 5; moving it to d0 + 7
    // wouldn't.
    EXPECT_TRUE(benzin()->HasEintragZwischen(1, 3, d0 + 10, d0 + 2));
    EXPECT_FALSE(benzin()->HasEintragZwischen(1, 3, d0 + 10, d0 + 7));

    // The first receipt from the start date on is the base and keeps its 1250. The next becomes
    // 1250 + 400 = 1650, and receipt 1 lies before the start.
    exec(QStringLiteral("UPDATE VD_Auto_Benzin SET KilometerGesamt = 1250 WHERE AutoID = 2"));
    benzin()->RecalcKilometerGesamt(1, d0 + 5);
    EXPECT_EQ(Col("KilometerGesamt", 1), 1000.0);
    EXPECT_EQ(Col("KilometerGesamt", 2), 1250.0);
    EXPECT_EQ(Col("KilometerGesamt", 3), 1650.0);
}

TEST_F(Fahrzeuge, VehicleNames)
{
    auto* autos = GlobalDzoAs<TDzoVDAutoTyp>(GlobalDzo::VDAutoTyp);
    autos->New();
    // Both kinds of quotation mark would break an SQL text put together by hand, so the name also
    // checks that it is bound as a parameter.
    autos->SetName(QStringLiteral("Omas \"Käfer\" '72"));
    autos->SetFahrleistungGiltAb(d0 + 0.75);
    const int id = autos->GetID();
    autos->Post();
    EXPECT_EQ(autos->GetAutoIDByName(QStringLiteral("Omas \"Käfer\" '72")), id);
    EXPECT_EQ(autos->GetAutoIDByName(QStringLiteral("Omas")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FahrleistungGiltAb FROM VD_Auto_Typ")).toDouble(), d0);
    autos->DeleteByID(id);
    EXPECT_EQ(autos->GetAutoIDByName(QStringLiteral("Omas \"Käfer\" '72")), 0);
}

} // namespace
