/*
 * Runs the booking maintenance methods of TDzoBuchung against a test database: archiving, repairs
 * of names, split parts and categories, receipts, and valuta dates. Rows are written as raw SQL
 * through zeile, so a test can build states that are damaged or inconsistent; the method under
 * test then runs, and the columns are read back with scalar or anzahl. The raw rows get no running
 * balance in Stand, so balances are checked only after a call that recomputes them.
 */
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/tests/EntitiesDb.h"
#include "base/NumberDate.h"

using namespace px;
using namespace px::test;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
// One second as a fraction of a day, since dates are stored as day numbers whose fraction is the
// time.
constexpr double kSek = 1.0 / 86400.0;
// Ten fixed decimals keep a time of one second (about 0.0000115741 days) intact in the SQL text;
// arg() with a plain double would round to six significant digits and lose it.
QString N(double v) { return QString::number(v, 'f', 10); }

struct Pflege : EntitiesDb {
    TDzoBuchung* b = nullptr;
    TDzoKontoIntern* k = nullptr;
    int giro = 0;
    int naechste = 1;

    void SetUp() override
    {
        EntitiesDb::SetUp();
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        ASSERT_TRUE(b && k);
        giro = konto(QStringLiteral("Giro"));
    }
    // A booking as the file holds it, to the second.
    int zeile(double datum, double betrag, int splittId = 0, const QString& setze = {})
    {
        // googletest builds a new fixture for each test, so the numbering starts at 1 every time
        // and follows the order of the calls.
        const int id = naechste++;
        // Buchungsdatum and Valuta share %3 and therefore start out equal; a test that needs them
        // to differ changes one afterwards.
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Standort, Art, SplittID, KategorieID1) "
                            "VALUES (%1, %2, %3, %3, %4, 3, 0, %5, 0)")
                 .arg(id)
                 .arg(giro)
                 .arg(N(datum))
                 .arg(betrag)
                 .arg(splittId));
        // setze is pasted in as raw SET text after the insert, so it can override the defaults
        // above. The caller must quote strings itself and must not use % place markers, because
        // the second arg() would replace them.
        if (!setze.isEmpty())
            exec(QStringLiteral("UPDATE Buchung SET %1 WHERE BuchungID=%2").arg(setze).arg(id));
        return id;
    }
    static QList<int> ids(TVXDataSet* d)
    {
        QList<int> l;
        for (int r = 0; r < d->RecordCount(); ++r)
            l << d->FieldAt(r, d->FieldIndex(QStringLiteral("BuchungID"))).AsInteger();
        // Sorted so that comparisons do not depend on the row order of the dataset.
        std::sort(l.begin(), l.end());
        return l;
    }
    static int anzahl(const QString& where) { return scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + where).toInt(); }
};

} // namespace

