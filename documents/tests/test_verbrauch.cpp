// Vehicles, fuel receipts and meters: the dialog's amount and odometer arithmetic, the checks of OK,
// and the writes with the consumption chaining they keep.
#include "documents/meters/uZaehlerLogik.h"
#include "documents/vehicles/uFahrzeugLogik.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/consumption/uDzoVDAuto.h"
#include "entities/consumption/uDzoVdSwh.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>

using namespace px;
using namespace px::documents;

namespace {

// The entities keep dates as day numbers in a double, so adding 73 moves a date by 73 days.
double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// Fixes the clock at 1 June 2025, 10:00, so that the checks for future dates have a known border:
// 1 June passes and 2 June is refused.
struct Verbrauch : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
    }
    void TearDown() override
    {
        // Goes back to the real clock before the base class tears down, in the reverse order of
        // SetUp; otherwise later tests would run on the fixed time.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Gives the id of the new vehicle, or 0 when the save is refused, for example because the name
    // is taken.
    int Fahrzeug(const QString& name)
    {
        TFahrzeugDaten d;
        d.name = name;
        return FahrzeugSpeichern(GlobalDatabase, d);
    }
    // With id 0 a new receipt is stored, with an existing id that receipt is changed, which is how
    // a test moves one. The price follows from the other two figures, 60 / 40 = 1.5, and is 0
    // without litres so that nothing is divided by zero.
    int Beleg(int fz, double tag, double stand, double trip, double liter, double betrag, bool voll, int id = 0)
    {
        TTankbeleg b;
        b.belegId = id;
        b.autoId = fz;
        b.zeitpunkt = tag;
        b.stand = stand;
        b.trip = trip;
        b.liter = liter;
        b.betrag = betrag;
        b.preis = liter > 0 ? betrag / liter : 0;
        b.vollGetankt = voll;
        return TankbelegSpeichern(GlobalDatabase, b, false);
    }
    // Reads one column of one row. In VD_Auto_Benzin the key AutoID is the receipt, while the
    // vehicle stands in AutoTypID. The first arg call fills %1 to %3 together, the second puts the
    // id in %4.
    double Spalte(const char* col, int id, const char* tabelle = "VD_Auto_Benzin", const char* key = "AutoID")
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(QLatin1String(col), QLatin1String(tabelle), QLatin1String(key)).arg(id)).toDouble();
    }
    // Every stretch as a fresh recomputation from scratch would give it.
    void ErwarteFrischeStrecken(int fz)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT AutoID, Tageskilometer, Liter, GesamtEur, VollGetankt, LiterPro100, PreisKm FROM VD_Auto_Benzin "
                                     "WHERE AutoTypID = %1 ORDER BY KilometerGesamt").arg(fz));
        q->Open();
        struct R {
            int id;
            double km, l, eur;
            bool voll;
            double lp, pk;
        };
        QList<R> rows;
        TVXDataSet* ds = q->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            rows << R{ds->FieldByName(QStringLiteral("AutoID")).AsInteger(), ds->FieldByName(QStringLiteral("Tageskilometer")).AsFloat(),
                      ds->FieldByName(QStringLiteral("Liter")).AsFloat(), ds->FieldByName(QStringLiteral("GesamtEur")).AsFloat(),
                      ds->FieldByName(QStringLiteral("VollGetankt")).AsBoolean(), ds->FieldByName(QStringLiteral("LiterPro100")).AsFloat(),
                      ds->FieldByName(QStringLiteral("PreisKm")).AsFloat()};
        // First row of the stretch that is still open; it moves on behind each row that closes
        // one.
        int start = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // A partial tank leaves the stretch open until the next full one. The last row closes
            // it in any case, so trailing partial tanks are checked too and must show 0.
            if (!rows[i].voll && i + 1 < rows.size())
                continue;
            double km = 0, l = 0, eur = 0;
            for (int k = start; k <= i; ++k)
                km += rows[k].km, l += rows[k].l, eur += rows[k].eur;
            // Figures exist only for a stretch that ends with a full tank and has kilometres. A
            // first receipt with trip 0 therefore expects 0 and is not divided by zero.
            const bool zu = rows[i].voll && km > 0;
            // Each receipt of a stretch carries the figures of the whole: 20 l and 22 l over 300
            // km each give 42 * 100 / 600 = 7 for both rows.
            for (int k = start; k <= i; ++k) {
                SCOPED_TRACE(rows[k].id);
                EXPECT_NEAR(rows[k].lp, zu ? l * 100 / km : 0, 1e-9);
                EXPECT_NEAR(rows[k].pk, zu ? eur / km : 0, 1e-9);
            }
            start = i + 1;
        }
    }
};

