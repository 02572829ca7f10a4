// End to end on the sample database through the program's own wiring: the loan's automatic
// instalment on the last day of the year, and what the evaluations count of it.
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "planning/engine/uFaelligeTermine.h"
#include "platform/Clock.h"
#include "shell/start/StartBlocks.h"

#include <cmath>

using namespace px;
using px::bookings::e2e::Wert;

namespace {

class KreditE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    struct Summen {
        std::int64_t ein = 0, aus = 0;
    };
    // Income and expenses of the start page's month block, in cents.
    static Summen Monat()
    {
        const int bericht = Wert(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTitel = 'Monatliche Einnahmen und Ausgaben'")).toInt();
        EXPECT_GT(bericht, 0);
        shell::TAuswertungBlock block;
        block.LoadBericht(bericht);
        EXPECT_TRUE(block.Meldung.isEmpty()) << block.Meldung.toStdString();
        Summen s;
        for (const shell::TAuswertungZeile& z : block.Zeilen) {
            s.ein += std::llround(z.Einnahmen * 100.0);
            s.aus += std::llround(z.Ausgaben * 100.0);
        }
        return s;
    }
};

} // namespace

// The instalment books its repayment into the loan account as a transfer from the loan's counter
// account and its interest beside it: the repayment lowers the debt and is no income, the interest is
// an expense.
TEST_F(KreditE2E, AnInstalmentsRepaymentIsNoIncomeAndItsInterestIsAnExpense)
{
    // The last day of the sample's month, when its loan's instalment falls due.
    const QDate beispiel = dateFromDayNumber(std::floor(todayDayNumber()));
    platform::setFixedNow(QDateTime(QDate(beispiel.year(), beispiel.month(), beispiel.daysInMonth()), QTime(10, 0)));
    const int kredit = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Autokredit Demobank'")).toInt();
    ASSERT_GT(kredit, 0);
    const int giro = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Girokonto Demobank'")).toInt();
    ASSERT_GT(giro, 0);
    ASSERT_EQ(Wert(QStringLiteral("SELECT GegenkontoID FROM KontoIntern WHERE KontoID = %1").arg(kredit)).toInt(), giro)
        << "the sample's loan is paid from the current account";
    const double tag = std::floor(todayDayNumber());
    const auto cents = [&](const QString& bedingung) {
        return std::llround(Wert(QStringLiteral("SELECT Coalesce(Sum(BetragEUR), 0) * 100 FROM Buchung WHERE KontoID = %1 AND Valuta >= %2 AND %3")
                                     .arg(kredit)
                                     .arg(tag, 0, 'f', 0)
                                     .arg(bedingung))
                                .toDouble());
    };
    ASSERT_EQ(cents(QStringLiteral("1 = 1")), 0) << "the instalment is not booked yet";
    const Summen vorher = Monat();

    planning::ProcessFaelligeTermine();
    const std::int64_t tilgung =
        cents(QStringLiteral("Art = 15 AND SplittID <> 0 AND KategorieID1 = 2 AND GegenkontoID = %1 AND Vorgang = 'Umbuchung von Girokonto Demobank'").arg(giro));
    const std::int64_t zinsen = cents(QStringLiteral("Art = 31"));
    ASSERT_EQ(tilgung, 25900);
    ASSERT_LT(zinsen, 0);
    EXPECT_EQ(cents(QStringLiteral("Art = 29 AND SplittID <> 0")), 0) << "the repayment is the transfer, not a plain repayment";

    // The run books the day's other payments too: their expenses count as they are.
    const std::int64_t andere = std::llround(
        Wert(QStringLiteral("SELECT Coalesce(Sum(b.BetragEUR), 0) * 100 FROM Buchung b JOIN KontoIntern k ON k.KontoID = b.KontoID WHERE "
                            "b.KontoID <> %1 AND k.KontoTyp <> 601 AND b.Valuta >= %2 AND b.BetragEUR < 0 AND b.KategorieID1 NOT IN (1, 2)")
                 .arg(kredit)
                 .arg(tag, 0, 'f', 0))
            .toDouble());

    const Summen nachher = Monat();
    EXPECT_EQ(nachher.ein, vorher.ein);
    EXPECT_EQ(nachher.aus, vorher.aus - zinsen - andere);
}
