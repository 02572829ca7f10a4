/*
 * Solves small loan questions: some by closed formula on plain numbers, the others by handing a
 * loan engine to its own searches. The rate solvers clone the caller's engine, so their searches
 * never change it. Amounts owed are positive here but negative in the engine's residual-debt
 * calls, so the sign is turned at each such call. The break-even calculation keeps three engines
 * of its own and refills them on every run: the long and the short loan first, then a follow-up
 * loan built from their two payoffs. For commitment interest, payouts are built first, then priced
 * and summed, and then given to the table model together with their sums.
 */
#include "financing/calculators/tools/uZinsRechner.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace px {

QString FormatZinsProzent(double rate, int decimals)
{
    return germanLocale().toString(rate, 'f', decimals) + QStringLiteral(" %");
}

// ---------------------------------------------------------------- years and months

void TLaufzeitMonate::SetJahreMonate(double years, double months)
{
    // Fractions of a year count before the cut: 2.5 years and 3 months give 33 months.
    Monate = static_cast<int>(std::trunc(years * 12 + months));
}

void TLaufzeitMonate::SetEndDatum(double endDate)
{
    // Left-over days are dropped: 89 days are 2 months, so EndDatum() then returns a day 60 days
    // after the start, not the date passed in. StartDatum must be set beforehand.
    Monate = static_cast<int>(std::trunc((DateToDay360(endDate) - DateToDay360(StartDatum)) / 30.0));
}

double TLaufzeitMonate::EndDatum() const { return Day360ToDate(DateToDay360(StartDatum) + Monate * 30); }

// ---------------------------------------------------------------- instalment per period

int TRatenIntervall::PeriodenProJahr(int index)
{
    static const int perioden[] = {12, 6, 4, 2, 1};
    // An index outside the list, such as -1 for no selection, counts as monthly; SetIntervall()
    // therefore never stores a 0 that PeriodenRate() would divide by.
    return index >= 0 && index < 5 ? perioden[index] : 12;
}

const QStringList& TRatenIntervall::Texte()
{
    // The order must match the table in PeriodenProJahr(), as both are read with the same index:
    // entry 1 is every two months, hence 6 periods.
    static const QStringList texte{QStringLiteral("monatlich"), QStringLiteral("2 monatlich"),
                                   QStringLiteral("vierteljährlich"), QStringLiteral("halbjährlich"),
                                   QStringLiteral("jährlich")};
    return texte;
}

bool TRatenIntervall::ErreichtMinimum() const { return toCents(Jahresrate) >= toCents(Minimum); }

QString TRatenIntervall::MinimumText() const
{
    return QStringLiteral("Die Rate muß mindestens ") + FormatFinanzBetrag(Minimum) + QStringLiteral(" pro Jahr betragen !");
}

// ---------------------------------------------------------------- repayment loan

int TTilgungsRechner::MonateFuer(double amount, double monthly)
{
    if (monthly <= 0)
        return 0;
    // Compared in cents: 100 000 at 250 a month is 400 months, not 401 by a rounding residue.
    int t = static_cast<int>(std::trunc(amount / monthly));
    // Truncation leaves a last partial month out: 1000 at 300 gives 3, which covers only 900, so a
    // fourth month is added.
    if (toCents(t * monthly) < toCents(amount))
        ++t;
    return t;
}

void TTilgungsRechner::SetProzent(double rate)
{
    TilgProz = rate;
    TilgMonat = MonatAusProzent(Betrag, rate);
    // Without a positive monthly repayment there is no term to compute, and Laufzeit keeps its
    // previous value.
    if (TilgMonat > 0)
        Laufzeit = MonateFuer(Betrag, TilgMonat);
}

void TTilgungsRechner::SetMonatsbetrag(double monthly)
{
    TilgMonat = monthly;
    // Reverses MonatAusProzent(): 250 a month on 100 000 is 250 * 1200 / 100 000 = 3 percent. With
    // no amount the percentage stays as it was.
    if (Betrag > 0)
        TilgProz = monthly * 1200 / Betrag;
    if (monthly > 0)
        Laufzeit = MonateFuer(Betrag, monthly);
}

void TTilgungsRechner::SetLaufzeit(int months)
{
    Laufzeit = months;
    // A term of 0 or less is stored, but the repayment fields keep their values, which avoids the
    // division by zero below.
    if (months <= 0)
        return;
    // The monthly amount is not rounded: 100 000 over 360 months gives about 277.78 and a rate of
    // 3.33 percent.
    TilgMonat = Betrag / months;
    if (Betrag > 0)
        TilgProz = TilgMonat * 1200 / Betrag;
}

