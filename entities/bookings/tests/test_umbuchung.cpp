/*
 * Tests transfers between own accounts and split bookings: creating, finding and dissolving
 * counter bookings, copying and scaling parts, and splitting loan instalments. Bookings are made
 * through ExecuteAktion, as opposed to raw inserts, so account balances follow along; raw UPDATEs
 * then force the special states a test needs. The dialog, the hint and the loan calculation are
 * callbacks installed with SetUmbuchungDienste, which lets a test script the answers. These
 * callbacks and the fixed clock outlive a single test and must be reset in TearDown.
 */
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

using namespace px;
using namespace px::test;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

struct Umbuchungen : EntitiesDb {
    TDzoBuchung* b = nullptr;
    TDzoKontoIntern* k = nullptr;
    int giro = 0, spar = 0, online = 0;

    void SetUp() override
    {
        EntitiesDb::SetUp();
        // A fixed noon keeps results independent of the day on which the tests run.
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        ASSERT_TRUE(b && k);
        giro = konto(QStringLiteral("Giro"), KontoTyp::Girokonto, 0);
        spar = konto(QStringLiteral("Spar"), KontoTyp::Sparbuch, 0);
        // The last argument sets this account apart from the other two: a transfer to it raises a
        // hint and writes no counter booking.
        online = konto(QStringLiteral("Online"), KontoTyp::Girokonto, 1);
    }
    void TearDown() override
    {
        // The installed lambdas capture locals of the test by reference, so they must be dropped
        // before another test could call them.
        SetUmbuchungDienste({});
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // Books through the regular action and returns the new BuchungID. r carries the request and a
    // the answer. A splittId other than 0 turns the booking into a part of that parent.
    int add(int kontoId, double betrag, double valuta, int splittId = 0)
    {
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), splittId ? QStringLiteral("Splittbuchung") : QStringLiteral("Buchung"));
        r.AddInteger(QStringLiteral("KontoId"), kontoId);
        r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        r.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Eigenes Konto"));
        r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        r.AddFloat(QStringLiteral("BetragEur"), betrag);
        r.AddFloat(QStringLiteral("Valuta"), valuta);
        r.AddFloat(QStringLiteral("Buchungsdatum"), valuta);
        r.AddInteger(QStringLiteral("Standort"), Standort::Real);
        if (splittId)
            r.AddInteger(QStringLiteral("SplittID"), splittId);
        r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        b->ExecuteAktion(r, a);
        // EXPECT rather than ASSERT, because ASSERT works only in functions returning void; a
        // failed booking is reported with the answer text and the test goes on.
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
        return a.GetInteger(QStringLiteral("BuchungID"));
    }
    // Yields a null QVariant when the booking does not exist, which the dissolving test uses to
    // recognise a deleted row.
    static QVariant col(int id, const QString& c) { return scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID=%2").arg(c).arg(id)); }
    // Adds whole cents, so that totals can be compared exactly.
    std::int64_t summeKonten() { return toCents(k->GetKontostandByID(giro)) + toCents(k->GetKontostandByID(spar)) + toCents(k->GetKontostandByID(online)); }
    // Part amounts in cents, ordered by BuchungID and so in the order of creation; the expected
    // lists rely on that, above all where the last part takes the remainder.
    QList<std::int64_t> teile(int parent)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE SplittID=%1 ORDER BY BuchungID").arg(parent));
        q->Open();
        QList<std::int64_t> l;
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            l << toCents(q->GetDataSet()->FieldAt(r, 0).AsFloat());
        return l;
    }
};

} // namespace

