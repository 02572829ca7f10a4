// End to end on the sample database through the program's own wiring: showing the start page runs
// the due schedules, which book the overdue standing order, count the manual schedule's missed
// dates and book the loan account's instalments as splits.
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "shell/startpage/frmSchaltzentrale.h"

#include <QDateTime>
#include <cmath>

using namespace px;
using px::bookings::e2e::Wert;

namespace {

struct PlanungE2E : bookings::e2e::ProgrammAmBeispiel {
    // The sample's own today: the day of its newest booking.
    static QDate BeispielHeute()
    {
        return dateFromDayNumber(std::floor(Wert(QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE Standort = 3")).toDouble()));
    }
    static int Zahl(const QString& sql) { return Wert(sql).toInt(); }
    static void Startseite()
    {
        shell::frmSchaltzentrale::generateForm();
        shell::frmSchaltzentrale::showForm(0, 0);
    }
};

} // namespace

TEST_F(PlanungE2E, StartPageRunsTheDueSchedules)
{
    const QDate heute = BeispielHeute();
    ASSERT_TRUE(heute.isValid());
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    ASSERT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Empfaenger = 'Sportverein Beispielstadt'")), 0);
    Startseite();
    // The standing order on the 31st from last month: last month's date, and this month's when it is reached.
    const int erwartet = heute.day() == heute.daysInMonth() ? 2 : 1;
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Empfaenger = 'Sportverein Beispielstadt' AND KontoID = 8 AND Standort = 3")),
              erwartet);
    EXPECT_NE(Wert(QStringLiteral("SELECT LetzteAusfuehrung FROM Termine WHERE TerminID = 10")).toDouble(), 0.0);
    // The manual schedule from the 5th of last month waits with its missed dates and books nothing.
    EXPECT_EQ(Zahl(QStringLiteral("SELECT NochFaellige FROM Termine WHERE TerminID = 11")), heute.day() >= 5 ? 2 : 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Empfaenger = 'Verlag Tagblatt'")), 0);
    // The bank's standing order follows its dates; the future ones stay as they are.
    EXPECT_GT(Wert(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = 12")).toDouble(), toDayNumber(heute));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE TerminID IN (13, 14, 15, 16, 17)")), 5);
    // A second showing books nothing more.
    const int buchungen = Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung"));
    Startseite();
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")), buchungen);
}

TEST_F(PlanungE2E, LoanInstalmentsBookedAsSplits)
{
    // Two months on, the car loan's first instalments are due.
    const QDate spaeter = BeispielHeute().addMonths(2);
    platform::setFixedNow(QDateTime(spaeter, QTime(10, 0)));
    Startseite();
    const int koepfe = Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 5 AND KategorieID1 = 1 AND Art = 29"));
    EXPECT_GE(koepfe, 1);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 5 AND SplittID > 0")), 2 * koepfe);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung p WHERE KontoID = 5 AND KategorieID1 = 1 AND "
                                  "ROUND(p.BetragEUR * 100) <> (SELECT ROUND(SUM(BetragEUR) * 100) FROM Buchung c WHERE c.SplittID = p.BuchungID)")),
              0);
    // The schedule stands on the next instalment, within the year with its amount.
    EXPECT_GT(Wert(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = 18")).toDouble(), toDayNumber(spaeter));
    EXPECT_NE(Wert(QStringLiteral("SELECT BetragEUR FROM Termine WHERE TerminID = 18")).toDouble(), 0.0);
}