TEST(TankBetraege, TheTwoFieldsValidatedLastGiveTheThird)
{
    TTankBetraege t;
    // One known field is not enough to compute another, so nothing is changed.
    EXPECT_EQ(t.Validiert(TTankBetraege::Betrag, 50.0), TTankBetraege::Keins);
    // Amount and price are known now: 50 / 1.25 = 40 litres.
    EXPECT_EQ(t.Validiert(TTankBetraege::Preis, 1.25), TTankBetraege::Liter);
    EXPECT_DOUBLE_EQ(t.liter, 40.0);
    // Price and litres are now the last two, so the amount is replaced although it was typed
    // first: 1.25 * 20 = 25.
    EXPECT_EQ(t.Validiert(TTankBetraege::Liter, 20.0), TTankBetraege::Betrag);
    EXPECT_DOUBLE_EQ(t.betrag, 25.0);
    // The same field twice keeps the history; a zero price gives 0 and no fault.
    EXPECT_EQ(t.Validiert(TTankBetraege::Liter, 10.0), TTankBetraege::Betrag);
    EXPECT_DOUBLE_EQ(t.betrag, 12.5);
    TTankBetraege n;
    n.Validiert(TTankBetraege::Betrag, 30.0);
    n.Validiert(TTankBetraege::Preis, 0.0);
    EXPECT_DOUBLE_EQ(n.liter, 0.0);

    // Editing a stored receipt: one validated amount counts litres as known.
    TTankBetraege b(true);
    // Litres, price and amount of the stored receipt. When the amount then becomes 60, the 40
    // litres stay and the price follows: 60 / 40 = 1.5.
    b.Setzen(40, 1.25, 50);
    EXPECT_EQ(b.Validiert(TTankBetraege::Betrag, 60.0), TTankBetraege::Preis);
    EXPECT_DOUBLE_EQ(b.preis, 1.5);
}

TEST(TankBetraege, TripAndOdometer)
{
    // First receipt: trip 500 with odometer 0 sets the odometer to 500.
    EXPECT_DOUBLE_EQ(StandNachTrip(0, 500, 0), 500.0);
    // An odometer that is already given stays, although 10000 + 500 would be 10500.
    EXPECT_DOUBLE_EQ(StandNachTrip(12000, 500, 10000), 12000.0);
    // A trip of 0 is filled with the distance from the previous reading: 10600 - 10000 = 600.
    EXPECT_DOUBLE_EQ(TripNachStand(10600, 0, 10000), 600.0);
    // Without an odometer reading the trip stays as it is; the difference would be negative.
    EXPECT_DOUBLE_EQ(TripNachStand(0, 300, 10000), 300.0);
    EXPECT_DOUBLE_EQ(TripNachStand(10300, 300, 10000), 300.0);
}