TEST_F(Umbuchungen, TransferBothWaysKeepsTheTotalAndFindsItsCounterBooking)
{
    const double tag = Tag(2024, 3, 10);
    const std::int64_t vorher = summeKonten();
    // Another booking on the target day: the counter booking is re-timed behind it.
    add(spar, 5, tag + 0.9);
    // Taken before the transfer's source is booked. The source then lowers the total by 100 and
    // the counter booking raises it again, so later checks expect exactly this value.
    const std::int64_t mitFuenf = summeKonten();
    ASSERT_EQ(mitFuenf - vorher, 500);
    const int quelle = add(giro, -100, tag + 0.25);
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, BuchungID) VALUES (4, 'Eigenes Konto', 0)"));
    // add() books with address 0, so the payee is attached afterwards.
    exec(QStringLiteral("UPDATE Buchung SET EmpfAdressID=4 WHERE BuchungID=%1").arg(quelle));
    // The last argument true skips the confirmation question; the address entry is then pointed at
    // the source booking, not at the counter booking.
    b->CreateUmbuchung(quelle, spar, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID=4")).toInt(), quelle);
    EXPECT_EQ(b->QtSplitOderUmbuchungByAdresse(4, false)->RecordCount(), 2) << "both sides name the payee";
    EXPECT_EQ(b->QtSplitOderUmbuchungByAdresse(4, true)->RecordCount(), 0);

    EXPECT_EQ(col(quelle, QStringLiteral("Art")).toInt(), BuchungsArt::UmbuchungEigen);
    EXPECT_EQ(col(quelle, QStringLiteral("KategorieID1")).toInt(), 2);
    EXPECT_EQ(col(quelle, QStringLiteral("GegenkontoID")).toInt(), spar);
    EXPECT_EQ(col(quelle, QStringLiteral("Vorgang")).toString(), QStringLiteral("Umbuchung Spar"));

    TBuchungFelder gegen;
    // The search cannot rely on equal valuta, since the counter booking was moved behind the other
    // booking of that day. It must also work from either side of the pair.
    ASSERT_TRUE(b->getGegenbuchungID(quelle, gegen));
    EXPECT_NE(gegen.Valuta, col(quelle, QStringLiteral("Valuta")).toDouble()) << "re-timed, yet found";
    EXPECT_EQ(toCents(gegen.BetragEUR), 10000);
    EXPECT_EQ(col(gegen.BuchungID, QStringLiteral("GegenkontoID")).toInt(), giro);
    EXPECT_EQ(col(gegen.BuchungID, QStringLiteral("Vorgang")).toString(), QStringLiteral("Umbuchung Giro"));
    // The way back finds the source.
    TBuchungFelder zurueck;
    ASSERT_TRUE(b->getGegenbuchungID(gegen.BuchungID, zurueck));
    EXPECT_EQ(zurueck.BuchungID, quelle);
    EXPECT_EQ(summeKonten(), mitFuenf) << "a transfer moves money, it makes none";

    // And back the other way, from the savings account.
    const int zweite = add(spar, -30, tag + 1);
    b->CreateUmbuchung(zweite, giro, true);
    ASSERT_TRUE(b->getGegenbuchungID(zweite, gegen));
    EXPECT_EQ(toCents(gegen.BetragEUR), 3000);
    EXPECT_EQ(summeKonten(), mitFuenf);
    // Only the -30 sent from spar to giro is summed; the +100 that spar received from giro does
    // not enter, or the result would be 70.
    EXPECT_DOUBLE_EQ(b->GetSummeKategorie2(spar, giro, tag, tag + 1), -30.0);

    // Dissolving with "delete the counter booking" removes it and its balance effect.
    SetUmbuchungDienste({[](int, int) { return int(mrYes); }, {}, {}});
    b->RemoveUmbuchung(zweite);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID=%1").arg(gegen.BuchungID)).toInt(), 0);
    EXPECT_EQ(col(zweite, QStringLiteral("KategorieID1")).toInt(), 0);
    EXPECT_EQ(col(zweite, QStringLiteral("Vorgang")).toString(), QStringLiteral("Unbekannt"));
    // The counter booking's +30 is gone, but the source's -30 remains as an ordinary booking, so
    // the total drops by 30.
    EXPECT_EQ(summeKonten(), mitFuenf - 3000);
}

