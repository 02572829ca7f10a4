// The booking test engine on a real data file: the pairing rules as named cases, collectors, the
// boundary-day links, the fetch through the send hooks (faked here: the outbox is another library's)
// with its failure restoring the fetch date, the opening balance, take-over and deletion with the
// booking object refusing, and the automatic repair's order.
#include "bookings/check/uObjBuchungstest.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// The one account the cases work on; the fixture empties its bookings first, so every row a
// comparison shows comes from the case itself.
constexpr int K = db::OnlineGiro;
// Gives the day number of a date, December 2024 unless told otherwise. A fraction added to it is
// the time of day, so D(3) + 0.7 is still the third.
double D(int tag, int monat = 12, int jahr = 2024) { return toDayNumber(QDate(jahr, monat, tag)); }
// The boundary lies in the middle of a day, so D(15) is before it by time although it is the
// boundary day itself; some cases below depend on that difference.
const double kGrenze = D(15) + 0.5; // the last fetch, 15.12.2024 12:00
// The rows of a case are numbered from 1 above the shared file's own.
constexpr int kB = 5000, kU = 500;

struct Buchungstest : TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        // With the clock held at 10.01.2025 09:00, a period of 90 days reaches back to 12.10.2024
        // 09:00, a value the fetch test can compare exactly.
        platform::setFixedNow(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
        exec(QStringLiteral("DELETE FROM Buchung WHERE KontoID = %1").arg(K));
        // Known starting values for the checks: the count of 4 must survive a failed fetch, 90 is
        // the number of days the fetch reaches back, and 500 is the bank balance the opening
        // balance is worked out from. The date is written with six decimals to keep its noon
        // fraction.
        exec(QStringLiteral("UPDATE KontoIntern SET LUAbfrage = %1, LUAbfrageCount = 4, OnlineZeitraum = 90, Bankkontostand = 500, "
                            "SammlerSeparat = 0 WHERE KontoID = %2")
                 .arg(kGrenze, 0, 'f', 6)
                 .arg(K));
    }
    void TearDown() override
    {
        // The hooks outlive the test, while their lambdas hold references to locals of a test body
        // that has already ended, so they must be emptied before another test can call them.
        shell::ShellDienste().QueueKontoAbfrage = {};
        shell::ShellDienste().SendAusgangskorb = {};
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Writes a booking straight into the table, past the booking object. The id is the case's
    // number plus kB, so 1 becomes 5001. Value day comes before booking day in the parameters. The
    // payee goes unescaped into the SQL text, so it must not contain an apostrophe or a percent
    // marker.
    static void Buchung(int id, double betrag, double valuta, double buchungstag, const char* empf, int art = 0, const char* guid = "",
                        int standort = 3)
    {
        // Three decimals on the amount keep a difference of 0.001 alive, which one of the pairing
        // cases needs. The first marker stands twice, so the purpose carries the full id too, as
        // in "Zweck 5001".
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                            "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Art, SammlerGUID, EmpfAdressId) "
                            "VALUES (%1, %2, %3, %4, %5, 'EUR', '%6', 'Zweck %1', 0, 'Keine', %7, 0, 0, %8, '%9', 0)")
                 .arg(id + kB)
                 .arg(K)
                 .arg(betrag, 0, 'f', 3)
                 .arg(valuta, 0, 'f', 6)
                 .arg(buchungstag, 0, 'f', 6)
                 .arg(QString::fromUtf8(empf))
                 .arg(standort)
                 .arg(art)
                 .arg(QString::fromUtf8(guid)));
    }
    // Puts the same turnover into the inbox and its working table under one id, the case's number
    // plus kU, with the second table's EkId pointing at the inbox row.
    static void Umsatz(int tmpId, double betrag, double valuta, double buchungstag, const char* empf)
    {
        // The values must follow the id column and then the order of the column list below:
        // booking day comes before value day here, the reverse of the parameters.
        const QString werte = QStringLiteral("%1, %2, 102, %3, %4, '%5', %6, 'EUR', 'Bank %1', ''")
                                  .arg(tmpId + kU)
                                  .arg(K)
                                  .arg(buchungstag, 0, 'f', 6)
                                  .arg(valuta, 0, 'f', 6)
                                  .arg(QString::fromUtf8(empf))
                                  .arg(betrag, 0, 'f', 3);
        // Columns both tables have in common, kept in one place so that the two inserts cannot
        // drift apart.
        const QString spalten = QStringLiteral("KontoId, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, VZweckA, VZweckB");
        exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, %1, RegelAnwenden, BuchungId) VALUES (%2, 0, 0)").arg(spalten, werte));
        exec(QStringLiteral("INSERT INTO EingangskorbTemp (TmpId, %1, EkId, HasChanged, Umbuchen, Splitten, SpUmBuchId, KategorieId1, Kategorie1, "
                            "MwstSatz, EmpfAdressId) VALUES (%2, %3, 0, 0, 0, 0, 0, 'Keine', 0, 0)")
                 .arg(spalten, werte)
                 .arg(tmpId + kU));
    }
    // The result table, one word per row: kind, booking or turnover, and where its link is.
    static QStringList Bild(const TObjBuchungstest& e)
    {
        // Reads as kind, row and link: 0 is in order, 1 a booking without a turnover, 2 a turnover
        // without a booking. "2:U1/G" is thus an unmatched turnover whose link is held as the
        // boundary link, "/L" being the ordinary one.
        QStringList out;
        // A UmsatzID of 0 or more marks a turnover row. It counts from 0 and is not the database
        // id, so Umsatz(1, ...) shows up as U0; booking ids are printed with kB taken off again.
        for (const TBuchungstestZeile& z : e.Ergebnis())
            out << QStringLiteral("%1:%2%3%4")
                       .arg(z.Typ)
                       .arg(z.UmsatzID >= 0 ? QStringLiteral("U%1").arg(z.UmsatzID) : QStringLiteral("B%1").arg(z.BuchungID - kB))
                       .arg(z.Link.isEmpty() ? QString() : QStringLiteral("/L"))
                       .arg(z.GrenzLink.isEmpty() ? QString() : QStringLiteral("/G"));
        return out;
    }
    TObjBuchungstest Engine(bool ohneEmpf = false)
    {
        // EXPECT is used because ASSERT needs a function returning void; a failed load is
        // therefore reported, but the caller goes on with the engine.
        TObjBuchungstest e;
        EXPECT_TRUE(e.LadeKonto(K));
        e.EmpfaengerIgnorieren = ohneEmpf;
        return e;
    }
};