TEST_F(Verbrauch, FullTanksGiveConsumptionAndCostPerKm)
{
    const int fz = Fahrzeug(QStringLiteral("Golf"));
    ASSERT_GT(fz, 0);
    Beleg(fz, Tag(2025, 1, 10), 10000, 0, 40, 60, true);
    const int zweiter = Beleg(fz, Tag(2025, 2, 10), 10600, 600, 42, 63, true);
    // 42 l over 600 km give 7 l/100 km, and 63 € over the same distance 0.105 € per km.
    EXPECT_NEAR(Spalte("LiterPro100", zweiter), 7.0, 1e-9);
    EXPECT_NEAR(Spalte("PreisKm", zweiter), 0.105, 1e-9);
    EXPECT_NEAR(Spalte("PreisKm", zweiter) * 100, 10.5, 1e-9);
    // A partial tank waits for the next full one.
    const int teil = Beleg(fz, Tag(2025, 3, 1), 10900, 300, 20, 30, false);
    EXPECT_EQ(Spalte("LiterPro100", teil), 0.0);
    const int voll = Beleg(fz, Tag(2025, 3, 20), 11200, 300, 22, 33, true);
    // The full tank closes the stretch and also writes back to the partial receipt before it: 20 +
    // 22 = 42 l over 300 + 300 km.
    EXPECT_NEAR(Spalte("LiterPro100", teil), 42.0 * 100 / 600, 1e-9);
    EXPECT_NEAR(Spalte("LiterPro100", voll), 42.0 * 100 / 600, 1e-9);
    ErwarteFrischeStrecken(fz);
    // Amounts are stored rounded.
    const int r = Beleg(fz, Tag(2025, 4, 1), 11500, 300, 20.005, 30.555, true);
    EXPECT_DOUBLE_EQ(Spalte("GesamtEur", r), 30.56);
    EXPECT_DOUBLE_EQ(Spalte("Liter", r), 20.01);
}

TEST_F(Verbrauch, DeletedAndMovedReceiptsLeaveEveryStretchFresh)
{
    const int fz = Fahrzeug(QStringLiteral("Golf"));
    Beleg(fz, Tag(2025, 1, 1), 10000, 0, 40, 60, true);
    const int b2 = Beleg(fz, Tag(2025, 1, 10), 10300, 300, 20, 30, false);
    const int b3 = Beleg(fz, Tag(2025, 1, 20), 10600, 300, 21, 31, true);
    Beleg(fz, Tag(2025, 2, 1), 11000, 400, 30, 45, true);
    Beleg(fz, Tag(2025, 2, 10), 11500, 500, 35, 50, true);
    // b3 was the full tank that closed the stretch of b2. Without it b2 joins the receipt of 1
    // February: 20 + 30 l over 300 + 400 km.
    ASSERT_TRUE(TankbelegeLoeschen(GlobalDatabase, {b3}));
    ErwarteFrischeStrecken(fz);
    // Moving b2 behind the February receipts: both the stretch it leaves and the one it enters.
    Beleg(fz, Tag(2025, 2, 20), 11800, 300, 20, 30, true, b2);
    // The receipt of 1 February is left alone with 30 l over 400 km, 7.5 l/100 km. The moved one,
    // now a full tank, forms a stretch of its own with 20 l over 300 km.
    ErwarteFrischeStrecken(fz);
}

TEST_F(Verbrauch, OdometerQuestion)
{
    const int fz = Fahrzeug(QStringLiteral("Golf"));
    Beleg(fz, Tag(2025, 1, 1), 10600, 0, 40, 60, true);
    Beleg(fz, Tag(2025, 1, 20), 10900, 300, 20, 30, true);
    TTankbeleg b;
    b.autoId = fz;
    b.zeitpunkt = Tag(2025, 1, 10);
    // The reading of 11000 on 10 January is higher than the 10900 of 20 January, so it does not
    // fit between its neighbours and the question comes up.
    b.stand = 11000;
    b.trip = 300;
    bool hoch = false;
    struct Fall {
        const char* name;
        int antwort;
        bool weiter, hochrechnen;
    };
    // The flag hoch is not reset between the rounds, so the case that sets it comes last.
    for (const Fall& f : {Fall{"Nein keeps the dialog", mrNo, false, false}, Fall{"Abbrechen keeps it", mrCancel, false, false},
                          Fall{"Ja saves and recomputes", mrYes, true, true}}) {
        SCOPED_TRACE(f.name);
        Answers({f.antwort});
        EXPECT_EQ(KmPlausibel(GlobalDatabase, b, hoch), f.weiter);
        EXPECT_EQ(hoch, f.hochrechnen);
    }
    // A consistent reading asks nothing.
    b.stand = 10600;
    // No answer is prepared, and the number of message boxes must stay the same: 10600 fits
    // between 10600 on 1 January and 10900 on 20 January.
    Answers({});
    const int vorher = int(boxes->requests().size());
    EXPECT_TRUE(KmPlausibel(GlobalDatabase, b, hoch));
    EXPECT_EQ(int(boxes->requests().size()), vorher);
}