TEST_F(Umbuchungen, TransferRefusalsAndOnlineTarget)
{
    const double tag = Tag(2024, 3, 10);
    const int id = add(giro, -100, tag);
    b->CreateUmbuchung(id, giro, true);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Es kann keine Umbuchung ausgeführt werden, Quell- und Zielkonto sind identisch!"));
    // The refusal leaves the booking unchanged, which is why it can be used again for the next
    // transfer.
    EXPECT_EQ(col(id, QStringLiteral("KategorieID1")).toInt(), 0);

    QStringList hinweise;
    SetUmbuchungDienste({{}, [&](const QString& bereich, const QString&) { hinweise << bereich; }, {}});
    b->CreateUmbuchung(id, online, true);
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("Buchungen")});
    EXPECT_EQ(col(id, QStringLiteral("GegenkontoID")).toInt(), online);
    // The source is marked as a transfer to the online account, but nothing is booked there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1").arg(online)).toInt(), 0);

    // Asked and answered No: no counter booking either.
    const int zweite = add(giro, -20, tag);
    // Answers the one expected question with No. The scoped handler replaces the fixture's until
    // the end of the test, so the request is recorded in nein and not in boxes.
    auto nein = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    ScopedMsgBoxHandler s(nein);
    b->CreateUmbuchung(zweite, spar, false);
    ASSERT_EQ(nein->requests().size(), 1);
    EXPECT_TRUE(nein->requests()[0].text.startsWith(QStringLiteral("Die Buchung von \"Eigenes Konto\" wird als Umbuchung auf das Konto: \"Spar\"")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1").arg(spar)).toInt(), 0);
}

// The window counts whole days. The booking lies at noon three days before tag, so it is found
// from tag but not from tag + 1. Seen from tag - 5 it lies 2.5 days ahead and is still found,
// because the second day ahead counts to its end. The amount searched for is the source's, with
// the opposite sign, and must match to the cent.
TEST_F(Umbuchungen, FehltGegenbuchungLooksThreeDaysBackAndTwoAhead)
{
    const double tag = Tag(2024, 3, 10);
    const int t = add(spar, 50, tag - 3 + 0.5);
    // Marks the plain booking as a transfer by category, without creating a real pair.
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1=2 WHERE BuchungID=%1").arg(t));
    EXPECT_FALSE(b->FehltGegenbuchung(spar, -50, tag));
    EXPECT_TRUE(b->FehltGegenbuchung(spar, -50, tag + 1)) << "four days before";
    EXPECT_FALSE(b->FehltGegenbuchung(spar, -50, tag - 5)) << "later on the second day ahead counts";
    EXPECT_TRUE(b->FehltGegenbuchung(spar, -50.01, tag));
}

TEST_F(Umbuchungen, SplitCopyScaleAndRemainder)
{
    const double tag = Tag(2024, 4, 1);
    const int quelle = add(giro, 200, tag);
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1=1, Art=24 WHERE BuchungID=%1").arg(quelle));
    add(giro, 150, tag, quelle);
    add(giro, 50, tag, quelle);

    const int ziel = add(giro, 80, tag + 1);
    b->CreateSplittbuchungen(ziel, quelle, true);
    // The target is 80 / 200 = 0.4 of the source, so 150 becomes 60 and 50 becomes 20.
    EXPECT_EQ(teile(ziel), (QList<std::int64_t>{6000, 2000}));
    EXPECT_EQ(col(ziel, QStringLiteral("Art")).toInt(), BuchungsArt::SplittParent);
    EXPECT_EQ(col(ziel, QStringLiteral("KategorieID1")).toInt(), 1);

    // Thirds do not divide into cents: the last part takes the rest.
    const int drittel = add(giro, 100, tag);
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1=1, Art=24 WHERE BuchungID=%1").arg(drittel));
    for (int i = 0; i < 3; ++i)
        add(giro, 1, tag, drittel);
    const int ziel3 = add(giro, 3, tag + 2);
    // These two updates set up the awkward ratio: a source of 3 with three parts of 1, and a
    // target of 100. Each part becomes 33.33, together 99.99, and the missing cent goes to the
    // last one, 33.34.
    exec(QStringLiteral("UPDATE Buchung SET BetragEUR=100 WHERE BuchungID=%1").arg(ziel3));
    exec(QStringLiteral("UPDATE Buchung SET BetragEUR=3 WHERE BuchungID=%1").arg(drittel));
    b->CreateSplittbuchungen(ziel3, drittel, true);
    EXPECT_EQ(teile(ziel3), (QList<std::int64_t>{3333, 3333, 3334}));

    // Copy without scaling keeps the amounts.
    const int kopie = add(giro, 10, tag + 3);
    b->CreateSplittbuchungen(kopie, quelle, false);
    // The parts add up to 200 although the target is only 10: without scaling no remainder is
    // worked out.
    EXPECT_EQ(teile(kopie), (QList<std::int64_t>{15000, 5000}));

    // A missing target with scaling says so.
    b->CreateSplittbuchungen(99999, quelle, true);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Die zu splittende Buchung exisiert nicht!"));

    // Remainder: none when the parts add up, else one uncategorised part.
    const int parent = add(giro, 100, tag);
    add(giro, 60, tag, parent);
    add(giro, 40, tag, parent);
    b->CreateSplittRest(parent);
    EXPECT_EQ(teile(parent).size(), 2);
    // 60 + 39.99 leaves 0.01, and even a single cent gets its own part here, unlike in
    // SplitKreditRate.
    exec(QStringLiteral("UPDATE Buchung SET BetragEUR=39.99 WHERE SplittID=%1 AND BetragEUR=40").arg(parent));
    b->CreateSplittRest(parent);
    EXPECT_EQ(teile(parent), (QList<std::int64_t>{6000, 3999, 1}));
    EXPECT_TRUE(b->HasSplitOhneKategorie(parent));
}

TEST_F(Umbuchungen, SplitPartCleanUp)
{
    const double tag = Tag(2024, 4, 1);
    const int parent = add(giro, 100, tag);
    const int erster = add(giro, 50, tag, parent);
    add(giro, 30, tag, parent);
    add(giro, 20, tag, parent);
    exec(QStringLiteral("UPDATE Buchung SET KategorieID1=7 WHERE BuchungID=%1").arg(erster));
    EXPECT_EQ(b->GetErsteSplittBuchungID(parent), erster);
    b->SetValutaBySplittID(parent, tag + 5.75);
    // The time of 0.75 is dropped, so the parts are dated on the whole day.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE SplittID=%1").arg(parent)).toDouble(), tag + 5);
    b->DeleteSplitsOhneKategorie(parent);
    EXPECT_EQ(teile(parent), QList<std::int64_t>{5000}) << "every uncategorised part goes";
    EXPECT_FALSE(b->HasSplitOhneKategorie(parent));

    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, BuchungID) VALUES (5, 'X', %1)").arg(parent));
    EXPECT_TRUE(b->DeleteBuchungByID(parent));
    // Deleting a parent takes its parts along, and the address that pointed to it is set back to
    // 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID=%1 OR SplittID=%1").arg(parent)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID=5")).toInt(), 0);
    EXPECT_FALSE(b->DeleteBuchungByID(0));
}