// ---------------------------------------------------------------- repayment rate for a term

TRateNachLaufzeit::TRateNachLaufzeit(const THypo& engine) : m_engine(engine.Clone())
{
    // The term counts to the loan's real end, not to a payoff at the end of the fixed period.
    m_engine->SetTilgungsfrei(false);
}

int TRateNachLaufzeit::Monate(double value, bool inMonths)
{
    // Cut before the conversion, so 2.5 years become 2 and then 24 months, not 30.
    const int n = static_cast<int>(std::trunc(value));
    return inMonths ? n : n * 12;
}

std::optional<double> TRateNachLaufzeit::Berechne(int months)
{
    // The old result is dropped first, so that Rate() and Ratenbetrag() never show the answer for
    // an earlier term after a failure.
    m_rate.reset();
    m_instalment = 0;
    if (months < 2)
        return m_rate;
    double instalment = 0;
    const std::optional<double> rate = m_engine->FindRateByLaufzeit(months, instalment);
    // A rate of 0 pays nothing off: no answer either.
    if (rate && *rate != 0) {
        m_rate = rate;
        m_instalment = instalment;
    }
    return m_rate;
}

// ---------------------------------------------------------------- rates for a residual debt

TZinsNachRestschuld::TZinsNachRestschuld(const THypo& engine, double rate, double repaymentRate)
    : m_engine(engine.Clone()), m_rate(rate), m_repayment(repaymentRate)
{
}

double TZinsNachRestschuld::Restschuld(double date)
{
    // The plan is recalculated before the debt is read, because Suche() may have swapped in
    // another engine since the last call.
    m_engine->CalcPlan(THypo::StdMonate);
    return -m_engine->GetRestschuld(DateToDay360(date));
}

bool TZinsNachRestschuld::Suche(double date, double target)
{
    // The search runs on a second clone that replaces m_engine only on success. After a failure
    // Gefunden() is false, while Zins(), Tilgung() and the next Restschuld() still use the state
    // before it.
    std::unique_ptr<THypo> trial = m_engine->Clone();
    double repayment = 0, rate = 0;
    m_found = trial->FindZinsByRestschuld(DateToDay360(date), repayment, -target, rate);
    if (m_found) {
        m_engine = std::move(trial);
        m_rate = rate;
        m_repayment = repayment;
    }
    return m_found;
}

// ---------------------------------------------------------------- loan amount from an instalment

std::optional<TNominalErgebnis> CalcNominalbetrag(double rate, double term, bool inMonths, double yearly)
{
    // A rate of 0 would make q equal 1 and the divisor below 0.
    if (rate <= 0 || term <= 0)
        return std::nullopt;
    const double n = inMonths ? term / 12 : term;
    const double q = 1 + rate / 100;
    // The initial repayment rate that pays the loan off in n years with one constant yearly
    // instalment. At 10 percent over 2 years, t = 10 / (1.21 - 1) = 47.62; a yearly 1000 then
    // carries 100 000 / 57.62, about 1735.5.
    const double t = rate / static_cast<double>(PowerOf(q, n) - 1);
    return TNominalErgebnis{yearly * 100 / (t + rate), t};
}

// ---------------------------------------------------------------- nominal from effective rate

std::optional<double> CalcNominalAusEffektiv(const THypo& engine, bool pangv, double wanted)
{
    // The search works on a temporary clone that is gone after this statement; only the rate comes
    // back.
    return engine.Clone()->CalcNomByEffZins(pangv, wanted);
}

// ---------------------------------------------------------------- commitment interest

TBereitstellungsPosten MakeBereitstellungsPosten(std::int32_t start, double date, double amount, const QString& remark)
{
    TBereitstellungsPosten p;
    p.Start = start;
    p.Datum = date;
    p.Betrag = amount;
    // A payout before the start day would give negative days and so a credit; it counts as 0 days
    // instead.
    p.Zinstage = std::max<std::int32_t>(0, DateToDay360(date) - start);
    p.Bemerkung = remark;
    return p;
}