// The cut-off is passed as noon, yet the booking two seconds after midnight is not offered: only
// the day counts, and its midnight is the last moment included. A part follows its parent, not its
// own date: teilSpaet, three days after the cut-off, goes with its old parent, while teilFrueh,
// two days before it, stays with its young one. The row with Art=16 and the one with Standort=2
// are left out despite their early dates.
TEST_F(Pflege, ArchivingTakesTheCutOffDaysMidnightAndPartsWithTheirParents)
{
    const double stichtag = Tag(2023, 12, 31);
    const int mitternacht = zeile(stichtag, -10);
    const int spaeter = zeile(stichtag + 2 * kSek, -20);
    const int frueh = zeile(stichtag - 5, -30, 0, QStringLiteral("Art=16"));
    const int parent = zeile(stichtag - 1, -50);
    const int teilSpaet = zeile(stichtag + 3, -50, parent);
    const int jungParent = zeile(stichtag + 1, -40);
    const int teilFrueh = zeile(stichtag - 2, -40, jungParent);
    zeile(stichtag - 3, -5, 0, QStringLiteral("Standort=2")); // provisional stays
    (void)frueh;

    EXPECT_EQ(ids(b->QtArchivierbare(giro, stichtag + 0.5)), (QList<int>{mitternacht, parent}));
    EXPECT_EQ(ids(b->QtArchivierbare2(giro, stichtag + 0.5)), QList<int>{teilSpaet});

    // Gives the raw rows their first Stand values, so that the balances checked below start from a
    // consistent state.
    b->RecalcAlleKontostaende();
    b->DeleteArchivierte(giro, stichtag);
    EXPECT_EQ(anzahl(QStringLiteral("BuchungID IN (%1, %2, %3)").arg(mitternacht).arg(parent).arg(teilSpaet)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("BuchungID IN (%1, %2, %3)").arg(spaeter).arg(jungParent).arg(teilFrueh)), 3);
    // What is left has its running balances recomputed: the archive booking (-30) and the rest.
    EXPECT_EQ(toCents(scalar(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID=%1").arg(spaeter)).toDouble()), -5000);
    // -30 - 20 - 40 = -90: neither the remaining split part (-40) nor the provisional row (-5)
    // counts towards the balance.
    EXPECT_EQ(toCents(k->GetKontostandByID(giro)), -9000);
}

TEST_F(Pflege, DeleteArchivbuchungComparesFileNames)
{
    auto archiv = [&](const QString& datei) {
        return zeile(Tag(2023, 1, 1), 0, 0, QStringLiteral("Art=16, DateiAttachment='%1'").arg(datei));
    };
    const int a = archiv(QStringLiteral("C:\\Archiv\\Giro2022.pxa"));
    const int c = archiv(QStringLiteral("/home/u/MeinGiro2022.pxa"));
    const int d = archiv(QStringLiteral("Spar.pxa"));
    struct Fall {
        const char* text;
        QList<int> weg;
    };
    // The cases run on the same three rows, and what one case deletes is gone for the next.
    // Giro2022.pxa is also an ending of MeinGiro2022.pxa, so the third case shows too that c
    // survives a search for a.
    const Fall faelle[] = {
        {"iro2022.pxa", {}},                         // only an ending of a name
        {"*", {}},                                  // no pattern
        {"D:\\Anderswo\\Giro2022.pxa", {a}},        // same file name in another folder
        {"Spar.pxa", {d}},                          // the same text
        {"MeinGiro2022.pxa", {c}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // Counted anew in each round because earlier cases have already removed rows: 3, 3, 3, 2,
        // 1.
        const int vorher = anzahl(QStringLiteral("Art=16"));
        b->DeleteArchivbuchung(QString::fromLatin1(f.text));
        EXPECT_EQ(anzahl(QStringLiteral("Art=16")), vorher - f.weg.size());
        for (int id : f.weg)
            EXPECT_EQ(anzahl(QStringLiteral("BuchungID=%1").arg(id)), 0);
    }
}

TEST_F(Pflege, RepairsFillNamesAndAlignParts)
{
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (7, 'Bäckerei')"));
    const int ohneName = zeile(Tag(2024, 1, 1), -1, 0, QStringLiteral("EmpfAdressID=7, Empfaenger='', Inhaberkontoname=NULL"));
    const int ohneAdresse = zeile(Tag(2024, 1, 1), -1, 0, QStringLiteral("EmpfAdressID=99, Empfaenger=NULL, Inhaberkontoname='X'"));
    // The result counts both rows with an empty or NULL name, including the one whose address 99
    // has no entry and whose name therefore stays NULL.
    EXPECT_EQ(b->RepairEmpfaengerNamen(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID=%1").arg(ohneName)).toString(), QStringLiteral("Bäckerei"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID=%1").arg(ohneAdresse)).isNull());
    // Only the NULL name is filled, with the name of the booking's account; the existing 'X' is
    // not counted.
    EXPECT_EQ(b->RepairInhaberkontoname(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Inhaberkontoname FROM Buchung WHERE BuchungID=%1").arg(ohneName)).toString(), QStringLiteral("Giro"));

    const double tag = Tag(2024, 2, 1);
    const int parent = zeile(tag + 0.5, -10, 0, QStringLiteral("EmpfAdressID=7, Empfaenger='Bäckerei', KategorieID1=1"));
    const int teil = zeile(tag - 3, -10, parent, QStringLiteral("EmpfAdressID=0, Empfaenger='alt'"));
    EXPECT_GT(b->RepairSplitEmpfaenger(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfAdressID || '/' || Empfaenger FROM Buchung WHERE BuchungID=%1").arg(teil)).toString(),
              QStringLiteral("7/Bäckerei"));
    // The parent's valuta is noon, but the part receives only the whole day.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID=%1").arg(teil)).toDouble(), tag);
    // For this to hold, a part at midnight must count as aligned with a parent at noon of the same
    // day; comparing the raw values would report the part again on every run.
    EXPECT_EQ(b->RepairSplitEmpfaenger(), 0) << "a second run finds nothing left";
}

TEST_F(Pflege, SortReferencesAndCategoryIDs)
{
    EXPECT_EQ(b->RepairSortierIDs(1), 0) << "the template's categories are sound";
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE SortierID = -1")).toInt();
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (9001, 8999, 1, 'Waise')"));
    // The reference to 8999 leads nowhere, so the category is moved to the top level value -1
    // instead of being deleted.
    EXPECT_EQ(b->RepairSortierIDs(1), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID=9001")).toInt(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE SortierID = -1")).toInt(), vorher + 1);

    const int id = zeile(Tag(2024, 1, 1), -1, 0, QStringLiteral("Kategorie1='waise'"));
    zeile(Tag(2024, 1, 1), -1, 0, QStringLiteral("Kategorie1='KEINE'"));
    // Needs category 9001 from above. 'waise' matches 'Waise' regardless of case, while 'KEINE' is
    // neither resolved nor counted.
    EXPECT_EQ(b->RepairKategorieIDs(1), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID=%1").arg(id)).toInt(), 9001);
}

TEST_F(Pflege, OrdersReceiptsAndValuta)
{
    zeile(Tag(2024, 1, 1), -1, 0, QStringLiteral("Standort=1, BelegDruck=0"));
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID) VALUES (1)"));
    // With an entry in Ausgangskorb nothing is deleted, so the order row is still there for the
    // checks at the end.
    EXPECT_EQ(b->DeleteStandort1(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Standort=1")), 1);

    const int beleg = zeile(Tag(2024, 1, 2), -119, 0,
                            QStringLiteral("BelegDruck=1, MWSTSatz=19, Verwendungszweck1bis8='Teil A ', Verwendungszweck9bis16='Teil B'"));
    const int splitt = zeile(Tag(2024, 1, 3), -50, 0, QStringLiteral("BelegDruck=1, KategorieID1=1"));
    zeile(Tag(2024, 1, 3), -30, splitt);
    zeile(Tag(2024, 1, 3), -20, splitt);
    EXPECT_EQ(b->CountBelegDruck(), 2);
    const QList<TBelegDaten> belege = b->GetBelegDaten();
    // The two split parts get no entries of their own; they appear in Teile of their parent. The
    // size is asserted because the lines below index into the list.
    ASSERT_EQ(belege.size(), 2);
    EXPECT_EQ(belege[0].BuchungID, beleg);
    EXPECT_EQ(belege[0].Verwendungszweck, QStringLiteral("Teil A Teil B"));
    // The amount is gross: -119 / 1.19 = -100 net, which leaves -19 tax.
    EXPECT_EQ(toCents(belege[0].Netto), -10000);
    EXPECT_EQ(toCents(belege[0].Mwst), -1900);
    EXPECT_EQ(belege[0].BLZ, k->GetBLZByID(giro));
    EXPECT_TRUE(belege[1].Splitt);
    EXPECT_EQ(belege[1].Teile.size(), 2);

    b->ResetBelegDruck();
    EXPECT_EQ(anzahl(QStringLiteral("BelegDruck=1 AND Standort<>1")), 0);
    // The reset is not a plain clearing: the order row was inserted with BelegDruck=0 and has 1
    // afterwards, while all other rows end up without the mark.
    EXPECT_EQ(anzahl(QStringLiteral("BelegDruck=1 AND Standort=1")), 1);

    // Valuta from the booking date: running balances follow the new order.
    const int x = zeile(Tag(2024, 3, 1), 100);
    const int y = zeile(Tag(2024, 3, 2), 5);
    exec(QStringLiteral("UPDATE Buchung SET Buchungsdatum=%1 WHERE BuchungID=%2").arg(N(Tag(2024, 3, 5))).arg(x));
    b->SetValutaGleichBuchungsdatum();
    // x now falls on 5 March, behind y on 2 March, so y stands at -119 - 50 + 5 = -164 and x at
    // -64. In the old order y would have stood at -64. The order row (-1) and the split parts do
    // not count.
    EXPECT_EQ(toCents(scalar(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID=%1").arg(y)).toDouble()), -11900 - 5000 + 500);
    EXPECT_EQ(toCents(scalar(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID=%1").arg(x)).toDouble()), -11900 - 5000 + 500 + 10000);
}
