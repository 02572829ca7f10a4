// Deleting, categorising and marking selected bookings on the shared test database: the counter-
// booking answers, the running balance after a delete, a failed delete, read/unread and categories.
#include "bookings/commands/uBuchungenMassen.h"
#include "bookings/transfers/frmGegenbuchungLoeschen.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "testsupport/TestDb.h"

#include <cmath>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

struct Massen : TestDbFixture {
    static int I(const QString& sql) { return scalar(sql).toInt(); }
    static qint64 Cent(const QString& sql) { return std::llround(scalar(sql).toDouble() * 100); }
    // The newest plain booking of Giro that is no transfer or split.
    static int Einfache(int n = 0)
    {
        return I(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID = %1 AND KategorieID1 > 99 AND SplittID = 0 AND Standort = 3 "
                                "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1 OFFSET %2")
                     .arg(db::Giro)
                     .arg(n));
    }
    static bool Da(int id) { return I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE BuchungID = %1").arg(id)) == 1; }
    // Answers every transfer with one answer; the counter booking as the entities find it.
    static TGegenbuchungFrage Antwort(int antwort, int* gefragt = nullptr)
    {
        return [antwort, gefragt](int id, int& gegen, QList<int>&) {
            TBuchungFelder g;
            gegen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->getGegenbuchungID(id, g) ? g.BuchungID : 0;
            if (gefragt)
                ++*gefragt;
            return antwort;
        };
    }
};

} // namespace

TEST_F(Massen, CounterBookingAnswersGiveTheirIdLists)
{
    const int p = Einfache();
    ASSERT_GT(p, 0);
    struct Fall {
        const char* name;
        int antwort;
        QList<int> ids;
        bool gegenBleibtUmbuchung, alle;
    };
    const QList<Fall> faelle{
        {"Abbrechen", GegenbuchungAntwort::Abbrechen, {}, true, false},
        {"Zuruecksetzen", GegenbuchungAntwort::Zuruecksetzen, {p, db::UmbuchungAb}, false, false},
        {"Ueberspringen", GegenbuchungAntwort::Ueberspringen, {p}, true, false},
        {"Loeschen", GegenbuchungAntwort::Loeschen, {p, db::UmbuchungAn, db::UmbuchungAb}, false, true},
        {"Beibehalten", GegenbuchungAntwort::Beibehalten, {p, db::UmbuchungAb}, true, false},
    };
    const QString kopie = dir + QStringLiteral("/vorher.pxv");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        TLoeschAuftrag a;
        a.ids = {p, db::UmbuchungAb};
        a.seitenKonto = db::Giro;
        a.saldoPflege = true;
        a.frage = Antwort(f.antwort);
        const TLoeschErgebnis e = BuchungenLoeschen(a);
        EXPECT_EQ(e.abgebrochen, f.antwort == GegenbuchungAntwort::Abbrechen);
        EXPECT_EQ(e.geloescht, f.ids);
        EXPECT_EQ(e.alleKonten, f.alle);
        for (int id : f.ids)
            EXPECT_FALSE(Da(id)) << id;
        if (f.ids.isEmpty()) {
            EXPECT_TRUE(Da(p));
        }
        if (Da(db::UmbuchungAn)) {
            EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::UmbuchungAn)) == 2, f.gegenBleibtUmbuchung);
        }
    }
}

TEST_F(Massen, BothHalvesSelectedAreDeletedUnaskedAndEveryAccountRecomputed)
{
    TLoeschAuftrag a;
    a.ids = {db::UmbuchungAb, db::UmbuchungAn};
    a.seitenKonto = 0;
    a.saldoPflege = true;
    a.frage = GegenbuchungDialog(); // would block if it showed
    const TLoeschErgebnis e = BuchungenLoeschen(a);
    EXPECT_EQ(e.geloescht, (QList<int>{db::UmbuchungAn, db::UmbuchungAb}));
    EXPECT_TRUE(e.alleKonten);
    EXPECT_FALSE(Da(db::UmbuchungAb));
    EXPECT_FALSE(Da(db::UmbuchungAn));
}

TEST_F(Massen, OnlySkippedTransfersDeleteNothing)
{
    TLoeschAuftrag a;
    a.ids = {db::UmbuchungAb};
    a.frage = Antwort(GegenbuchungAntwort::Ueberspringen);
    const TLoeschErgebnis e = BuchungenLoeschen(a);
    EXPECT_FALSE(e.gesendet());
    EXPECT_TRUE(Da(db::UmbuchungAb));
}

