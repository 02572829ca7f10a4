// The run of due schedules on the shared test database with a fixed clock: each kind's step, the
// occurrence as one unit, refusals, rows whose step does not move, and the waiting notice.
#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/schedules/uDzoTermine.h"
#include "planning/engine/uFaelligeTermine.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <cmath>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

// Whole day number without a time of day, so Tag(2024, 6, 15) also works as an upper bound that
// takes in all of 14 June.
double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
// A day number of 0 stands for no date and prints as "0". Expected rows such as "2024-06-20/0/0"
// depend on this.
QString Datum(double d) { return d == 0.0 ? QStringLiteral("0") : dateFromDayNumber(d).toString(Qt::ISODate); }

// Counts the notice calls and refuses the booking or order numbered refuse (1-based), and the same
// request again whenever it comes back (a refusal follows from what is asked, not from when).
class Lauf : public TFaelligeTermine {
public:
    // Raised by the notice hooks below, so a test can see that showing and closing balance out.
    int Gezeigt = 0, Weiter = 0, Geschlossen = 0;
    // 0 refuses nothing, because the counters are raised before they are compared and so start at
    // 1.
    int BuchungVerweigern = 0, AuftragVerweigern = 0;
    int Buchungen = 0, Auftraege = 0;
    // Input and result of the nested run in HinweisZeigen. The result stays false as long as the
    // notice is not shown.
    bool ZweiterLauf = false, ZweiterLaufAbgelehnt = false;

protected:
    void Buchen(tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) override
    {
        // Each call counts, refused ones too. SplittID is part of the key so that a split part is
        // told apart from its parent, which can share account, day and payee. On refusal the base
        // method is not reached, so this call writes nothing.
        if (Abgelehnt(r, ++Buchungen == BuchungVerweigern, m_buchung, {"KontoId", "Valuta", "Empfaenger", "SplittID"}))
            return Verweigern(a);
        TFaelligeTermine::Buchen(r, a);
    }
    void Auftrag(tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) override
    {
        // Orders have their own counter and their own remembered key, so refusing a booking does
        // not refuse an order, nor the other way round.
        if (Abgelehnt(r, ++Auftraege == AuftragVerweigern, m_auftrag, {"KontoId", "AkDatum", "AkEmpfName"}))
            return Verweigern(a);
        TFaelligeTermine::Auftrag(r, a);
    }
    void HinweisWeiter() override { ++Weiter; }
    void HinweisZeigen() override
    {
        ++Gezeigt;
        // Starts another run while this one is in the middle of its work. It uses the plain base
        // class, so its calls do not mix into the counters here. Ausfuehren returns false when it
        // is turned away.
        if (ZweiterLauf) {
            TFaelligeTermine zweiter;
            ZweiterLaufAbgelehnt = !zweiter.Ausfuehren();
        }
    }
    void HinweisSchliessen() override { ++Geschlossen; }

private:
    // Keys of the refused booking and the refused order. Empty until the refusal number is
    // reached.
    QString m_buchung, m_auftrag;
    // The request by its account, day and payee.
    static bool Abgelehnt(const tKeyValueBearbeitung& r, bool jetzt, QString& gemerkt, std::initializer_list<const char*> keys)
    {
        QString k;
        for (const char* key : keys) {
            const QString name = QString::fromLatin1(key);
            // Dates by their day: the time of day moves on between two tries.
            const double tag = std::floor(r.GetFloat(name, -1));
            // Builds the key as values separated by a bar. The bar keeps neighbouring values from
            // running together, so "1" and "23" differ from "12" and "3".
            k += (name.contains(QLatin1String("Datum")) || name == QLatin1String("Valuta") ? QString::number(tag) : r.GetString(name)) +
                 QLatin1Char('|');
        }
        // The call whose number matches leaves its key behind. With BuchungVerweigern = 2 the
        // first booking passes and the second is remembered. If the run asks for that one again as
        // its third call, the number no longer matches but the key does, and it is refused again.
        if (jetzt)
            gemerkt = k;
        return !gemerkt.isEmpty() && k == gemerkt;
    }
    static void Verweigern(tKeyValueBearbeitung& a)
    {
        // The refusal is an answer in the result, not an exception. The text has to reach
        // Meldungen, where RefusalsLeaveTheRowAsItWas looks for it.
        a.AddInteger(QStringLiteral("RC"), -7);
        a.AddString(QStringLiteral("RCText"), QStringLiteral("abgelehnt"));
    }
};