TEST_F(Buchungstest, PairingRules)
{
    // One pairing rule: rows to insert, whether the payee is left out of the comparison, and the
    // complete result table expected in its order.
    struct Fall {
        const char* name;
        std::function<void()> daten;
        bool ohneEmpf;
        QStringList erwartet;
    };
    // Together the cases fix what a pair needs: the same value day and booking day without time,
    // the same amount, and the same payee apart from ASCII case, unless the turnover has none. A
    // collector pairs through the sum of the bookings sharing its GUID: 30 + 70 meets 100, while
    // 30 + 69.99 leaves everything open. A booking older than the first turnover does not even get
    // a row.
    const Fall faelle[] = {
        {"same days, amount and payee pair", [] { Buchung(1, -20, D(3), D(3), "Laden"), Umsatz(1, -20, D(3), D(3), "LADEN"); }, false, {"0:B1"}},
        {"time of day does not matter", [] { Buchung(1, -20, D(3) + 0.7, D(3) + 0.2, "Laden"), Umsatz(1, -20, D(3), D(3), "Laden"); }, false,
         {"0:B1"}},
        {"amounts 0.001 apart never pair", [] { Buchung(1, -20, D(3), D(3), "Laden"), Umsatz(1, -20.001, D(3), D(3), "Laden"); }, false,
         {"1:B1/L", "2:U0/L"}},
        {"another booking day does not pair", [] { Buchung(1, -20, D(3), D(4), "Laden"), Umsatz(1, -20, D(3), D(3), "Laden"); }, false,
         {"1:B1/L", "2:U0/L"}},
        {"MÜLLER and Müller differ beyond ASCII", [] { Buchung(1, -20, D(3), D(3), "Müller"), Umsatz(1, -20, D(3), D(3), "MÜLLER"); }, false,
         {"1:B1/L", "2:U0/L"}},
        {"the payee box leaves the payee out", [] { Buchung(1, -20, D(3), D(3), "Müller"), Umsatz(1, -20, D(3), D(3), "MÜLLER"); }, true,
         {"0:B1"}},
        {"a turnover without payee pairs", [] { Buchung(1, -20, D(3), D(3), "Müller"), Umsatz(1, -20, D(3), D(3), ""); }, false, {"0:B1"}},
        {"opening balance without turnover stays in order",
         [] { Buchung(1, 300, D(3), D(3), "Eröffnung", 4), Umsatz(1, -20, D(3), D(3), "Laden"); }, false, {"0:B1", "2:U0/L"}},
        {"two equal turnovers: the first in inbox order pairs",
         [] { Buchung(1, -20, D(3), D(3), "Laden"), Umsatz(1, -20, D(3), D(3), "Laden"), Umsatz(2, -20, D(3), D(3), "Laden"); }, false,
         {"0:B1", "2:U1/L"}},
        {"a booking before the first turnover's day is not compared",
         [] { Buchung(1, -5, D(1), D(1), "Alt"), Umsatz(1, -20, D(3), D(3), "Laden"); }, false, {"2:U0/L"}},
        {"a turnover from the boundary on carries its link as GrenzLink",
         [] { Umsatz(1, -20, D(14), D(14), "Laden"), Umsatz(2, -20, kGrenze, kGrenze, "Laden"); }, false, {"2:U0/L", "2:U1/G"}},
        {"collector 30 + 70 against one turnover of 100",
         [] { Buchung(1, -30, D(5), D(5), "Sammler", 0, "{G}"), Buchung(2, -70, D(5), D(5), "Sammler", 0, "{G}"), Umsatz(1, -100, D(5), D(5), "Bank"); },
         false, {"0:B1", "0:B2"}},
        {"collector sum 99.99 leaves all three open",
         [] { Buchung(1, -30, D(5), D(5), "Sammler", 0, "{G}"), Buchung(2, -69.99, D(5), D(5), "Sammler", 0, "{G}"), Umsatz(1, -100, D(5), D(5), "Bank"); },
         false, {"1:B1/L", "1:B2/L", "2:U0/L"}},
    };
    for (const Fall& f : faelle) {
        // Names the case in a failure message, since all of them run through the same assertions.
        SCOPED_TRACE(f.name);
        // SetUp runs once for the whole table, so every case has to clear the rows of the one
        // before; they reuse the same ids.
        exec(QStringLiteral("DELETE FROM Buchung WHERE KontoID = %1").arg(K));
        exec(QStringLiteral("DELETE FROM EingangskorbTemp"));
        exec(QStringLiteral("DELETE FROM Eingangskorb"));
        f.daten();
        TObjBuchungstest e = Engine(f.ohneEmpf);
        // A failing ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(e.Vergleichen());
        EXPECT_EQ(Bild(e), f.erwartet);
        // The slash occurs in an expected row only in front of a link, so the error flag has to be
        // set exactly when at least one row still offers a repair.
        EXPECT_EQ(e.Fehler, f.erwartet.join(QString()).contains(QLatin1String("/")));
    }
}