// Each answer decides what happens to both sides. Cancel changes nothing. Retry turns both into
// plain bookings, Yes deletes the counter booking, and No dissolves only the source while the
// counter booking keeps category 2.
TEST_F(Umbuchungen, DissolvingFollowsTheCounterBookingDialog)
{
    struct Fall {
        const char* name;
        int antwort;
        bool quelleBleibtUmbuchung;
        int gegenKategorie; // -1: counter booking gone
    };
    const Fall faelle[] = {{"cancel", mrCancel, true, 2}, {"make plain", mrRetry, false, 0}, {"delete", mrYes, false, -1}, {"leave", mrNo, false, 2}};
    // Moves on a day per case, because bookings left over from earlier cases have the same amount
    // and accounts and could otherwise be mistaken for the current pair.
    double tag = Tag(2024, 5, 1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int quelle = add(giro, -10, tag);
        b->CreateUmbuchung(quelle, spar, true);
        TBuchungFelder gegen;
        ASSERT_TRUE(b->getGegenbuchungID(quelle, gegen));
        int gefragt = 0;
        // Installed anew in each round, since it checks the ids of the current pair and returns
        // the current answer.
        SetUmbuchungDienste({[&](int id, int gegenId) {
                                 EXPECT_EQ(id, quelle);
                                 EXPECT_EQ(gegenId, gegen.BuchungID);
                                 ++gefragt;
                                 return f.antwort;
                             },
                             {}, {}});
        b->RemoveUmbuchung(quelle);
        EXPECT_EQ(gefragt, 1);
        EXPECT_EQ(col(quelle, QStringLiteral("KategorieID1")).toInt() == 2, f.quelleBleibtUmbuchung);
        const QVariant k = col(gegen.BuchungID, QStringLiteral("KategorieID1"));
        EXPECT_EQ(k.isNull() ? -1 : k.toInt(), f.gegenKategorie);
        tag += 1;
    }
}

// The loan callback delivers interest and repayment for the target account, and the instalment
// becomes the parent of these parts. Whatever they leave uncovered becomes a further part, unless
// it is only a cent.
TEST_F(Umbuchungen, LoanInstalmentSplitsIntoInterestRepaymentAndRest)
{
    const int rate = add(giro, -500, Tag(2024, 5, 31));
    SetUmbuchungDienste({{}, {}, [&](int konto, double, double& zins, double& tilgung, int& zk, int& tk) {
                             EXPECT_EQ(konto, spar);
                             zins = -120.55;
                             tilgung = -379.44;
                             zk = 0;
                             tk = 2;
                             return true;
                         }});
    b->SplitKreditRate(rate, spar);
    // -120.55 - 379.44 = -499.99 against -500: the difference of one cent is tolerated and no
    // third part is created.
    EXPECT_EQ(teile(rate), (QList<std::int64_t>{-12055, -37944})) << "a cent apart is no rest";
    EXPECT_EQ(col(rate, QStringLiteral("Art")).toInt(), BuchungsArt::SplittParent);

    const int zweite = add(giro, -500, Tag(2024, 6, 30));
    SetUmbuchungDienste({{}, {}, [&](int, double, double& zins, double& tilgung, int& zk, int& tk) {
                             zins = -100;
                             tilgung = -350;
                             zk = tk = 0;
                             return true;
                         }});
    b->SplitKreditRate(zweite, spar);
    // -100 - 350 = -450, so the remaining -50 is added as the last part.
    EXPECT_EQ(teile(zweite), (QList<std::int64_t>{-10000, -35000, -5000}));
}
