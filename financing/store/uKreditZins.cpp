/*
 * Builds a loan account's schedule as a THypo and reads the interest of one month out of it.
 * GetKreditZinsanteil turns the instalment into a percent, has CreateKreditHypo compute the plan,
 * then searches its rows for the month's last day.
 */
#include "financing/store/uKreditZins.h"

#include <QDate>

namespace px::financing {

std::shared_ptr<THypo> CreateKreditHypo(double betrag, double zins, double tilgungProz, double vertragsabschluss, double ersteRate,
                                        const std::vector<TKreditSonderbuchung>& sonder)
{
    auto h = std::make_shared<THypo>(QStringLiteral("MyHypo"));
    h->AddEvent(1, 0, QString(), betrag, vertragsabschluss, -1, 2);
    h->AddEvent(0, 0, QString(), zins, vertragsabschluss, -1, 2);
    h->AddEvent(4, 0, QString(), tilgungProz, ersteRate, -1, 2);
    h->AddEvent(19, 0, QString(), -1, vertragsabschluss, -1, 2);
    for (const TKreditSonderbuchung& s : sonder)
        h->AddEvent(s.Art == 32 ? 14 : 8, 0, QString(), s.Betrag, s.Valuta, -1, 2);
    h->CalcPlan(THypo::StdMonate);
    return h;
}

double GetKreditZinsanteil(double& datum, double kreditAnlageBetrag, double habenZins, double laufenderBetrag, double vertragsabschluss,
                           const std::vector<TKreditSonderbuchung>& sonder)
{
    // The instalment percent divides by the amount.
    if (kreditAnlageBetrag == 0)
        return 0;
    // A year's instalments as a percent of the loan, less the interest rate: 500 a month on 100000
    // at 3 gives 6 - 3 = 3.
    const double prozent = laufenderBetrag * 12 * 100 / kreditAnlageBetrag - habenZins;
    auto h = CreateKreditHypo(kreditAnlageBetrag, habenZins, prozent, vertragsabschluss, vertragsabschluss + 1, sonder);
    const QDate base(1899, 12, 30);
    const QDate d = base.addDays(qint64(datum));
    // Rows are matched by whole day number: 45000 is 15 March 2023, so the row of 45016 is wanted.
    const double monatsende = double(base.daysTo(QDate(d.year(), d.month(), d.daysInMonth())));
    for (const TPlanZeile& z : h->GetPlanZeilen())
        if (qint64(z.Datum) == qint64(monatsende)) {
            datum = z.Datum;
            return z.Zinsen;
        }
    return 0;
}

} // namespace px::financing
