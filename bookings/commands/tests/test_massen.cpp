// Deleting, categorising and marking selected bookings on the shared test database: the counter-
// booking answers, the running balance after a delete, a failed delete, read/unread and categories.
#include "bookings/commands/uBuchungenMassen.h"
#include "bookings/transfers/frmGegenbuchungLoeschen.h"
#include "data/database/uDzoDatabase.h"
#include "base/IdList.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "testsupport/TestDb.h"

#include <cmath>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

struct Massen : TestDbFixture {
    static int I(const QString& sql) { return scalar(sql).toInt(); }
    // Rounds instead of cutting off, because a double seldom holds cents exactly: 0.29 * 100 is
    // 28.999..., which must become 29.
    static qint64 Cent(const QString& sql) { return std::llround(scalar(sql).toDouble() * 100); }
    // The newest plain booking of Giro that is no transfer or split.
    static int Einfache(int n = 0)
    {
        // The offset counts back from the newest booking. The id breaks ties between bookings of
        // the same Valuta, so the same n finds the same row each time.
        return I(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID = %1 AND KategorieID1 > 99 AND SplittID = 0 AND Standort = 3 "
                                "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1 OFFSET %2")
                     .arg(db::Giro)
                     .arg(n));
    }
    static bool Da(int id) { return I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE BuchungID = %1").arg(id)) == 1; }
    // Answers every transfer with one answer; the counter booking as the entities find it.
    static TGegenbuchungFrage Antwort(int antwort, int* gefragt = nullptr)
    {
        // The returned function fills gegen before it answers, as the caller needs the counter
        // booking to act on the answer; 0 means none was found. The third parameter stays
        // untouched, and the counter is raised only if a pointer was given, which must then
        // outlive the function.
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
    // One answer with the ids expected to be deleted, in the order reported, and whether the
    // counter booking stays a transfer.
    struct Fall {
        const char* name;
        int antwort;
        QList<int> ids;
        bool gegenBleibtUmbuchung, alle;
    };
    // Each case deletes the plain booking p and one half of a transfer. Cancelling spares p as
    // well, while skipping leaves out only the transfer. When both halves go, the counter booking
    // is listed right before the selected half, and only then is alleKonten expected.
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
        // Gives each answer a fresh database. The test framework has already called SetUp and will
        // call TearDown at the end, so the pairs stay balanced. p was read before the loop, which
        // relies on the set-up producing the same ids again.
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
        // After a cancel the loop above has nothing to check, so the survival of p is tested by
        // itself.
        if (f.ids.isEmpty()) {
            EXPECT_TRUE(Da(p));
        }
        // Category 2 marks a transfer. The comparison is held against the flag, so it covers both
        // outcomes: reset to something else, or still 2. Where the counter booking was deleted
        // there is nothing to compare.
        if (Da(db::UmbuchungAn)) {
            EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::UmbuchungAn)) == 2, f.gegenBleibtUmbuchung);
        }
    }
}

TEST_F(Massen, BothHalvesSelectedAreDeletedUnaskedAndEveryAccountRecomputed)
{
    TLoeschAuftrag a;
    // Each half is the other's counter booking, so there is nothing left to ask about.
    a.ids = {db::UmbuchungAb, db::UmbuchungAn};
    a.seitenKonto = 0;
    a.saldoPflege = true;
    a.frage = GegenbuchungDialog(); // would block if it showed
    const TLoeschErgebnis e = BuchungenLoeschen(a);
    // The halves were passed the other way round: the counter booking is again put before its
    // partner, and neither is listed twice.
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
    // With the only booking skipped the list is empty, and no delete reaches the database.
    EXPECT_FALSE(e.gesendet());
    EXPECT_TRUE(Da(db::UmbuchungAb));
}