// Describes one schedule row. The defaults give a monthly expense of 100 on the 15th from the
// offline current account, and a test names just what differs. Designated initialisers must follow
// the declaration order, so moving a field here breaks the initialisers that use it.
struct Neu {
    // The kinds as the cases below use them: 10 recurring, 12 once, 11 and 13 held at the bank
    // (standing and once), 27 reminder, 35 and 36 planning only (once and recurring). One-time
    // rows set turnus to 0.
    int konto = db::Giro, art = 10, turnus = 1, tag = 15, vorlauf = 0, status = 0, kat1 = db::Miete;
    // Dates of 0 mean no end and not yet executed. A zast of 100 asks a manual schedule to execute
    // now.
    double start = 0, ende = 0, letzte = 0, betrag = -100, zast = 0;
    // woche makes turnus count weeks instead of months. manuell is stored as Nachfragen: such a
    // row counts its due dates instead of booking them.
    bool woche = false, manuell = false;
    // TerminID of the parent schedule for a split part, 0 for a row that stands alone.
    int splitt = 0;
    const char* empf = "Vermieter";
};

struct FaelligeTermine : test::TestDbFixture {
    void SetUp() override
    {
        // Today is 14 June 2024 for all tests here, and the expected dates are reckoned from it.
        // The clock is set before the base fixture so that its setup already runs on that day. The
        // time is not midnight, so a due date stored without a time lies earlier than now on the
        // same day.
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
        TestDbFixture::SetUp();
        // The test database's own schedules are of no kind the run handles; clear them for clean counts.
        exec(QStringLiteral("DELETE FROM Termine"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the database goes first, while the clock is still fixed, and
        // then the real time returns so that later tests do not inherit this date.
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    // Writes the row through the data object, as opposed to plain SQL, and returns its TerminID
    // for Termin() and for split parts.
    static int Anlegen(const Neu& n)
    {
        auto t = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
        t->New();
        t->SetKontoId(n.konto);
        t->SetArt(n.art);
        t->SetSplittID(n.splitt);
        t->SetStartDatum(n.start);
        t->SetEndDatum(n.ende);
        t->SetLetzteAusfuehrung(n.letzte);
        // A row that has already run stands one step after its last execution: letzte 2024-05-19
        // with day 19 and turnus 1 gives 2024-06-19. A row that has never run is next due on its
        // start date itself.
        t->SetNextTermin(n.letzte != 0.0 ? NextTerminDatum(n.woche, n.turnus, n.tag, n.letzte) : n.start);
        t->SetWocheMonat(n.woche);
        t->SetTurnus(n.turnus);
        t->SetAnfangsTag(n.tag);
        t->SetVorlaufzeit(n.vorlauf);
        t->SetNachfragen(n.manuell);
        t->SetNochFaellige(0);
        t->SetStatus(n.status);
        t->SetZAst(n.zast);
        t->SetEmpfaenger(QString::fromUtf8(n.empf));
        t->SetInhaberkontoname(QStringLiteral("Girokonto"));
        t->SetBetragEUR(n.betrag);
        t->SetWaehrung(QStringLiteral("EUR"));
        t->SetKategorieID1(n.kat1);
        // Category 1 marks the parent of a split schedule, see SplitSchedule.
        t->SetKategorie1(n.kat1 == 1 ? QStringLiteral("Splitbuchung") : QStringLiteral("Miete"));
        t->SetVerwendungszweck1bis8(QStringLiteral("Zweck %1").arg(n.empf));
        // Read before Post, so the row must have its ID from New onwards.
        const int id = t->GetID();
        t->Post();
        return id;
    }
    // The row's state as one string, NextTermin/LetzteAusfuehrung/NochFaellige, so that a single
    // comparison covers all three and a failure shows them together.
    static QString Termin(int id)
    {
        const QVariant next = scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = %1").arg(id));
        // An invalid value means the query found no row, which is how a finished schedule is
        // recognised.
        if (!next.isValid())
            return QStringLiteral("gelöscht");
        return QStringLiteral("%1/%2/%3")
            .arg(Datum(next.toDouble()))
            .arg(Datum(scalar(QStringLiteral("SELECT LetzteAusfuehrung FROM Termine WHERE TerminID = %1").arg(id)).toDouble()))
            .arg(scalar(QStringLiteral("SELECT NochFaellige FROM Termine WHERE TerminID = %1").arg(id)).toInt());
    }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    int BuchungenVorher = 0, AuftraegeVorher = 0;
    int LetzteBuchung = 0;
    // Takes the baseline for NeueBuchungen, NeueAuftraege and the queries on LetzteBuchung. Call
    // it before the run; without it the sample's existing rows count as new.
    void Merken()
    {
        // MAX over an empty table is NULL; the 0 keeps "BuchungID > LetzteBuchung" true for the
        // first booking.
        LetzteBuchung = Zahl(QStringLiteral("SELECT COALESCE(MAX(BuchungID), 0) FROM Buchung"));
        BuchungenVorher = Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung"));
        AuftraegeVorher = Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb"));
    }
    // A net difference of row counts, so a booking that was made and then undone counts as none.
    int NeueBuchungen() { return Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")) - BuchungenVorher; }
    int NeueAuftraege() { return Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb")) - AuftraegeVorher; }
};

} // namespace

// Each schedule alone: bookings and orders made, and the row's NextTermin/LetzteAusfuehrung/NochFaellige after.
TEST_F(FaelligeTermine, EachKindAlone)
{
    // zeile is in the format of Termin(). First case traced: start 14 March, day 14, so 14 March,
    // April, May and June are due by today, which gives four bookings, next 14 July, last 14 June,
    // none waiting. The ended case books 15 April and 15 May; 15 June lies after its end of 10
    // June, so the row goes.
    struct Fall {
        const char* name;
        Neu neu;
        // Manual rows expect 0 bookings and a count instead: 1 May and 1 June missed gives 2.
        // Asked to execute now, the same row books 1 May, moves on to 1 June and keeps 1 waiting.
        int buchungen, auftraege;
        QString zeile;
    } faelle[] = {
        {"monthly, started three months ago: four occurrences", {.tag = 14, .start = Tag(2024, 3, 14)}, 4, 0, "2024-07-14/2024-06-14/0"},
        {"nothing due yet", {.tag = 20, .start = Tag(2024, 6, 20)}, 0, 0, "2024-06-20/0/0"},
        {"lead time 7 online: a planned booking due in 5 days is made today",
         {.konto = db::OnlineGiro, .tag = 19, .vorlauf = 7, .start = Tag(2024, 5, 19), .letzte = Tag(2024, 5, 19)}, 1, 0,
         "2024-07-19/2024-06-19/0"},
        // A real booking is never dated after today: an offline account's lead time waits for the day.
        {"lead time 7 offline: waits for the day", {.tag = 19, .vorlauf = 7, .start = Tag(2024, 5, 19), .letzte = Tag(2024, 5, 19)}, 0, 0,
         "2024-06-19/2024-05-19/0"},
        {"lead time 7 offline, manual: not due yet",
         {.tag = 19, .vorlauf = 7, .start = Tag(2024, 5, 19), .letzte = Tag(2024, 5, 19), .manuell = true}, 0, 0, "2024-06-19/2024-05-19/0"},
        {"once in 3 days, lead time 7 offline: waits", {.art = 12, .turnus = 0, .vorlauf = 7, .start = Tag(2024, 6, 17)}, 0, 0,
         "2024-06-17/0/0"},
        {"reminder in 3 days, lead time 7: due", {.art = 27, .tag = 17, .vorlauf = 7, .start = Tag(2024, 6, 17)}, 0, 0, "2024-06-17/0/1"},
        {"manual, two dates missed", {.tag = 1, .start = Tag(2024, 5, 1), .letzte = Tag(2024, 4, 1), .manuell = true}, 0, 0,
         "2024-05-01/2024-04-01/2"},
        {"manual asked to execute now: one occurrence", {.tag = 1, .start = Tag(2024, 5, 1), .letzte = Tag(2024, 4, 1), .zast = 100, .manuell = true},
         1, 0, "2024-06-01/2024-05-01/1"},
        {"planning only, recurring: dates only", {.art = 36, .start = Tag(2024, 4, 15)}, 0, 0, "2024-06-15/2024-05-15/0"},
        {"weekly", {.tag = 0, .start = Tag(2024, 6, 1), .woche = true}, 2, 0, "2024-06-15/2024-06-08/0"},
        {"ended: the last occurrence booked and the row deleted", {.start = Tag(2024, 4, 15), .ende = Tag(2024, 6, 10)}, 2, 0, "gelöscht"},
        {"once, today, offline", {.art = 12, .turnus = 0, .start = Tag(2024, 6, 14)}, 1, 0, "gelöscht"},
        {"once, tomorrow", {.art = 12, .turnus = 0, .start = Tag(2024, 6, 15)}, 0, 0, "2024-06-15/0/0"},
        {"once, manual", {.art = 12, .turnus = 0, .start = Tag(2024, 6, 10), .manuell = true}, 0, 0, "2024-06-10/0/1"},
        {"once, online order with Status 1", {.konto = db::OnlineGiro, .art = 12, .turnus = 0, .status = 1, .start = Tag(2024, 6, 14)}, 1, 1,
         "gelöscht"},
        {"once, online without Status: planned booking only", {.konto = db::OnlineGiro, .art = 12, .turnus = 0, .start = Tag(2024, 6, 14)}, 1, 0,
         "gelöscht"},
        {"planning only, once: deleted without booking", {.art = 35, .turnus = 0, .start = Tag(2024, 6, 1)}, 0, 0, "gelöscht"},
        {"held at the bank, once, yesterday: deleted", {.art = 13, .turnus = 0, .start = Tag(2024, 6, 13)}, 0, 0, "gelöscht"},
        {"held at the bank, once, today: kept", {.art = 13, .turnus = 0, .start = Tag(2024, 6, 14)}, 0, 0, "2024-06-14/0/0"},
        {"held at the bank, standing: follows the dates without bookings", {.art = 11, .status = 1, .start = Tag(2024, 1, 15)}, 0, 0,
         "2024-06-15/2024-05-15/0"},
        {"reminder, two due", {.art = 27, .tag = 1, .start = Tag(2024, 5, 1)}, 0, 0, "2024-05-01/0/2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Rows left by the previous case would run again and spoil the counts. Bookings are not
        // cleared, hence the new baseline in each round.
        exec(QStringLiteral("DELETE FROM Termine"));
        Merken();
        const int id = Anlegen(f.neu);
        Lauf lauf;
        ASSERT_TRUE(lauf.Ausfuehren());
        EXPECT_EQ(NeueBuchungen(), f.buchungen);
        EXPECT_EQ(NeueAuftraege(), f.auftraege);
        EXPECT_EQ(Termin(id).toStdString(), f.zeile.toStdString());
        EXPECT_TRUE(lauf.Meldungen().isEmpty()) << qPrintable(lauf.Meldungen().join(QLatin1Char('\n')));
        // A second run straight after changes nothing.
        Merken();
        // Guards against booking an occurrence twice and against adding to NochFaellige on each
        // run. For the manual row asked to execute now it also shows that the request is used up:
        // otherwise 1 June would be booked here.
        Lauf zweiter;
        zweiter.Ausfuehren();
        EXPECT_EQ(NeueBuchungen(), 0);
        EXPECT_EQ(NeueAuftraege(), 0);
        EXPECT_EQ(Termin(id).toStdString(), f.zeile.toStdString());
    }
}

// Each missed occurrence is booked on its own day; the offline account's balance follows.
TEST_F(FaelligeTermine, MissedOccurrencesOnTheirOwnDays)
{
    Merken();
    const int id = Anlegen({.tag = 14, .start = Tag(2024, 3, 14), .betrag = -100});
    Lauf lauf;
    lauf.Ausfuehren();
    QStringList tage;
    for (int i = 0; i < 4; ++i) {
        // Reads the new bookings one by one in the order they were made, so the comparison below
        // also demands that the oldest occurrence comes first. A missing booking reads as 0 and
        // appears as "0" in the list.
        const double v = scalar(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID > %1 ORDER BY BuchungID LIMIT 1 OFFSET %2")
                                    .arg(LetzteBuchung)
                                    .arg(i))
                             .toDouble();
        tage << Datum(v);
    }
    EXPECT_EQ(tage.join(QLatin1Char(' ')).toStdString(), "2024-03-14 2024-04-14 2024-05-14 2024-06-14");
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE BuchungID > %1 AND Standort = 3 AND Art = 9 AND Vorgang = 'Ausgabe'")
                       .arg(LetzteBuchung)),
              4);
    // Split parts are left out because their parent already carries the full amount. The limit is
    // the start of tomorrow, so bookings of today count whatever their time of day.
    const double bisHeute = scalar(QStringLiteral("SELECT SUM(BetragEUR) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND "
                                                  "COALESCE(SplittID, 0) = 0 AND Valuta < %2")
                                       .arg(db::Giro)
                                       .arg(Tag(2024, 6, 15)))
                                .toDouble();
    EXPECT_NEAR(scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(db::Giro)).toDouble(), bisHeute, 0.005);
    EXPECT_EQ(Termin(id).toStdString(), "2024-07-14/2024-06-14/0");
}

// A one-time online order: a planned booking and an outbox transfer or direct debit, active or waiting.
TEST_F(FaelligeTermine, OnlineOrders)
{
    // The sign of the amount decides the order: negative gives Vorgang 20, a transfer, positive
    // gives 30, a direct debit. AkAktiv is 2 for an order of today and 4 for one that waits. The
    // third case starts in 3 days with a lead time of 5, so it is already due.
    struct Fall {
        const char* name;
        double betrag, start;
        int vorlauf, vorgang, aktiv;
    } faelle[] = {
        {"transfer today", -250, Tag(2024, 6, 14), 0, 20, 2},
        {"direct debit today", 80, Tag(2024, 6, 14), 0, 30, 2},
        {"transfer due by its lead time waits", -40, Tag(2024, 6, 17), 5, 20, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Merken();
        // The table is not cleared between cases. This relies on each run deleting its one-time
        // row; a row left over would give the next case a second booking.
        Anlegen({.konto = db::OnlineGiro, .art = 12, .turnus = 0, .vorlauf = f.vorlauf, .status = 1, .start = f.start, .betrag = f.betrag});
        Lauf lauf;
        lauf.Ausfuehren();
        ASSERT_EQ(NeueBuchungen(), 1);
        ASSERT_EQ(NeueAuftraege(), 1);
        const int buchung = Zahl(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung"));
        EXPECT_EQ(Zahl(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(buchung)), 1);
        const QString auftrag = QStringLiteral("SELECT %1 FROM Ausgangskorb ORDER BY AkID DESC LIMIT 1");
        EXPECT_EQ(Zahl(auftrag.arg(QStringLiteral("Vorgang"))), f.vorgang);
        EXPECT_EQ(Zahl(auftrag.arg(QStringLiteral("AkAktiv"))), f.aktiv);
        // The order must point to the booking made with it, not merely exist beside it.
        EXPECT_EQ(Zahl(auftrag.arg(QStringLiteral("BuchungID"))), buchung);
    }
}

// A split schedule books its parent and one part per split row under it, on the same day; the split
// rows stay with a recurring parent.
TEST_F(FaelligeTermine, SplitSchedule)
{
    Merken();
    // The parent comes first because its parts need its ID. Its -150 is the sum of the parts, -100
    // and -50.
    const int kopf = Anlegen({.tag = 14, .kat1 = 1, .start = Tag(2024, 6, 14), .betrag = -150});
    Anlegen({.tag = 14, .kat1 = db::Supermarkt, .start = Tag(2024, 6, 14), .betrag = -100, .splitt = kopf});
    Anlegen({.tag = 14, .kat1 = db::Drogerie, .start = Tag(2024, 6, 14), .betrag = -50, .splitt = kopf});
    Lauf lauf;
    lauf.Ausfuehren();
    ASSERT_EQ(NeueBuchungen(), 3);
    // The parent is booked before its parts, so it has the lowest new ID.
    const int eltern = Zahl(QStringLiteral("SELECT MIN(BuchungID) FROM Buchung WHERE BuchungID > %1").arg(LetzteBuchung));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(eltern)), 2);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT SUM(BetragEUR) FROM Buchung WHERE SplittID = %1").arg(eltern)).toDouble(), -150, 0.005);
    // The cast drops the time of day, so parent and parts need to agree on the day alone.
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(DISTINCT CAST(Valuta AS INTEGER)) FROM Buchung WHERE BuchungID > %1").arg(LetzteBuchung)), 1);
    // The schedule comes round again next month and needs its parts then.
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE SplittID = %1").arg(kopf)), 2);
}

// A refused booking or order undoes its occurrence: no booking, no order, the dates as they were,
// one report for the row however many occurrences wait.
TEST_F(FaelligeTermine, RefusalsLeaveTheRowAsItWas)
{
    struct Fall {
        const char* name;
        // Number of the booking and of the order to refuse, passed to Lauf; 0 refuses none. The
        // order cases expect 0 bookings as well: an online occurrence must not keep its planned
        // booking when its order fails.
        int buchung, auftrag;
        Neu neu;
        int buchungen, auftraege;
        const char* zeile;
    } faelle[] = {
        {"booking refused, recurring", 1, 0, {.tag = 14, .start = Tag(2024, 4, 14)}, 0, 0, "2024-04-14/0/0"},
        {"second occurrence refused: the first stays booked", 2, 0, {.tag = 14, .start = Tag(2024, 4, 14)}, 1, 0, "2024-04-14/2024-04-14/2"},
        {"booking refused, once", 1, 0, {.art = 12, .turnus = 0, .start = Tag(2024, 6, 14)}, 0, 0, "2024-06-14/0/0"},
        {"order refused, once online", 0, 1, {.konto = db::OnlineGiro, .art = 12, .turnus = 0, .status = 1, .start = Tag(2024, 6, 14)}, 0, 0,
         "2024-06-14/0/0"},
        {"order refused, recurring online", 0, 1, {.konto = db::OnlineGiro, .tag = 14, .status = 1, .start = Tag(2024, 5, 14)}, 0, 0,
         "2024-05-14/0/0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM Termine"));
        Merken();
        const int id = Anlegen(f.neu);
        Lauf lauf;
        // Set before Ausfuehren, since counting starts with the first request of the run.
        lauf.BuchungVerweigern = f.buchung;
        lauf.AuftragVerweigern = f.auftrag;
        lauf.Ausfuehren();
        EXPECT_EQ(NeueBuchungen(), f.buchungen);
        EXPECT_EQ(NeueAuftraege(), f.auftraege);
        EXPECT_EQ(Termin(id).toStdString(), f.zeile);
        // An assertion that stops the test, because front() on an empty list is undefined. Exactly
        // one entry also shows that the run does not report the same row once per waiting
        // occurrence.
        ASSERT_EQ(lauf.Meldungen().size(), 1);
        EXPECT_TRUE(lauf.Meldungen().front().contains(QStringLiteral("abgelehnt")));
    }
}

// Rows whose step does not move are skipped and reported once; the run ends.
TEST_F(FaelligeTermine, RowsThatDoNotStep)
{
    Merken();
    // Three rows that cannot move on: day -1, day 0 in a monthly schedule (the weekly case above
    // uses 0 without trouble), and a turnus of 30 months. Each is long past its start, so a run
    // that kept trying would not end.
    const int ohneTag = Anlegen({.tag = -1, .start = Tag(2024, 1, 10), .letzte = Tag(2024, 1, 10)});
    const int nullTag = Anlegen({.tag = 0, .start = Tag(2024, 1, 10)});
    const int dreissig = Anlegen({.turnus = 30, .tag = 10, .start = Tag(2020, 1, 10)});
    // A normal row created last, to show that the rows before it do not stop the run.
    const int gut = Anlegen({.tag = 14, .start = Tag(2024, 6, 14)});
    Lauf lauf;
    lauf.Ausfuehren();
    EXPECT_EQ(lauf.Meldungen().size(), 3);
    EXPECT_EQ(NeueBuchungen(), 1);
    EXPECT_EQ(Termin(ohneTag).toStdString(), "0/2024-01-10/0");
    EXPECT_EQ(Termin(nullTag).toStdString(), "2024-01-10/0/0");
    EXPECT_EQ(Termin(dreissig).toStdString(), "2020-01-10/0/0");
    EXPECT_EQ(Termin(gut).toStdString(), "2024-07-14/2024-06-14/0");
}

// The notice shows from the 11th booking or order on, not at the 10th; a second run while it is
// shown is refused.
TEST_F(FaelligeTermine, NoticeFromTheEleventhAttempt)
{
    for (int anzahl : {10, 11}) {
        SCOPED_TRACE(anzahl);
        exec(QStringLiteral("DELETE FROM Termine"));
        // Start dates run from 1 June to 10 or 11 June, all before today, so each row is due and
        // makes one attempt.
        for (int i = 0; i < anzahl; ++i)
            Anlegen({.art = 12, .turnus = 0, .start = Tag(2024, 6, 1 + i)});
        Lauf lauf;
        lauf.ZweiterLauf = true;
        lauf.Ausfuehren();
        EXPECT_EQ(lauf.Versuche(), anzahl);
        EXPECT_EQ(lauf.Gezeigt, anzahl > 10 ? 1 : 0);
        // A notice that was shown must be closed again, and one that was not shown must not be
        // closed.
        EXPECT_EQ(lauf.Geschlossen, lauf.Gezeigt);
        EXPECT_EQ(lauf.ZweiterLaufAbgelehnt, anzahl > 10);
        // The running mark must be gone after the run, or later runs in this process would be
        // refused.
        EXPECT_FALSE(TFaelligeTermine::LaufAktiv());
    }
}

// A transfer between own accounts asks for the counter booking.
TEST_F(FaelligeTermine, CounterBookingAsked)
{
    // The run asks whether to make the counter booking, so the answer has to be ready before
    // Ausfuehren.
    Answers({mrYes});
    Merken();
    const int id = Anlegen({.art = 12, .turnus = 0, .start = Tag(2024, 6, 14), .betrag = -200});
    // Neu has no field for the counter account, so it is written straight into the row.
    exec(QStringLiteral("UPDATE Termine SET GegenkontoID = %1 WHERE TerminID = %2").arg(db::Sparbuch).arg(id));
    Lauf lauf;
    lauf.Ausfuehren();
    EXPECT_EQ(NeueBuchungen(), 2);
    // The counter booking carries the opposite sign: -200 on the current account becomes 200 on
    // the savings account.
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE BuchungID > %1 AND KontoID = %2 AND BetragEUR = 200")
                       .arg(LetzteBuchung)
                       .arg(db::Sparbuch)),
              1);
}