TEST_F(Massen, DeletingOneBookingShiftsTheLaterRunningBalances)
{
    const int id = Einfache(5);
    const QString spaeter = QStringLiteral("SELECT BuchungID, Stand FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 AND "
                                           "(Valuta > (SELECT Valuta FROM Buchung WHERE BuchungID = %2)) ORDER BY Valuta, BuchungID")
                                .arg(db::Giro)
                                .arg(id);
    const qint64 betrag = Cent(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id));
    const int erste = I(spaeter);
    const qint64 vorher = Cent(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID = %1").arg(erste));
    const qint64 letzteVorher = Cent(QStringLiteral("SELECT Stand FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 "
                                                    "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1")
                                         .arg(db::Giro));
    TLoeschAuftrag a;
    a.ids = {id};
    a.seitenKonto = db::Giro;
    a.saldoPflege = true;
    const TLoeschErgebnis e = BuchungenLoeschen(a);
    EXPECT_EQ(e.saldoKonto, db::Giro);
    EXPECT_FALSE(Da(id));
    EXPECT_EQ(Cent(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID = %1").arg(erste)), vorher - betrag);
    EXPECT_EQ(Cent(QStringLiteral("SELECT Stand FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 ORDER BY Valuta DESC, "
                                  "BuchungID DESC LIMIT 1")
                       .arg(db::Giro)),
              letzteVorher - betrag);
}

TEST_F(Massen, AFailedDeleteLeavesEveryRowResetAndBalanceAsBefore)
{
    const int p = Einfache(2), q = Einfache(3);
    const QString summe = QStringLiteral("SELECT COUNT(*) || '/' || SUM(Round(Stand * 100)) || '/' || SUM(KategorieID1) FROM Buchung");
    const QString vorher = scalar(summe).toString();
    // The database refuses the delete of the last row; the counter booking was reset before it.
    exec(QStringLiteral("CREATE TRIGGER pxNein BEFORE DELETE ON Buchung WHEN OLD.BuchungID = %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END").arg(q));
    TLoeschAuftrag a;
    a.ids = {p, db::UmbuchungAb, q};
    a.seitenKonto = db::Giro;
    a.saldoPflege = true;
    a.frage = Antwort(GegenbuchungAntwort::Zuruecksetzen);
    const TLoeschErgebnis e = BuchungenLoeschen(a);
    EXPECT_LT(e.rc, 0);
    EXPECT_FALSE(e.rcText.isEmpty());
    EXPECT_EQ(scalar(summe).toString(), vorher);
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::UmbuchungAn)), 2);
}

TEST_F(Massen, TheFirstRowDecidesReadOrUnreadAndPlannedRowsKeepTheirs)
{
    const int a = Einfache(0), b = Einfache(1);
    exec(QStringLiteral("UPDATE Buchung SET Status = 10 WHERE BuchungID = %1").arg(a));
    exec(QStringLiteral("UPDATE Buchung SET Status = 0 WHERE BuchungID = %1").arg(b));
    const int kursivStatus = I(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1));
    const QList<int> ids{a, b, db::Kursiv1};
    ASSERT_TRUE(ErsteIstUngelesen(ids));
    EXPECT_EQ(MarkGelesen(ids, ErsteIstUngelesen(ids)).rc, 0);
    EXPECT_EQ(I(QStringLiteral("SELECT SUM(Status) FROM Buchung WHERE BuchungID IN (%1, %2)").arg(a).arg(b)), 0);
    EXPECT_EQ(I(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)), kursivStatus);
    // Now the first row is read: the whole selection becomes unread.
    ASSERT_FALSE(ErsteIstUngelesen(ids));
    EXPECT_EQ(MarkGelesen(ids, false).rc, 0);
    EXPECT_EQ(I(QStringLiteral("SELECT MIN(Status) FROM Buchung WHERE BuchungID IN (%1, %2)").arg(a).arg(b)), 10);
    EXPECT_EQ(I(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)), kursivStatus);
}

TEST_F(Massen, ACategoryOfTreeOneBringsItsTaxCategoryAndSetsThePayeesLastBooking)
{
    // The test category of tree 1 linked to a tax category.
    const int kat = db::Kirchensteuer;
    const int a = Einfache(0), b = Einfache(1);
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (4711, 'Kirchenamt')"));
    exec(QStringLiteral("UPDATE Buchung SET EmpfAdressID = 4711 WHERE BuchungID = %1").arg(a));
    const TAenderErgebnis e = KategorieZuweisen({a, b, db::SplittKopf}, 1, kat);
    EXPECT_EQ(e.rc, 0);
    for (int id : {a, b}) {
        EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(id)), kat);
        EXPECT_EQ(I(QStringLiteral("SELECT KategorieID2 FROM Buchung WHERE BuchungID = %1").arg(id)), db::KirchensteuerSteuer);
    }
    // A split keeps what makes it one.
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::SplittKopf)), 1);
    EXPECT_EQ(I(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID = 4711")), a);
}

TEST_F(Massen, RulesNeverResplitASplitOrATransfer)
{
    const int teile = I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(db::SplittKopf));
    RegelnAnwenden({db::SplittKopf, db::UmbuchungAb}, db::Giro);
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::SplittKopf)), 1);
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::UmbuchungAb)), 2);
    EXPECT_EQ(I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(db::SplittKopf)), teile);
    EXPECT_EQ(I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(db::UmbuchungAb)), 0);
}
