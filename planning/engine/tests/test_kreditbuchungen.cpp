// The loan step on the shared test database with plan payments given by the test: texts, split
// bookings whose parts add up, payouts as transfers, what is due, and the schedule's next payment.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/schedules/uDzoTermine.h"
#include "planning/engine/uFaelligeTermine.h"
#include "planning/engine/uKreditBuchungen.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <cmath>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
std::string Datum(double d) { return d == 0.0 ? "0" : dateFromDayNumber(d).toString(Qt::ISODate).toStdString(); }

// A plan of the test's own: the payments of the first day after the date asked for.
class Plan : public TKreditBuchungen {
public:
    std::vector<TKreditZahlung> Zeilen;

protected:
    std::vector<TKreditZahlung> Zahlungen(int, int, double nach) override
    {
        std::vector<TKreditZahlung> out;
        for (const TKreditZahlung& z : Zeilen)
            if (std::floor(z.Datum) > std::floor(nach) && (out.empty() || out.front().Datum == z.Datum))
                out.push_back(z);
        return out;
    }
};

// Monthly instalments on the 30th (28th in February) of 2024 and 2025: 500 each, interest falling.
std::vector<TKreditZahlung> Raten()
{
    std::vector<TKreditZahlung> r;
    for (int i = 0; i < 24; ++i) {
        const QDate m = QDate(2024, 1, 1).addMonths(i);
        const double zins = 200.0 - i * 1.003;
        r.push_back({toDayNumber(QDate(m.year(), m.month(), std::min(30, m.daysInMonth()))), QStringLiteral("Rate"), 500.0 - zins, zins, -500.0});
    }
    return r;
}

struct KreditBuchungen : test::TestDbFixture {
    int termin = 0;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        exec(QStringLiteral("DELETE FROM Buchung WHERE KontoID = %1").arg(db::Kredit));
        exec(QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = 1, KreditId = 1, GegenkontoID = 0 WHERE KontoID = %1").arg(db::Kredit));
        auto t = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
        t->New();
        termin = t->GetID();
        t->SetKontoId(db::Kredit);
        t->SetArt(39);
        t->SetWocheMonat(true);
        t->SetTurnus(-1);
        t->SetAnfangsTag(1);
        t->Post();
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    static void Uhr(int y, int m, int d, int h) { platform::setFixedNow(QDateTime(QDate(y, m, d), QTime(h, 0))); }
    void Letzte(double d) { exec(QStringLiteral("UPDATE Termine SET LetzteAusfuehrung = %1 WHERE TerminID = %2").arg(d).arg(termin)); }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    static int Buchungen() { return Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1").arg(db::Kredit)); }
    // The unsplit parents and single bookings by day: "day text amount".
    static std::string Koepfe()
    {
        std::string s;
        const QString sql = QStringLiteral("SELECT Valuta, Verwendungszweck1bis8, BetragEUR FROM Buchung WHERE KontoID = %1 AND "
                                           "COALESCE(SplittID, 0) = 0 ORDER BY Valuta LIMIT 1 OFFSET %2");
        for (int i = 0;; ++i) {
            const QVariant v = scalar(sql.arg(db::Kredit).arg(i));
            if (!v.isValid())
                break;
            const QString zeile = QStringLiteral("SELECT Verwendungszweck1bis8 || ' ' || printf('%.2f', BetragEUR) FROM Buchung WHERE KontoID = %1 AND "
                                                 "COALESCE(SplittID, 0) = 0 ORDER BY Valuta LIMIT 1 OFFSET %2");
            s += Datum(v.toDouble()) + " " + scalar(zeile.arg(db::Kredit).arg(i)).toString().toStdString() + "; ";
        }
        return s;
    }
    std::string Schedule()
    {
        return Datum(scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = %1").arg(termin)).toDouble()) + " " +
               Datum(scalar(QStringLiteral("SELECT LetzteAusfuehrung FROM Termine WHERE TerminID = %1").arg(termin)).toDouble()) + " " +
               QString::number(scalar(QStringLiteral("SELECT BetragEUR FROM Termine WHERE TerminID = %1").arg(termin)).toDouble(), 'f', 2)
                   .toStdString();
    }
    bool Lauf(Plan& plan)
    {
        auto t = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
        return plan.Ausfuehren(*t, termin, 1);
    }
};

} // namespace

TEST(KreditBuchungstext, EventNames)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"Rate", "Tilgungszahlung"},
        {"Auszahlung", "Auszahlung der Kreditsumme"},
        {"Disagio_nmf", "Nicht mitfinanzierter Disagio"},
        {"Sondertilgung_reg", "Regelmäßige Sondertilgung"},
        {"reg. Geb. n.m.f.", "Nicht mitfinanzierte regelmäßige Gebühren"},
        {"Restschuldvers.", "Restschuldversicherung"},
        {"Eigenes Ereignis", "Eigenes Ereignis"},
    };
    for (const auto& [name, text] : faelle)
        EXPECT_EQ(KreditBuchungstext(QString::fromUtf8(name)).toStdString(), text);
}