TEST_F(Buchungstest, CollectorsAreSkippedWhenReconciledSeparately)
{
    Buchung(1, -30, D(5), D(5), "Sammler", 0, "{G}");
    Buchung(2, -70, D(5), D(5), "Sammler", 0, "{G}");
    Umsatz(1, -100, D(5), D(5), "Bank");
    // Must come before Engine(), which loads the account. The rows are the 30 + 70 against 100
    // that pair in the table above; with the switch on, all three stay open.
    exec(QStringLiteral("UPDATE KontoIntern SET SammlerSeparat = -1 WHERE KontoID = %1").arg(K));
    TObjBuchungstest e = Engine();
    ASSERT_TRUE(e.Vergleichen());
    EXPECT_EQ(Bild(e), (QStringList{"1:B1/L", "1:B2/L", "2:U0/L"}));
}

TEST_F(Buchungstest, BoundaryDayPanelComesBeforeTheFirstDayFromTheBoundaryOn)
{
    Buchung(1, -20, D(10), D(10), "Laden");
    Umsatz(1, -20, D(10), D(10), "Laden");
    // Lies after the boundary and has markup in its payee, which has to reach the display callback
    // unchanged.
    Umsatz(2, -7, D(16), D(16), "Kiosk <b>");
    TObjBuchungstest e = Engine();
    QStringList gezeigt;
    e.Anzeige.AddTag = [&](double t) { gezeigt << formatDate(t); };
    e.Anzeige.AddZeile = [&](const QString& empf, const QString&, double betrag, const QString& link) {
        // Only the anchor's name is recorded. It is empty for a line without a link, hence the
        // trailing blank in "Laden -20 ".
        gezeigt << QStringLiteral("%1 %2 %3").arg(empf).arg(betrag).arg(AnkerName(link));
    };
    // Details and callbacks have to be set before the comparison, because the lines are handed out
    // while it runs.
    e.DetailsZeigen = true;
    ASSERT_TRUE(e.Vergleichen());
    // Nothing is booked on 15.12., yet the day gets its own panel with amount 0 and the common
    // link, placed before 16.12. The late turnover's own line shows no link, since its link is a
    // boundary link.
    EXPECT_EQ(gezeigt, (QStringList{"10.12.2024", "Laden -20 ", "15.12.2024", "GRENZTAG 0 Grenztag", "16.12.2024", "Kiosk <b> -7 "}));
    EXPECT_TRUE(e.Fehler);
}