// Deleted at the start, in the middle or at the end of an account, a split or both halves of a
// transfer: every running balance of both accounts is the sum up to it, as a full recomputation
// leaves it, and each balance their sum; the rows of later days stay as stored (a day shift moves
// them).
TEST_F(Massen, DeletingAtTheStartMiddleAndEndKeepsEveryRunningBalanceAsAFullRecomputation)
{
    // Shared by the queries on this account. Parts of a split are left out; the split's head
    // stands for them in the running balance.
    const QString giro = QStringLiteral("KontoID = %1 AND Standort = 3 AND SplittID = 0").arg(db::Giro);
    // Sorted as the running balance adds up, by Valuta and then by id, so this is the row on which
    // every later balance of the account rests.
    const int erste = I(QStringLiteral("SELECT BuchungID FROM Buchung WHERE %1 ORDER BY Valuta, BuchungID LIMIT 1").arg(giro));
    struct Fall {
        const char* name;
        QList<int> ids;
        int antwort;
    };
    // Where no transfer is involved the answer is Abbrechen: if the question were asked after all,
    // the delete would be cancelled and the checks for the missing rows would fail.
    const QList<Fall> faelle{
        {"start", {erste}, GegenbuchungAntwort::Abbrechen},
        {"middle", {Einfache(5)}, GegenbuchungAntwort::Abbrechen},
        {"end", {Einfache(0)}, GegenbuchungAntwort::Abbrechen},
        {"two of one account", {Einfache(7), Einfache(2)}, GegenbuchungAntwort::Abbrechen},
        {"a split", {db::SplittKopf}, GegenbuchungAntwort::Abbrechen},
        {"a transfer with its counter booking", {db::UmbuchungAb}, GegenbuchungAntwort::Loeschen},
    };
    // Each booking's running balance as the readers take it, against the sum of its account up to it.
    const auto pruefen = [](int konto) {
        // The caller owns the query that CreateSql hands out.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // Reads the balance through StandAusdruck rather than from the bare column Stand, since a
        // stored value may still lack a day shift.
        q->SetSqlText(QStringLiteral("SELECT BuchungID, Round(BetragEUR * 100), Round(%1 * 100) FROM Buchung WHERE KontoID = %2 AND "
                                     "Standort = 3 AND SplittID = 0 ORDER BY Valuta, BuchungID")
                          .arg(entities::StandAusdruck())
                          .arg(konto));
        q->Open();
        // Added up in whole cents, so no rounding error builds up over many rows.
        qint64 summe = 0;
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next()) {
            // The booking's own amount belongs to its balance: amounts of 10.00 and -3.50 must
            // show 1000 and then 650.
            summe += std::llround(d->Field(1).AsFloat());
            EXPECT_EQ(std::llround(d->Field(2).AsFloat()), summe) << "booking " << d->Field(0).AsInteger();
        }
        // The account's balance must equal the last sum, or 0 if the account has no such bookings.
        EXPECT_EQ(Cent(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID = %1").arg(konto)), summe) << "account " << konto;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        // Has to be read before the delete, as the rows are gone afterwards.
        const double tag = scalar(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE BuchungID IN %1").arg(FormatIdList(f.ids))).toDouble();
        // A fingerprint of the stored balances from the day after the latest deleted booking: a
        // Valuta of 45000.5 gives 45001. If there are no later rows, Sum is NULL and makes the
        // whole text NULL, before and after alike.
        const QString spaeter = QStringLiteral("SELECT Sum(Round(Stand * 100)) || '/' || Count(*) FROM Buchung WHERE %1 AND Valuta >= %2")
                                    .arg(giro)
                                    .arg(std::floor(tag) + 1);
        const QString gespeichert = scalar(spaeter).toString();
        TLoeschAuftrag a;
        a.ids = f.ids;
        a.seitenKonto = db::Giro;
        a.saldoPflege = true;
        a.frage = Antwort(f.antwort);
        const TLoeschErgebnis e = BuchungenLoeschen(a);
        EXPECT_EQ(e.rc, 0);
        for (int id : f.ids)
            EXPECT_FALSE(Da(id)) << id;
        // Only the answer Loeschen takes the counter booking along; in the other cases a single
        // account is touched, and saldoKonto must name it.
        if (f.antwort == GegenbuchungAntwort::Loeschen)
            EXPECT_FALSE(Da(db::UmbuchungAn));
        else
            EXPECT_EQ(e.saldoKonto, db::Giro);
        // The column itself must not have been rewritten for later days, even though the balances
        // checked next have moved.
        EXPECT_EQ(scalar(spaeter).toString(), gespeichert);
        pruefen(db::Giro);
        // The savings account is checked in every case, so a change that strays into an account
        // not involved shows up too.
        pruefen(db::Sparbuch);
    }
}

TEST_F(Massen, AFailedDeleteLeavesEveryRowResetAndBalanceAsBefore)
{
    const int p = Einfache(2), q = Einfache(3);
    // Row count, balances and categories in one text: a missing row, a moved balance or a reset
    // transfer each change it.
    const QString summe = QStringLiteral("SELECT COUNT(*) || '/' || SUM(Round(Stand * 100)) || '/' || SUM(KategorieID1) FROM Buchung");
    const QString vorher = scalar(summe).toString();
    // The database refuses the delete of the last row; the counter booking was reset before it.
    exec(QStringLiteral("CREATE TRIGGER pxNein BEFORE DELETE ON Buchung WHEN OLD.BuchungID = %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END").arg(q));
    TLoeschAuftrag a;
    // The refused row stands last, so work on the other two has to be undone again for the
    // checksum to match.
    a.ids = {p, db::UmbuchungAb, q};
    a.seitenKonto = db::Giro;
    a.saldoPflege = true;
    a.frage = Antwort(GegenbuchungAntwort::Zuruecksetzen);
    const TLoeschErgebnis e = BuchungenLoeschen(a);
    EXPECT_LT(e.rc, 0);
    EXPECT_FALSE(e.rcText.isEmpty());
    EXPECT_EQ(scalar(summe).toString(), vorher);
    // Asked separately, because in a sum over all categories two changes could cancel out.
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::UmbuchungAn)), 2);
}