TBereitstellungsSummen CalcBereitstellungszinsen(TRecLst<TBereitstellungsPosten>& payouts, double rate, double surcharge)
{
    TBereitstellungsSummen s;
    for (TBereitstellungsPosten& p : payouts) {
        // 36000 is 360 days times 100 for the percentage: 3 percent on 50 000 for 60 days is 250.
        // The surcharge below is a flat percentage, independent of the days.
        p.Zinsen = RoundBetrag(rate * (p.Zinstage * p.Betrag) / 36000);
        p.Zuschlag = RoundBetrag(surcharge * p.Betrag / 100);
        s.Betrag += p.Betrag;
        // Adds the already rounded values, so the totals agree with the rows.
        s.Zinsen += p.Zinsen;
        s.Zuschlag += p.Zuschlag;
    }
    return s;
}

TBereitstellungsModel::TBereitstellungsModel(QObject* parent) : QAbstractTableModel(parent) {}

void TBereitstellungsModel::SetPosten(const TRecLst<TBereitstellungsPosten>& payouts, const TBereitstellungsSummen& sums)
{
    // Views must be told before and after the rows change, since the row count may differ and
    // their old indexes become invalid. The rows are copied, so later changes to the payouts need
    // another call.
    beginResetModel();
    m_rows = payouts.Items();
    m_sums = sums;
    endResetModel();
}

void TBereitstellungsModel::ClearGridRows()
{
    beginResetModel();
    m_rows.clear();
    m_sums = {};
    endResetModel();
}

int TBereitstellungsModel::rowCount(const QModelIndex& parent) const
{
    // The extra row is the total; it is there even without payouts, so a cleared table still shows
    // one row of zero sums.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
}

int TBereitstellungsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant TBereitstellungsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    if (role == Qt::TextAlignmentRole)
        return col >= 1 && col <= 4 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The total row has no entry in m_rows; each access to m_rows below has to rule it out first.
    const bool sum = index.row() == static_cast<int>(m_rows.size());
    // Gives the unformatted values of a payout. For the total row this role falls through to the
    // empty result below.
    if (role == Qt::UserRole && !sum) {
        const TBereitstellungsPosten& p = m_rows[static_cast<std::size_t>(index.row())];
        switch (col) {
        case 0: return p.Datum;
        case 1: return p.Betrag;
        case 2: return p.Zinstage;
        case 3: return p.Zinsen;
        case 4: return p.Zuschlag;
        default: return p.Bemerkung;
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    const QLocale& de = germanLocale();
    if (sum) {
        switch (col) {
        case 0: return QStringLiteral("gesamt");
        case 1: return FormatFinanzBetrag(m_sums.Betrag);
        case 3: return FormatFinanzBetrag(m_sums.Zinsen);
        case 4: return FormatFinanzBetrag(m_sums.Zuschlag);
        // Covers the interest days too: they are not summed.
        default: return QString();
        }
    }
    const TBereitstellungsPosten& p = m_rows[static_cast<std::size_t>(index.row())];
    switch (col) {
    case 0: return formatDate(p.Datum);
    case 1: return de.toString(p.Betrag, 'f', 2);
    case 2: return QString::number(p.Zinstage);
    case 3: return de.toString(p.Zinsen, 'f', 2);
    case 4: return de.toString(p.Zuschlag, 'f', 2);
    default: return p.Bemerkung;
    }
}

QVariant TBereitstellungsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's defaults; the range check also guards the array access
    // below.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 5)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titel[] = {"Datum", "Auszahlung", "Zinstage", "ca. Zinsen", "Zuschlag", "Bemerkung"};
    return QString::fromLatin1(titel[section]);
}

// ---------------------------------------------------------------- break-even rate

TZinswaage::TZinswaage()
    : m_lang(std::make_unique<THypo>(QStringLiteral("Langläufer"))),
      m_kurz(std::make_unique<THypo>(QStringLiteral("Kurzläufer"))),
      m_anschluss(std::make_unique<THypo>(QStringLiteral("Anschlußdarlehen")))
{
}

// Built as dates: the text "30.12.2002" would depend on the locale's date order.
double TZinswaage::StartDatum() const { return Vertragsdatum > 0 ? Vertragsdatum : toDayNumber(QDate(2002, 12, 30)); }
double TZinswaage::ErsteRateDatum() const
{
    // addMonths() falls back to the last day of a shorter month: 31 January leads to the end of
    // February.
    return Vertragsdatum > 0 ? toDayNumber(dateFromDayNumber(Vertragsdatum).addMonths(1)) : toDayNumber(QDate(2003, 1, 31));
}

void TZinswaage::BegrenzePeriode2()
{
    if (Periode2 > Periode1)
        Periode2 = Periode1;
}