TEST_F(Buchungstest, FetchRunsThroughTheHooksAndAFailureRestoresTheFetchDate)
{
    Buchung(1, -20, D(3), D(3), "Laden");
    double luWaehrendAbruf = 0;
    bool senden = true;
    // Accepts the request only for this account and with the immediate flag set, so a wrong call
    // shows up as a failed fetch.
    shell::ShellDienste().QueueKontoAbfrage = [](int konto, bool sofort) { return konto == K && sofort; };
    // Looks at the stored fetch date in the middle of the run, the only moment at which the
    // temporarily moved date can be seen if sending fails. Turnovers and the new balance appear
    // only on success.
    shell::ShellDienste().SendAusgangskorb = [&] {
        luWaehrendAbruf = scalar(QStringLiteral("SELECT LUAbfrage FROM KontoIntern WHERE KontoID = %1").arg(K)).toDouble();
        if (!senden)
            return false;
        Umsatz(1, -20, D(3), D(3), "Laden");
        Umsatz(2, -9.5, D(20), D(20), "Kiosk");
        exec(QStringLiteral("UPDATE KontoIntern SET Bankkontostand = 470.5 WHERE KontoID = %1").arg(K));
        return true;
    };
    {
        SCOPED_TRACE("send fails");
        senden = false;
        TObjBuchungstest e = Engine();
        // Pruefen returns true even though sending failed; the outcome of the fetch has to be read
        // from UmsatzAbfrageOK.
        EXPECT_TRUE(e.Pruefen());
        EXPECT_FALSE(e.UmsatzAbfrageOK);
        // The date was moved back by the account's 90 days before sending, which is what makes the
        // fetch cover the whole period.
        EXPECT_DOUBLE_EQ(luWaehrendAbruf, nowDayNumber() - 90);
        // After the failure both date and count are as before, and no comparison has taken place.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT LUAbfrage FROM KontoIntern WHERE KontoID = %1").arg(K)).toDouble(), kGrenze);
        EXPECT_EQ(scalar(QStringLiteral("SELECT LUAbfrageCount FROM KontoIntern WHERE KontoID = %1").arg(K)).toInt(), 4);
        EXPECT_TRUE(e.Ergebnis().empty());
    }
    {
        SCOPED_TRACE("send succeeds");
        senden = true;
        TObjBuchungstest e = Engine();
        EXPECT_TRUE(e.Pruefen());
        EXPECT_TRUE(e.UmsatzAbfrageOK);
        EXPECT_DOUBLE_EQ(e.Bankkontostand, 470.5);
        EXPECT_DOUBLE_EQ(e.ErsterTag, D(3));
        // The turnover of 20.12. lies past the boundary of 15.12., so its link is a boundary link.
        // The boundary is still the old fetch date, not the one moved back for this fetch.
        EXPECT_EQ(Bild(e), (QStringList{"0:B1", "2:U1/G"}));
        EXPECT_EQ(e.Eroeffnungssaldo, 0) << "the account has real bookings";
    }
    {
        SCOPED_TRACE("no hooks installed: the fetch fails and says why");
        // Written again so that the last check does not depend on the date the successful run left
        // behind.
        exec(QStringLiteral("UPDATE KontoIntern SET LUAbfrage = %1 WHERE KontoID = %2").arg(kGrenze, 0, 'f', 6).arg(K));
        // Only the queue hook is emptied. The send hook is still there and would succeed, so the
        // failure has to come from queuing.
        shell::ShellDienste().QueueKontoAbfrage = {};
        TObjBuchungstest e = Engine();
        e.Pruefen();
        EXPECT_FALSE(e.UmsatzAbfrageOK);
        EXPECT_FALSE(e.LetzterFehler().isEmpty());
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT LUAbfrage FROM KontoIntern WHERE KontoID = %1").arg(K)).toDouble(), kGrenze);
    }
}