TEST_F(Verbrauch, ReceiptChecksInTheirOrder)
{
    // Each case breaks one rule and keeps the others, so the text of the last box tells which
    // check refused the receipt.
    struct Fall {
        double betrag, liter, trip;
        const char* text;
    };
    for (const Fall& f : {Fall{0, 10, 0, "Bitte geben Sie einen Rechnungsbetrag ein."},
                          Fall{10, 0, 0, "Bitte geben Sie an wieviel Liter Sie getankt haben."},
                          Fall{10, 5, -1, "Ein negativer Tageskilometerstand ist nicht möglich"}}) {
        TTankbeleg b;
        b.betrag = f.betrag;
        b.liter = f.liter;
        b.trip = f.trip;
        EXPECT_FALSE(TankbelegPruefen(b));
        EXPECT_EQ(boxes->requests().last().text, QString::fromUtf8(f.text));
    }
}

TEST_F(Verbrauch, VehicleNamesStayUniqueAndDeletingTakesItsReceiptsAndLinks)
{
    const int golf = Fahrzeug(QStringLiteral("Golf"));
    const int polo = Fahrzeug(QStringLiteral("Polo"));
    EXPECT_EQ(Fahrzeug(QStringLiteral("Golf")), 0);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Es existiert bereits ein Auto mit diesem Namen!"));
    // Changing a vehicle follows the same rule: the name of another vehicle gives 0, a free name
    // gives back the vehicle's own id.
    TFahrzeugDaten umbenannt;
    umbenannt.autoId = polo;
    umbenannt.name = QStringLiteral("Golf");
    EXPECT_EQ(FahrzeugSpeichern(GlobalDatabase, umbenannt), 0);
    umbenannt.name = QStringLiteral("Polo GTI");
    EXPECT_EQ(FahrzeugSpeichern(GlobalDatabase, umbenannt), polo);

    // Both vehicles get a receipt, so the count for the Polo at the end shows that deleting the
    // Golf leaves the others alone.
    Beleg(golf, Tag(2025, 1, 1), 1000, 0, 40, 60, true);
    Beleg(polo, Tag(2025, 1, 1), 500, 0, 30, 45, true);
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name) VALUES (900, 'Schein')"));
    exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, FahrzeugID) VALUES (900, %1)").arg(golf));
    ASSERT_TRUE(FahrzeugLoeschen(GlobalDatabase, golf));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VD_Auto_Benzin WHERE AutoTypID = %1").arg(golf)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Dokument_Zuordnung WHERE FahrzeugID = %1").arg(golf)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VD_Auto_Benzin WHERE AutoTypID = %1").arg(polo)).toInt(), 1);
}