// What remains of the long loan's instalment after the short loan's interest: 7 a year on 100 at 5
// percent leaves 2 percent. It turns negative when that interest exceeds the instalment.
double TZinswaage::Tilgung2() const { return Betrag2 != 0 ? Rate1() * 100 / Betrag2 - Zins2 : 0; }

void TZinswaage::fill(THypo& h, int period, double rate, double amount, double repayment)
{
    // The engines are reused between runs, so the events of the last run must go before new ones
    // are added. CalcPlan() comes last because the payoff is read from the finished plan.
    h.ClearEvents();
    h.ZinsFestSchreibung = period * 30;
    const double start = StartDatum();
    const double first = ErsteRateDatum();
    const int due = faelligkeit();
    h.AddEvent(0, 0, {}, rate, start, -1, due);
    h.AddEvent(1, 0, {}, amount, start, -1, due);
    h.AddEvent(4, 0, {}, repayment, first, -1, due);
    h.AddEvent(19, 0, {}, 0, first, -1, due);
    h.SetTilgungsfrei(true);
    h.CalcPlan(THypo::StdMonate);
}

int TZinswaage::faelligkeit() const
{
    // Month ends fall due at the period's end; a contract on another day pays on that day of the
    // month, so that every period, the first too, is one month long.
    int y, m, d;
    DecodeDay360(DateToDay360(StartDatum()), y, m, d);
    // A start on 30.12.2002 gives 2, one on the 15th gives 3.
    return d == 30 ? 2 : 3;
}

double TZinswaage::restschuld(THypo& h, int period, double amount, std::int32_t& day) const
{
    // Without a fixed period the engine's payoff is the sum of the whole plan (its interest): at the
    // end of no period the whole amount is still owed.
    if (period <= 0) {
        day = DateToDay360(StartDatum());
        return amount;
    }
    return h.GetTilgFreiZahlungen(day);
}

TZinswaage::Ergebnis TZinswaage::Berechne()
{
    BegrenzePeriode2();
    Ergebnis r;
    fill(*m_lang, Periode1, Zins1, Betrag1, Tilgung1);
    r.S1 = restschuld(*m_lang, Periode1, Betrag1, r.E1);
    fill(*m_kurz, Periode2, Zins2, Betrag2, Tilgung2());
    r.S2 = restschuld(*m_kurz, Periode2, Betrag2, r.E2);
    // Cleared before the early return, so that Anschluss() does not keep the loan of an earlier
    // run.
    m_anschluss->ClearEvents();
    // Equal periods (or a short loan that ends lower) leave nothing to compare.
    if (!(r.S2 > r.S1))
        return r;

    // Half the long loan's instalment as a percentage of S2, used for both interest and repayment
    // at the start. With 7 a year and S2 = 80, g is 4.375; twice that on 80 is 7 again, so the
    // follow-up begins with the same instalment.
    const double g = (Tilgung1 + Zins1) * Betrag1 / r.S2 / 2;
    THypo& f = *m_anschluss;
    f.ZinsFestSchreibung = 0;
    const double start = Day360ToDate(r.E2);
    const double first = Day360ToDate(r.E2 + 30);
    const int due = faelligkeit();
    f.AddEvent(0, 0, {}, g, start, -1, due);
    f.AddEvent(1, 0, {}, r.S2, start, -1, due);
    f.AddEvent(4, 0, {}, g, first, -1, due);
    f.AddEvent(19, 0, {}, 0, first, -1, due);
    f.SetTilgungsfrei(false);
    f.CalcPlan(THypo::StdMonate);
    double rate = 0, repayment = 0;
    // Looks for the rate at which the follow-up still owes S1 on the day the long period ends.
    const bool found = f.FindZinsByRestschuld(r.E1, repayment, -r.S1, rate);

    // Only after the search does the follow-up get its own fixed period, for example 120 - 60 = 60
    // months or 1800 days. The plan is rebuilt even when nothing was found, so Anschluss() has a
    // current one.
    r.RestMonate = Periode1 - Periode2;
    f.ZinsFestSchreibung = r.RestMonate * 30;
    f.SetTilgungsfrei(true);
    f.CalcPlan(THypo::StdMonate);
    // Zins stays empty here, which is how a caller recognises that there is no break-even rate,
    // although RestMonate is already set.
    if (!found || repayment <= 0)
        return r;
    r.Zins = rate;
    r.Tilgung = repayment;
    std::int32_t e3 = 0;
    r.S3 = f.GetTilgFreiZahlungen(e3);
    r.R3 = (rate + repayment) * r.S2 / 100;
    return r;
}

} // namespace px