TEST_F(Buchungstest, FirstTestWithoutEarlierFetchReportsFailureAndOpeningBalance)
{
    shell::ShellDienste().QueueKontoAbfrage = [](int, bool) { return true; };
    shell::ShellDienste().SendAusgangskorb = [] {
        Umsatz(1, -20, D(3), D(3), "Laden");
        Umsatz(2, 120.25, D(4), D(4), "Arbeitgeber");
        return true;
    };
    {
        SCOPED_TRACE("never fetched before");
        // A date of 0 stands for an account never fetched. Both hooks report success here, and
        // still the run has to count as failed and give no opening balance.
        exec(QStringLiteral("UPDATE KontoIntern SET LUAbfrage = 0 WHERE KontoID = %1").arg(K));
        TObjBuchungstest e = Engine();
        e.Pruefen();
        EXPECT_FALSE(e.UmsatzAbfrageOK);
        EXPECT_EQ(e.Eroeffnungssaldo, 0);
    }
    // The send hook inserts the same two ids on every call, so the tables must be empty before the
    // second run.
    exec(QStringLiteral("DELETE FROM EingangskorbTemp"));
    exec(QStringLiteral("DELETE FROM Eingangskorb"));
    {
        SCOPED_TRACE("fetched before, no real bookings: bank balance minus the received amounts");
        exec(QStringLiteral("UPDATE KontoIntern SET LUAbfrage = %1 WHERE KontoID = %2").arg(kGrenze, 0, 'f', 6).arg(K));
        TObjBuchungstest e = Engine();
        e.Pruefen();
        EXPECT_TRUE(e.UmsatzAbfrageOK);
        // The two turnovers add up to -20 + 120.25 = 100.25, which leaves 399.75 as the balance
        // before them.
        EXPECT_DOUBLE_EQ(e.Eroeffnungssaldo, 500 - 100.25);
    }
}