// Builds on the vehicle fixture for its fixed clock and for Spalte, and adds meters with their
// readings.
struct Zaehler : Verbrauch {
    // Creates a meter together with its first tariff and first reading on the same day. The name
    // comes from StandardZaehlerName, so repeated calls for one type do not collide.
    int Neu(int typ, double tag, double stand, double abschlag = 50)
    {
        TZaehlerDaten z;
        z.typ = typ;
        z.beschreibung = StandardZaehlerName(GlobalDatabase, typ);
        z.einheit = ZaehlerTypEinheit(typ);
        TGrundwertDaten g;
        g.datum = tag;
        g.preisProJahr = 120;
        g.abschlag = abschlag;
        g.preisProEinheit = 0.3;
        TAblesungDaten a;
        a.datum = tag;
        a.stand = stand;
        return ZaehlerAnlegen(GlobalDatabase, z, g, a);
    }
    // The consumption is worked out from the stored readings before the save. As in Beleg, id 0
    // adds a reading and an existing id changes or moves it.
    int Ablesung(int z, double tag, double stand, int id = 0)
    {
        TAblesungDaten a;
        a.ablesungId = id;
        a.zaehlerId = z;
        a.datum = tag;
        a.stand = stand;
        a.verbrauch = VerbrauchAusStand(GlobalDatabase, z, id, tag, stand);
        return AblesungSpeichern(GlobalDatabase, a);
    }
    // Reads the stored consumption afresh each time, because saving one reading can change the
    // figure of the next.
    double V(int id) { return Spalte("Verbrauch", id, "VdSwhDaten", "AbleseID"); }
};

TEST_F(Zaehler, DefaultNamesCountUp)
{
    EXPECT_EQ(StandardZaehlerName(GlobalDatabase, 0), QStringLiteral("Stromzähler"));
    ASSERT_GT(Neu(0, Tag(2025, 1, 1), 100), 0);
    EXPECT_EQ(StandardZaehlerName(GlobalDatabase, 0), QStringLiteral("Stromzähler(2)"));
    ASSERT_GT(Neu(0, Tag(2025, 1, 1), 100), 0);
    EXPECT_EQ(StandardZaehlerName(GlobalDatabase, 0), QStringLiteral("Stromzähler(3)"));
    EXPECT_EQ(ZaehlerTypSeite(3), QStringLiteral("Gas"));
    // A rename onto another meter's name is refused.
    TZaehlerDaten z{0, 0, QStringLiteral("Stromzähler"), QStringLiteral("kWh")};
    // An id other than that of the meter holding the name, so the check sees a foreign name and
    // not the meter's own.
    z.zaehlerId = 9999;
    EXPECT_FALSE(ZaehlerPruefen(GlobalDatabase, z, Tag(2025, 1, 1)));
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Es existiert bereits ein Zähler mit dieser Beschreibung!"));
}

TEST_F(Zaehler, ReadingsChainByDate)
{
    const int z = Neu(0, Tag(2025, 3, 1), 100);
    // Neu gives back the meter's id only, so the id of its first reading is fetched here.
    const int erste = int(scalar(QStringLiteral("SELECT AbleseID FROM VdSwhDaten WHERE ZaehlerID = %1").arg(z)).toInt());
    const int april = Ablesung(z, Tag(2025, 4, 1), 160);
    EXPECT_DOUBLE_EQ(V(april), 60);
    // A reading put in between splits the consumption: 130 - 100 = 30 for itself, and April falls
    // from 60 to 160 - 130 = 30.
    const int maerz = Ablesung(z, Tag(2025, 3, 15), 130);
    EXPECT_DOUBLE_EQ(V(maerz), 30);
    EXPECT_DOUBLE_EQ(V(april), 30);
    // With the March reading gone, April counts from the first reading again: 160 - 100 = 60.
    ASSERT_TRUE(AblesungLoeschen(GlobalDatabase, maerz));
    EXPECT_DOUBLE_EQ(V(april), 60);
    EXPECT_DOUBLE_EQ(V(erste), 0);

    // A meter exchange: the new meter starts low; the next reading is the next by date, not the
    // one with the smallest value.
    const int tausch = Ablesung(z, Tag(2025, 5, 1), 5);
    // Counts from the new meter's 5 and not from the 160 before it: 45 - 5 = 40.
    const int juni = Ablesung(z, Tag(2025, 5, 20), 45);
    EXPECT_DOUBLE_EQ(V(juni), 40);
    const int zwischen = Ablesung(z, Tag(2025, 5, 10), 25);
    EXPECT_DOUBLE_EQ(V(zwischen), 20);
    EXPECT_DOUBLE_EQ(V(juni), 20);
    // The exchange itself keeps its negative difference of -155; it is neither cut to 0 nor
    // refused.
    EXPECT_DOUBLE_EQ(V(tausch), 5 - 160);
    // Moving a reading recomputes its old and new neighbours.
    Ablesung(z, Tag(2025, 3, 20), 130, zwischen);
    // Now on 20 March the moved reading counts from the first one, 130 - 100 = 30, and April from
    // it, 160 - 130 = 30. June, which it has left, goes back to 45 - 5 = 40.
    EXPECT_DOUBLE_EQ(V(zwischen), 30);
    EXPECT_DOUBLE_EQ(V(april), 30);
    EXPECT_DOUBLE_EQ(V(juni), 40);
}