TEST_F(Massen, TheFirstRowDecidesReadOrUnreadAndPlannedRowsKeepTheirs)
{
    // a is unread (10) and b is read (0), so the outcome depends on which of them comes first in
    // the list.
    const int a = Einfache(0), b = Einfache(1);
    exec(QStringLiteral("UPDATE Buchung SET Status = 10 WHERE BuchungID = %1").arg(a));
    exec(QStringLiteral("UPDATE Buchung SET Status = 0 WHERE BuchungID = %1").arg(b));
    // Read instead of assumed, so the test holds for any status the planned booking starts with.
    const int kursivStatus = I(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1));
    const QList<int> ids{a, b, db::Kursiv1};
    ASSERT_TRUE(ErsteIstUngelesen(ids));
    // The state of the first row is passed on directly: unread gives true, which marks the
    // selection as read.
    EXPECT_EQ(MarkGelesen(ids, ErsteIstUngelesen(ids)).rc, 0);
    EXPECT_EQ(I(QStringLiteral("SELECT SUM(Status) FROM Buchung WHERE BuchungID IN (%1, %2)").arg(a).arg(b)), 0);
    EXPECT_EQ(I(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)), kursivStatus);
    // Now the first row is read: the whole selection becomes unread.
    ASSERT_FALSE(ErsteIstUngelesen(ids));
    EXPECT_EQ(MarkGelesen(ids, false).rc, 0);
    // A minimum of 10 means that both rows changed, including b, which began as read.
    EXPECT_EQ(I(QStringLiteral("SELECT MIN(Status) FROM Buchung WHERE BuchungID IN (%1, %2)").arg(a).arg(b)), 10);
    EXPECT_EQ(I(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)), kursivStatus);
}

TEST_F(Massen, ACategoryOfTreeOneBringsItsTaxCategoryAndSetsThePayeesLastBooking)
{
    // The test category of tree 1 linked to a tax category.
    const int kat = db::Kirchensteuer;
    const int a = Einfache(0), b = Einfache(1);
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (4711, 'Kirchenamt')"));
    // Only a belongs to this payee, so only a can become the payee's last booking.
    exec(QStringLiteral("UPDATE Buchung SET EmpfAdressID = 4711 WHERE BuchungID = %1").arg(a));
    // The 1 is the tree the category belongs to. The split's head is in the selection to show that
    // it is passed over without an error.
    const TAenderErgebnis e = KategorieZuweisen({a, b, db::SplittKopf}, 1, kat);
    EXPECT_EQ(e.rc, 0);
    for (int id : {a, b}) {
        EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(id)), kat);
        // The category of the second tree was not passed in; it comes from the link of the first.
        EXPECT_EQ(I(QStringLiteral("SELECT KategorieID2 FROM Buchung WHERE BuchungID = %1").arg(id)), db::KirchensteuerSteuer);
    }
    // A split keeps what makes it one.
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::SplittKopf)), 1);
    EXPECT_EQ(I(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID = 4711")), a);
}

TEST_F(Massen, RulesNeverResplitASplitOrATransfer)
{
    // Counted beforehand, so that parts added or removed by the rules are noticed.
    const int teile = I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(db::SplittKopf));
    RegelnAnwenden({db::SplittKopf, db::UmbuchungAb}, db::Giro);
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::SplittKopf)), 1);
    EXPECT_EQ(I(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(db::UmbuchungAb)), 2);
    EXPECT_EQ(I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(db::SplittKopf)), teile);
    // The transfer had to stay whole as well: no booking may name it as its head.
    EXPECT_EQ(I(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(db::UmbuchungAb)), 0);
}