TEST_F(Buchungstest, OldProvisionalBookingsGoBeforeTheBoundaryDay)
{
    // Standort 2 marks the provisional bookings. The one of the 15th is stored at midnight,
    // earlier than the boundary at noon, and must stay all the same: the limit is the start of the
    // boundary day, not its time.
    Buchung(1, -20, D(14), D(14), "Plan alt", 0, "", 2);
    Buchung(2, -20, D(15), D(15), "Plan neu", 0, "", 2);
    Buchung(3, -20, D(3), D(3), "Laden");
    Umsatz(1, -20, D(3), D(3), "Laden");
    shell::ShellDienste().QueueKontoAbfrage = [](int, bool) { return true; };
    // Sending succeeds without bringing anything; the turnover to compare is already in the inbox.
    shell::ShellDienste().SendAusgangskorb = [] { return true; };
    TObjBuchungstest e = Engine();
    e.Pruefen();
    ASSERT_TRUE(e.UmsatzAbfrageOK);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Standort = 2").arg(K)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID = %1 AND Standort = 2").arg(K)).toInt(), kB + 2);
}

TEST_F(Buchungstest, TakeOverAndDeleteSetTheRowInOrderUnlessTheBookingRefuses)
{
    Buchung(1, -20, D(3), D(3), "Laden");
    Buchung(2, -33, D(4), D(4), "Kiosk");
    Buchung(5, -45, D(6), D(6), "Versorger", 0, "", 2); // planned: the turnover of 45 confirms it
    Umsatz(1, -12.5, D(3), D(3), "Bäcker");
    Umsatz(2, -45, D(6), D(6), "Versorger");
    TObjBuchungstest e = Engine();
    ASSERT_TRUE(e.Vergleichen());
    // Rows run by day, with the booking before the turnover on the same day. The planned booking 5
    // has no row of its own; only its turnover U1 appears.
    EXPECT_EQ(Bild(e), (QStringList{"1:B1/L", "2:U0/L", "1:B2/L", "2:U1/L"}));

    // Makes the database refuse to delete booking 5002, which stands in for a booking object that
    // says no.
    exec(QStringLiteral("CREATE TRIGGER Sperre BEFORE DELETE ON Buchung WHEN old.BuchungID = 5002 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    EXPECT_FALSE(e.BuchungLoeschen(kB + 2));
    EXPECT_FALSE(e.LetzterFehler().isEmpty());
    EXPECT_TRUE(e.BuchungLoeschen(kB + 1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID IN (5001, 5002)")).toInt(), 1);

    // Takes the turnover's index in the result table, not its id in the inbox.
    EXPECT_TRUE(e.UmsatzUebernehmen(0));
    // No planned booking fits this turnover, so a new one is created; Art 19 is how the tests
    // recognise a booking taken over here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Art FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND BetragEUR = -12.5").arg(K)).toInt(), 19);
    EXPECT_TRUE(e.UmsatzUebernehmen(1));
    // The planned booking keeps its id and moves from Standort 2 to 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = 5005")).toInt(), 3);
    // Repaired rows stay in the table as kind 0 without a link, even that of the deleted booking.
    // The refused one keeps its link and can be tried again.
    EXPECT_EQ(Bild(e), (QStringList{"0:B1", "0:U0", "1:B2/L", "0:U1"}));
}

TEST_F(Buchungstest, RefusedTakeOverLeavesTheRowOpenAndNoPayeeBehind)
{
    Umsatz(1, -12.5, D(3), D(3), "Bäcker");
    TObjBuchungstest e = Engine();
    ASSERT_TRUE(e.Vergleichen());
    exec(QStringLiteral("CREATE TRIGGER Sperre BEFORE INSERT ON Buchung BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    // Counted before the attempt, because a take-over may create an address for an unknown payee,
    // and that must be undone when the booking is refused.
    const int adressen = scalar(QStringLiteral("SELECT Count(*) FROM Adressen")).toInt();
    EXPECT_FALSE(e.UmsatzUebernehmen(0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Adressen")).toInt(), adressen) << "the payee made for it went with it";
    EXPECT_FALSE(e.LetzterFehler().isEmpty());
    EXPECT_EQ(Bild(e), (QStringList{"2:U0/L"}));
}

} // namespace

namespace {

TEST_F(Buchungstest, AutomaticRepairRunsTakeOversThenDeletionsAndStopsAtAFailure)
{
    // Bookings of -10, -20 and -30 against turnovers of -1 to -4: no amounts agree, so nothing
    // pairs and each row needs its own repair.
    for (int i = 1; i <= 3; ++i)
        Buchung(i, -10.0 * i, D(2 + i), D(2 + i), "Weg");
    for (int i = 1; i <= 4; ++i)
        Umsatz(i, -1.0 * i, D(2 + i), D(2 + i), "Neu");
    Umsatz(5, -5, D(16), D(16), "Nach der Grenze");
    // Blocks the second of three deletions, so that there is work both before and after the
    // failure.
    exec(QStringLiteral("CREATE TRIGGER Sperre BEFORE DELETE ON Buchung WHEN old.BuchungID = %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END").arg(kB + 2));
    TObjBuchungstest e = Engine();
    ASSERT_TRUE(e.Vergleichen());
    int start = 0, schritte = 0, ende = 0;
    // The three callbacks receive the number of links at the start, each step, and the end.
    const TReparaturFortschritt f{[&](int n) { start = n; }, [&] { ++schritte; }, [&] { ++ende; }};
    const TReparaturErgebnis r = e.Beheben(false, f);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.fehler.isEmpty());
    // All take-overs come first, the one past the boundary included, then the deletions. The run
    // stops at 5002, so 5003 is not touched. Only completed links are listed.
    EXPECT_EQ(r.erledigt, (QStringList{"Umsatz=add0", "Umsatz=add1", "Umsatz=add2", "Umsatz=add3", "Umsatz=add4", "Buchung=del5001"}));
    // Five take-overs and three deletions are announced.
    EXPECT_EQ(start, 8);
    // The failing link counts as a step as well: six done plus the one refused.
    EXPECT_EQ(schritte, 7);
    // The end is reported after a failure too, so a progress display can still be closed.
    EXPECT_EQ(ende, 1);
    EXPECT_FALSE(e.LUAbfrageZuruecksetzen) << "a boundary-day turnover was repaired automatically";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 19").arg(K)).toInt(), 5);
    EXPECT_EQ(Bild(e).filter(QStringLiteral("/")), (QStringList{"1:B2/L", "1:B3/L"}));
}

TEST_F(Buchungstest, BoundaryLinkRepairKeepsTheOldFetchDateAndFewLinksShowNoProgress)
{
    Buchung(1, -10, D(3), D(3), "Weg");
    Umsatz(1, -7, D(3), D(3), "Vor der Grenze");
    Umsatz(2, -5, D(16), D(16), "Nach der Grenze");
    TObjBuchungstest e = Engine();
    ASSERT_TRUE(e.Vergleichen());
    int start = 0;
    // With true, only boundary links are run, here a single one. The start callback is not called
    // for so few, and the other two may be left empty.
    const TReparaturErgebnis r = e.Beheben(true, {[&](int n) { start = n; }, {}, {}});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.erledigt, QStringList{"Umsatz=add1"});
    EXPECT_EQ(start, 0);
    // Opposite to the full repair: after the boundary links alone, the old fetch date is to be put
    // back.
    EXPECT_TRUE(e.LUAbfrageZuruecksetzen);
    // The open rows before the boundary are left exactly as they were.
    EXPECT_EQ(Bild(e), (QStringList{"1:B1/L", "2:U0/L", "0:U1"}));
}

} // namespace