TEST_F(Zaehler, ChecksAndSupplierFigures)
{
    const int z = Neu(0, Tag(2025, 1, 15), 100);
    TAblesungDaten morgen{0, z, Tag(2025, 6, 2), 200, 100, false};
    EXPECT_FALSE(AblesungPruefen(GlobalDatabase, morgen, true));
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Das eingegebene Datum liegt in der Zukunft"));
    TAblesungDaten heute{0, z, Tag(2025, 6, 1), 200, 100, false};
    EXPECT_TRUE(AblesungPruefen(GlobalDatabase, heute, true));
    // Neu has already stored the first reading on 15 January, so this date is taken.
    TAblesungDaten doppelt{0, z, Tag(2025, 1, 15), 200, 100, false};
    EXPECT_FALSE(AblesungPruefen(GlobalDatabase, doppelt, true));
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Es existiert bereits ein Eintrag mit diesem Datum"));

    // Instalments: 50 € from 15 January to 16 March are three, base price 120 € over 73 days 24 €.
    auto gw = TBaseDzo::Create<TDzoVdSwhGrundwerte>(GlobalDatabase);
    // Instalments fall on 15 January, 15 February and 15 March: 3 * 50 = 150. The base price goes
    // by days: 120 * 73 / 365 = 24.
    EXPECT_NEAR(gw->GetAbschlagSumme(z, Tag(2025, 1, 15), Tag(2025, 3, 16)), 150.0, 1e-9);
    EXPECT_NEAR(gw->GetGrundpreisSumme(z, Tag(2025, 1, 15), Tag(2025, 1, 15) + 73), 24.0, 1e-9);

    TGrundwertDaten ohne{0, z, Tag(2025, 2, 1), 0, 120, 0, 0.3};
    // Figures left at 0 raise a question first. "Nein" ends the check there; "Ja" lets it go on to
    // the date, which then fails because the meter's first tariff has the same day.
    Answers({mrNo});
    EXPECT_FALSE(GrundwertPruefen(GlobalDatabase, ohne, true));
    ohne.datum = Tag(2025, 1, 15);
    Answers({mrYes});
    EXPECT_FALSE(GrundwertPruefen(GlobalDatabase, ohne, true));
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Es existiert bereits ein Eintrag mit diesem Datum"));
}

TEST_F(Zaehler, DeletingAMeterClearsItsLinks)
{
    const int z = Neu(1, Tag(2025, 1, 1), 10);
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name) VALUES (901, 'Abrechnung')"));
    exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, VerbraucherID) VALUES (901, %1)").arg(z));
    ASSERT_TRUE(ZaehlerLoeschen(GlobalDatabase, z));
    // The link table names the meter VerbraucherID, the meter's own tables ZaehlerID, so the
    // column is chosen for each table.
    for (const char* t : {"VdSwhZaehler", "VdSwhDaten", "VdSwhGrundwerte", "Dokument_Zuordnung"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                             .arg(QLatin1String(t), QLatin1String(QByteArray(t) == "Dokument_Zuordnung" ? "VerbraucherID" : "ZaehlerID"))
                             .arg(z))
                      .toInt(),
                  0)
            << t;
}

} // namespace