// From the last booked instalment on, every instalment of today or earlier; from noon on, tomorrow's
// is not booked yet.
TEST_F(KreditBuchungen, DueInstalments)
{
    struct Fall {
        const char* name;
        int monat, tag, stunde;
        int raten;
        std::string termin;
    } faelle[] = {
        {"20 May, 09:00: March and April", 5, 20, 9, 2, "2024-05-30 2024-04-30 -304.01"},
        {"29 May, 13:00: 30 May not yet", 5, 29, 13, 2, "2024-05-30 2024-04-30 -304.01"},
        {"30 May, 08:00: May too", 5, 30, 8, 3, "2024-06-30 2024-05-30 -305.02"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM Buchung WHERE KontoID = %1").arg(db::Kredit));
        Letzte(Tag(2024, 3, 15));
        Uhr(2024, f.monat, f.tag, f.stunde);
        Plan plan;
        plan.Zeilen = Raten();
        ASSERT_TRUE(Lauf(plan));
        EXPECT_EQ(Buchungen(), 3 * f.raten);
        EXPECT_EQ(Schedule(), f.termin);
        // The parts of every instalment add up to it in cents.
        EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung p WHERE KontoID = %1 AND KategorieID1 = 1 AND "
                                      "ROUND(p.BetragEUR * 100) <> (SELECT ROUND(SUM(BetragEUR) * 100) FROM Buchung c WHERE c.SplittID = p.BuchungID)")
                      .arg(db::Kredit)),
                  0);
        EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1 AND Art = 31 AND Vorgang = 'Zinszahlung'").arg(db::Kredit)),
                  f.raten);
        EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1 AND Art = 29 AND Vorgang = 'Tilgung' AND BetragEUR = 500")
                           .arg(db::Kredit)),
                  f.raten);
        // A second run books nothing.
        Plan zweiter;
        zweiter.Zeilen = Raten();
        Lauf(zweiter);
        EXPECT_EQ(zweiter.Gebucht(), 0);
    }
}

// A booking entered by hand after the last booked instalment hides no instalment.
TEST_F(KreditBuchungen, ManualBookingHidesNothing)
{
    Uhr(2024, 6, 1, 9);
    Letzte(Tag(2024, 4, 30));
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    r.AddInteger(QStringLiteral("KontoId"), db::Kredit);
    r.AddInteger(QStringLiteral("Standort"), 3);
    r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    r.AddFloat(QStringLiteral("BetragEur"), 1000);
    r.AddFloat(QStringLiteral("Valuta"), Tag(2024, 5, 31));
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->ExecuteAktion(r, a);
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << qPrintable(a.GetString(QStringLiteral("RCText")));
    Plan plan;
    plan.Zeilen = Raten();
    Lauf(plan);
    EXPECT_EQ(plan.Gebucht(), 3);
    EXPECT_EQ(Schedule(), "2024-06-30 2024-05-30 -305.02");
}

// Payments without interest: a payout as a transfer from the counter account or as a payout, costs,
// several on one day in their order; a payment more than a year ahead leaves the amount at 0.
TEST_F(KreditBuchungen, PayoutsCostsAndTheYearAhead)
{
    exec(QStringLiteral("UPDATE KontoIntern SET GegenkontoID = %1 WHERE KontoID = %2").arg(db::Giro).arg(db::Kredit));
    Uhr(2024, 6, 14, 9);
    Letzte(Tag(2024, 1, 1));
    Plan plan;
    plan.Zeilen = {{Tag(2024, 2, 1), QStringLiteral("Auszahlung"), 0, 0, 50000},
                   {Tag(2024, 2, 1), QStringLiteral("BearbeitungsGeb_nmf"), 0, 0, 250},
                   {Tag(2024, 3, 1), QStringLiteral("Eigenes Ereignis"), 0, 0, 12.345},
                   {Tag(2025, 7, 1), QStringLiteral("Rate"), 400, 100, -500}};
    ASSERT_TRUE(Lauf(plan));
    EXPECT_EQ(Koepfe(), "2024-02-01 Auszahlung der Kreditsumme -50000.00; 2024-02-01 Nicht mitfinanzierte Bearbeitungsgebühren -250.00; "
                        "2024-03-01 Eigenes Ereignis -12.35; ");
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1 AND Art = 15 AND KategorieID1 = 2 AND GegenkontoID = %2 "
                                  "AND Vorgang LIKE 'Umbuchung von %'")
                       .arg(db::Kredit)
                       .arg(db::Giro)),
              1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1 AND Art = 32 AND Vorgang = 'Kreditkosten'").arg(db::Kredit)), 2);
    EXPECT_EQ(Schedule(), "2025-07-01 2024-03-01 0.00");
}

// Without a counter account the payout is booked as one; without a plan link the schedule goes.
TEST_F(KreditBuchungen, PayoutWithoutCounterAccountAndUnlinkedPlan)
{
    Uhr(2024, 6, 14, 9);
    Letzte(Tag(2024, 1, 1));
    Plan plan;
    plan.Zeilen = {{Tag(2024, 2, 1), QStringLiteral("Auszahlung"), 0, 0, 50000}};
    Lauf(plan);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1 AND Art = 33 AND Vorgang = 'Kreditauszahlung'").arg(db::Kredit)), 1);
    exec(QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = -1, KreditAuto = 1 WHERE KontoID = %1").arg(db::Kredit));
    Plan ohne;
    Lauf(ohne);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE TerminID = %1").arg(termin)), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT KreditAuto FROM KontoIntern WHERE KontoID = %1").arg(db::Kredit)), 0);
}

// The run hands kind-39 rows to the loan step; a schedule of mode 2 of a life-insurance loan books nothing.
TEST_F(KreditBuchungen, LifeInsuranceLoanSecondPlan)
{
    Uhr(2024, 6, 14, 9);
    Letzte(Tag(2024, 1, 1));
    exec(QStringLiteral("UPDATE KontoIntern SET KreditTyp = 4 WHERE KontoID = %1").arg(db::Kredit));
    Plan plan;
    plan.Zeilen = Raten();
    auto t = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
    plan.Ausfuehren(*t, termin, 2);
    EXPECT_EQ(plan.Gebucht(), 0);
}
