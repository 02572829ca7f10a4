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

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QString Datum(double d) { return d == 0.0 ? QStringLiteral("0") : dateFromDayNumber(d).toString(Qt::ISODate); }

// Counts the notice calls and refuses the booking or order numbered refuse (1-based).
class Lauf : public TFaelligeTermine {
public:
    int Gezeigt = 0, Weiter = 0, Geschlossen = 0;
    int BuchungVerweigern = 0, AuftragVerweigern = 0;
    int Buchungen = 0, Auftraege = 0;
    bool ZweiterLauf = false, ZweiterLaufAbgelehnt = false;

protected:
    void Buchen(tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) override
    {
        if (++Buchungen == BuchungVerweigern)
            return Verweigern(a);
        TFaelligeTermine::Buchen(r, a);
    }
    void Auftrag(tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) override
    {
        if (++Auftraege == AuftragVerweigern)
            return Verweigern(a);
        TFaelligeTermine::Auftrag(r, a);
    }
    void HinweisZeigen() override { ++Gezeigt; }
    void HinweisWeiter() override
    {
        ++Weiter;
        if (ZweiterLauf) {
            TFaelligeTermine zweiter;
            ZweiterLaufAbgelehnt = !zweiter.Ausfuehren();
        }
    }
    void HinweisSchliessen() override { ++Geschlossen; }

private:
    static void Verweigern(tKeyValueBearbeitung& a)
    {
        a.AddInteger(QStringLiteral("RC"), -7);
        a.AddString(QStringLiteral("RCText"), QStringLiteral("abgelehnt"));
    }
};

struct Neu {
    int konto = db::Giro, art = 10, turnus = 1, tag = 15, vorlauf = 0, status = 0, kat1 = db::Miete;
    double start = 0, ende = 0, letzte = 0, betrag = -100, zast = 0;
    bool woche = false, manuell = false;
    int splitt = 0;
    const char* empf = "Vermieter";
};

struct FaelligeTermine : test::TestDbFixture {
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
        TestDbFixture::SetUp();
        // The test database's own schedules are of no kind the run handles; clear them for clean counts.
        exec(QStringLiteral("DELETE FROM Termine"));
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        platform::resetClock();
    }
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
        t->SetKategorie1(n.kat1 == 1 ? QStringLiteral("Splitbuchung") : QStringLiteral("Miete"));
        t->SetVerwendungszweck1bis8(QStringLiteral("Zweck %1").arg(n.empf));
        t->Post();
        return t->GetID();
    }
    static QString Termin(int id)
    {
        const QVariant next = scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = %1").arg(id));
        if (!next.isValid())
            return QStringLiteral("gelöscht");
        return QStringLiteral("%1/%2/%3")
            .arg(Datum(next.toDouble()))
            .arg(Datum(scalar(QStringLiteral("SELECT LetzteAusfuehrung FROM Termine WHERE TerminID = %1").arg(id)).toDouble()))
            .arg(scalar(QStringLiteral("SELECT NochFaellige FROM Termine WHERE TerminID = %1").arg(id)).toInt());
    }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    int BuchungenVorher = 0, AuftraegeVorher = 0;
    void Merken()
    {
        BuchungenVorher = Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung"));
        AuftraegeVorher = Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb"));
    }
    int NeueBuchungen() { return Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")) - BuchungenVorher; }
    int NeueAuftraege() { return Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb")) - AuftraegeVorher; }
};

} // namespace

// Each schedule alone: bookings and orders made, and the row's NextTermin/LetzteAusfuehrung/NochFaellige after.
TEST_F(FaelligeTermine, EachKindAlone)
{
    struct Fall {
        const char* name;
        Neu neu;
        int buchungen, auftraege;
        QString zeile;
    } faelle[] = {
        {"monthly, started three months ago: four occurrences", {.tag = 14, .start = Tag(2024, 3, 14)}, 4, 0, "2024-07-14/2024-06-14/0"},
        {"nothing due yet", {.tag = 20, .start = Tag(2024, 6, 20)}, 0, 0, "2024-06-20/0/0"},
        {"lead time 7 books an occurrence due in 5 days", {.tag = 19, .vorlauf = 7, .start = Tag(2024, 5, 19), .letzte = Tag(2024, 5, 19)},
         1, 0, "2024-07-19/2024-06-19/0"},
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
        Lauf zweiter;
        zweiter.Ausfuehren();
        EXPECT_EQ(NeueBuchungen(), 0);
        EXPECT_EQ(NeueAuftraege(), 0);
        EXPECT_EQ(Termin(id).toStdString(), f.zeile.toStdString());
    }
}
