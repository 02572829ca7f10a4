/*
 * Turns a loan's events into a day-ordered payment plan and answers queries from the finished
 * rows. calcPlan empties the shared row list, has ExpandEvents fill it with dated rows and lets
 * calcRows work out payments, interest and balances row by row, going back to an earlier
 * settlement when the plan ends. Queries that read the rows go through EnsurePlan, which reuses
 * them while version, parameters and rounding stay the same; const helpers such as restschuld read
 * whatever rows are there. Payouts and debt are negative, payments positive, and a row's Zins is
 * the rate for one day of a 360-day year.
 */
#include "financing/engine/uDay360.h"
#include "financing/engine/uHypo.h"
#include "base/NumberDate.h"

#include <QDate>
#include <algorithm>
#include <climits>
#include <cmath>

namespace px {

namespace {

// With Finanziert set, calcRows adds such a row to the debt. Without it the fee is paid separately
// and leaves the balance alone.
bool isFeeCode(int c)
{
    return c == HypoCode::Disagio || c == HypoCode::Gebuehr || c == HypoCode::Verwaltung
        || c == HypoCode::GebuehrZuschlag || c == HypoCode::Kreditgebuehr || c == HypoCode::Kontogebuehr;
}

// Both codes move accrued interest into the interest base, but only plain Verrechnung can also
// receive a payment of that interest in calcRows.
bool isSettlement(int c) { return c == HypoCode::Verrechnung || c == HypoCode::VerrechnungKumuliert; }

bool isInstalment(int c) { return c == HypoCode::Rate || c == HypoCode::RateGutschrift; }

// Codes whose rows pay the instalment or the event's amount.
bool isPaymentCode(int c)
{
    return c == 2 || c == HypoCode::RateGutschrift || c == HypoCode::Rate || c == HypoCode::Sonderzahlung
        || c == HypoCode::Abschluss;
}

} // namespace

// Calculates anew even if the rows are current. The horizon given here is remembered, and
// EnsurePlan uses it again for later recalculations.
TCalcStatus THypo::CalcPlan(int months) { return calcPlan(months, rundung()); }

// Recalculates only if there are no rows or if version, parameters or rounding differ from those
// calcPlan recorded. The horizon is not part of the comparison, and a plan that came out empty is
// calculated again on every call.
void THypo::EnsurePlan()
{
    const bool current = !m_rows.IsEmpty() && m_calcVersion == m_version
        && static_cast<const THypoParameter&>(*this) == m_calcParams && m_calcRound == rundung();
    // StdMonate applies while m_calcVersion still holds ~0ull, a value calcPlan replaces with
    // m_version. After that the last requested horizon is kept.
    if (!current)
        calcPlan(m_rows.IsEmpty() && m_calcVersion == ~0ull ? StdMonate : m_calcMonths, rundung());
}

TCalcStatus THypo::calcPlan(int months, bool round)
{
    m_rows.ClearRecs();
    m_calcVersion = m_version;
    m_calcParams = *this;
    m_calcMonths = months;
    m_calcRound = round;
    m_status = TCalcStatus::Leer;
    if (m_events.IsEmpty())
        return m_status;
    const std::int32_t start = GetPlanStart();
    int y, m, d;
    DecodeDay360(start, y, m, d);
    // The month passed on can exceed 12, for example 11 + 120 = 131, so EncodeDay360 has to carry
    // it into the year.
    const std::int32_t end = EncodeDay360(y, m + months, d);
    if (ExpandEvents(m_rows, start, end) > 0)
        m_status = calcRows(round);
    return m_status;
}

// Writes one row per one-off event within from..to and one per occurrence of a periodic event,
// each with the daily rate in force on its day, then sorts them by CompareEvents. The previous
// content of list is lost. Returns the number of rows.
int THypo::ExpandEvents(TRecLst<THypoRec>& list, std::int32_t from, std::int32_t to)
{
    list.ClearRecs();
    sortEvents();
    // The rates in force by day, in event order: with the events sorted, the rate of a day is the
    // last one not after it, as GetZinsFaktor finds it, without a scan of every event per row.
    std::vector<std::pair<std::int32_t, double>> zinsen;
    // An annual percentage becomes a daily factor on 360 days: 3.6 / 36000 = 0.0001.
    for (const THypoRec& e : m_events)
        if (e.Code == HypoCode::Nominalzins || e.Code == HypoCode::Zinswechsel)
            zinsen.emplace_back(e.Tag, e.Zins / 36000.0);
    // upper_bound finds the first rate dated after the day, so its predecessor applies; of two
    // rates on the same day the later entry wins. Before the first rate the result is 0.
    const auto zinsAm = [&zinsen](std::int32_t day) {
        const auto it = std::upper_bound(zinsen.begin(), zinsen.end(), day, [](std::int32_t d, const auto& z) { return d < z.first; });
        return it == zinsen.begin() ? 0.0 : std::prev(it)->second;
    };
    std::vector<THypoRec> rows;
    rows.reserve(list.Capacity());
    for (const THypoRec& e : m_events) {
        if (e.Tag > to)
            continue;
        // A period of zero or less is treated as a one-off event, as the loop below would
        // otherwise never advance.
        if (!e.Periodisch || e.Periode <= 0) {
            if (e.Tag >= from) {
                rows.push_back(e);
                rows.back().Zins = zinsAm(e.Tag);
            }
            continue;
        }
        int produced = 0;
        // A negative Anzahl means no limit other than the end day. Occurrences on or before the
        // start day are skipped without using up the count, whereas a one-off event on the start
        // day itself is kept.
        for (std::int32_t day = e.Tag; day <= to && (e.Anzahl < 0 || produced < e.Anzahl); day += e.Periode) {
            if (day <= from)
                continue;
            rows.push_back(e);
            rows.back().Tag = day;
            rows.back().Zins = zinsAm(day);
            ++produced;
        }
    }
    // Sorting the keys keeps the records still; equal keys stay in event order.
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&rows](int a, int b) { return CompareEvents(rows[static_cast<std::size_t>(a)], rows[static_cast<std::size_t>(b)]); });
    for (int i : order)
        list.AddRec(std::move(rows[static_cast<std::size_t>(i)]));
    return list.Count();
}

// Year length for the chosen day count. Callers use 360 / result to scale the 360-day daily rate,
// so 365 gives a factor of about 0.986. Only the default case depends on the day, through its leap
// year.
double THypo::GetTageProJahr(std::int32_t day) const
{
    switch (UseUsance) {
    case 0:
    case 2:
        return 360;
    case 1:
        return 365;
    case 3:
        return 365.25;
    default: {
        int y, m, d;
        DecodeDay360(day, y, m, d);
        return QDate::isLeapYear(y) ? 366 : 365;
    }
    }
}

// Number of days between two plan days, whatever their order. Usance 0 subtracts the 360-day
// numbers; the others count real calendar days. A real date of -1 means not supplied and is
// derived from the plan day.
double THypo::GetTageZwischen(std::int32_t a, std::int32_t b, double realA, double realB) const
{
    if (UseUsance == 0 || a == b)
        return std::abs(a - b);
    if (realA == -1)
        realA = Day360ToDateEOM(a);
    if (realB == -1)
        realB = Day360ToDateEOM(b);
    return std::abs(std::trunc(realB) - std::trunc(realA));
}

// Rows of the same day share one converted date, so the conversion runs once per run of equal
// days.
void THypo::setZeilenDaten()
{
    for (int i = 0; i < m_rows.Count(); ++i) {
        THypoRec& r = m_rows[i];
        if (i > 0 && m_rows[i - 1].Tag == r.Tag)
            r.RealDatum = m_rows[i - 1].RealDatum;
        else
            r.RealDatum = Day360ToDateEOM(r.Tag);
    }
}

// Stores how many days the row's amount accrues interest before the next boundary, which is a
// settlement or a change of interest or repayment rate. If there is none, the final row serves as
// the boundary whatever its code. Returns the boundary's index, or -1 for the final row, which
// gets 0 days.
int THypo::setTageBisVerrechnung(int index)
{
    THypoRec& r = m_rows[index];
    const int last = m_rows.Count() - 1;
    if (index >= last) {
        r.TageBisVerrechnung = 0;
        return -1;
    }
    int j = index + 1;
    for (; j < last; ++j) {
        const int c = m_rows[j].Code;
        if (isSettlement(c) || c == HypoCode::Zinswechsel || c == HypoCode::Tilgungswechsel)
            break;
    }
    r.TageBisVerrechnung = static_cast<std::int32_t>(GetTageZwischen(r.Tag, m_rows[j].Tag, r.RealDatum, m_rows[j].RealDatum));
    return j;
}

// Derives the regular instalment from the first instalment event, whose Betrag is an annual
// repayment percentage. With a loan of 100000, 3.6 % interest, 2 % repayment and 12 payments a
// year it is 5.6 * 100000 / 1200 = 466.67. Mode 6 leaves the interest out, since there each plain
// settlement pays it.
double THypo::calcRate(double& repaymentRate, std::int32_t& day, bool round) const
{
    const int i = firstInstalment();
    if (i < 0) {
        repaymentRate = 0;
        // With no instalment each row's day lies before this one, so outside the savings modes
        // plain settlements pay the interest as it falls due.
        day = INT32_MAX;
        return 0;
    }
    const THypoRec& e = m_events[i];
    const double L = GetDarlehensbetrag();
    const int ppy = e.ZahlungenProJahr > 0 ? e.ZahlungenProJahr : 12;
    repaymentRate = e.Betrag;
    day = e.Tag;
    if (Mode == 6)
        return rd(L / (ppy * 100.0) * e.Betrag, round);
    return rd((GetZinsFaktor(e.Tag) * 36000.0 + e.Betrag) * L / (ppy * 100.0), round);
}

double THypo::CalcRate() const
{
    double repaymentRate = 0;
    std::int32_t day = 0;
    return calcRate(repaymentRate, day, rundung());
}

// Amount of the first instalment when the time since the last payout is not a regular period. Take
// 100000, 45 days, 3.6 % interest and 2 % repayment, 12 payments a year: interest is 450. Setting
// 1 adds a full period's repayment, 166.67, giving 616.67; other non-zero settings prorate it by
// days, 250, giving 700.
double THypo::calcErsteRate(double instalment, bool round) const
{
    if (HoeheErsteRate == 0)
        return instalment;
    const THypoRec* row = nullptr;
    for (const THypoRec& r : m_rows)
        if (isInstalment(r.Code)) {
            row = &r;
            break;
        }
    if (!row)
        return instalment;
    const double L = GetDarlehensbetrag();
    const int ppy = row->ZahlungenProJahr > 0 ? row->ZahlungenProJahr : 12;
    const double i = GetZinsFaktor(row->Tag);
    const double t = static_cast<double>(row->Tag - GetLetzteAuszahlung()) * L;
    if (HoeheErsteRate == 1)
        return rd(row->Betrag * L / (ppy * 100.0) + i * t, round);
    return rd(t * row->Betrag / 36000.0 + i * t, round);
}

// Inserts the commitment interest rows without amounts; calcBereitstellungszins fills them once
// the payouts are final. The rows go in at payouts if BereitZinsAt is set, otherwise at
// settlements at least 30 days after row 1, and none before the commitment start.
void THypo::insertBereitstellungszins()
{
    m_bereitstellungsStart = GetBereitstellungsStart();
    if (Bereitstellungszins == 0 || m_rows.Count() < 2)
        return;
    const std::int32_t last = GetLetzteAuszahlung();
    int payout = -1;
    for (int i = 0; i < m_rows.Count(); ++i)
        if (m_rows[i].Code == HypoCode::Auszahlung && m_rows[i].Tag == last)
            payout = i;
    // Nothing is charged beyond the first settlement after the last payout, so the search starts
    // there, or at the final row if no such settlement exists.
    int from = m_rows.Count() - 1;
    if (payout >= 0)
        for (int i = payout + 1; i < m_rows.Count(); ++i)
            if (isSettlement(m_rows[i].Code)) {
                from = i;
                break;
            }
    const std::int32_t firstDay = m_rows[1].Tag;
    // Going backwards keeps the indexes still to be visited valid while rows are inserted.
    for (int i = from; i >= 1; --i) {
        const THypoRec& r = m_rows[i];
        const bool mark = BereitZinsAt ? r.Code == HypoCode::Auszahlung : isSettlement(r.Code) && r.Tag >= firstDay + 30;
        if (!mark || r.Tag < m_bereitstellungsStart)
            continue;
        THypoRec c = r;
        c.Code = HypoCode::Bereitstellung;
        c.Text = QStringLiteral("Bereitst.-Zins");
        c.Periodisch = true;
        c.Berechnet = false;
        c.Finanziert = true;
        c.TageBisVerrechnung = 0;
        m_rows.InsertRec(i, c);
    }
}

// Charges interest on the part of the loan not yet drawn. With 100000 agreed, 40000 paid out and a
// 3.6 % charge, 60000 * 0.0001 = 6 is due per day, or 180 for 30 days. It sets only the payment of
// the commitment rows; their balances stay as calcRows left them.
void THypo::calcBereitstellungszins(bool round)
{
    if (Bereitstellungszins == 0 || m_rows.Count() < 2)
        return;
    m_rows[0].Tag = m_rows[1].Tag;
    m_rows[0].RealDatum = m_rows[1].RealDatum;
    const double L = GetDarlehensbetrag();
    const double k = Bereitstellungszins / 36000.0;
    double paid = 0;
    double pending = 0;
    std::int32_t start = m_bereitstellungsStart;
    for (int i = 1; i < m_rows.Count(); ++i) {
        THypoRec& p = m_rows[i];
        // Fully paid out and nothing left to charge.
        if (paid <= -L + 0.005 && pending == 0)
            break;
        // paid is negative, so -L - paid is minus the undrawn amount. It is taken before this
        // row's payout is added, because the days up to the row were still charged on the larger
        // undrawn sum.
        const double charge = 360.0 / GetTageProJahr(p.Tag) * k * (-L - paid);
        const double days = p.Tag >= start ? GetTageZwischen(start, p.Tag, -1, p.RealDatum) : 0;
        if ((p.Code == HypoCode::Auszahlung || p.Code == HypoCode::Disagio) && p.Finanziert) {
            if (p.Tag >= start) {
                // A payout changes the undrawn amount, so the stretch before it is priced now and
                // held until the next commitment row collects it.
                pending += days * charge;
                start = p.Tag;
            }
            paid += p.Zahlung;
        } else if (p.Code == HypoCode::Bereitstellung) {
            const double former = p.Zahlung;
            p.Zahlung = rd(-(pending + days * charge), round);
            start = p.Tag;
            paid += former;
            pending = 0;
        }
    }
}

// Walks the rows once, each building on its predecessor, then appends the payoff row. Needs at
// least one row, sorted by day. Interest is kept in two ways: ZinsAufgelaufen looks ahead to the
// next boundary and feeds the settlements, while Zinsen looks back to the previous row and feeds
// the balance.
TCalcStatus THypo::calcRows(bool round)
{
    TRecLst<THypoRec>& R = m_rows;
    const double L = GetDarlehensbetrag();
    {
        // Row 0 carries no amounts; it is the zero state that row 1 reads as its predecessor.
        THypoRec& r0 = R[0];
        r0.Zahlung = r0.ZinsBasis = r0.ZinsAufgelaufen = 0;
        r0.TageBisVerrechnung = 0;
        r0.Saldo = r0.Aenderung = r0.Zinsen = 0;
    }
    // Everything the walk carries from row to row, so that copying it allows a restart: e is the
    // current instalment, r the repayment percentage, o the daily rate, b the daily rate before
    // the last change and c the credits not yet applied. A new carried value belongs in here too,
    // or a restart would resume with its later value.
    struct State {
        double e = 0, r = 0, o = 0, b = 0, c = 0;
        bool zinsPending = false, tilgPending = false, rateDone = false, firstDone = false;
        bool payoutSeen = false, settledAfterPayout = false, tilgFrei = false;
    };
    State s;
    std::int32_t F = INT32_MAX;
    s.e = calcRate(s.r, F, round);
    if (Mode == 6)
        F = INT32_MAX;
    if (UseUsance > 0)
        setZeilenDaten();
    insertBereitstellungszins();
    // The height of the first instalment reads the event's repayment rate, so take it before rows change.
    const double ersteRate = calcErsteRate(s.e, round);
    s.o = s.b = R[0].Zins;

    const bool savings = Mode == 2 || Mode == 4;
    bool closing = false;
    int restarts = 0;
    TCalcStatus status = TCalcStatus::Ok;
    // Sized after the commitment rows are inserted. The walk itself only shortens the list, so the
    // indexes stay within range.
    std::vector<State> before(static_cast<std::size_t>(R.Count()) + 1);

    int i = 1;
    while (i < R.Count()) {
        before[static_cast<std::size_t>(i)] = s;
        THypoRec& p = R[i];
        const THypoRec& q = R[i - 1];
        setTageBisVerrechnung(i);
        double v = 360.0 / GetTageProJahr(p.Tag);
        p.Aenderung = 0;
        p.Zinsen = 0;
        const int ppy = p.ZahlungenProJahr > 0 ? p.ZahlungenProJahr : 12;
        const int code = p.Code;

        if (code == HypoCode::Auszahlung) {
            p.Zahlung = -p.Betrag;
            if (p.Betrag != 0)
                s.payoutSeen = true;
        } else if (isFeeCode(code)) {
            p.Zahlung = p.Finanziert ? -p.Betrag : p.Betrag;
        } else if (isPaymentCode(code)) {
            // The amount comes from the state and not from p.Betrag, which is overwritten below. A
            // row visited again after a restart is therefore calculated correctly although its
            // percentage is gone.
            if (p.Berechnet) {
                // A changed repayment rate takes effect at the next calculated payment: 100000 /
                // 12 * (0.03 + 360 * 0.0001) = 550. A rate of 0 makes the instalment 0, and plain
                // settlements then pay the interest.
                if (s.tilgPending) {
                    if (Mode == 6)
                        s.e = L / ppy * s.r / 100.0;
                    else
                        s.e = L / ppy * (s.r / 100.0 + 360.0 * s.o);
                    s.tilgFrei = s.r == 0;
                    if (s.tilgFrei)
                        s.e = 0;
                    s.e = rd(s.e, round);
                    s.tilgPending = false;
                }
                if (s.zinsPending) {
                    if (Mode != 6) {
                        if (!RateRestschuld || !s.rateDone)
                            s.e = L * 360.0 * (s.r / 36000.0 + s.o) / ppy;
                        else
                            s.e = s.e + 360.0 / ppy * q.Saldo * (s.b - s.o);
                        s.e = rd(s.e, round);
                    }
                    s.zinsPending = false;
                }
                double amount = s.e;
                if (!s.firstDone) {
                    s.firstDone = true;
                    // The special first amount covers the time since the payout. If a settlement
                    // has already followed a payout, the regular instalment applies.
                    if (!(s.payoutSeen && s.settledAfterPayout))
                        amount = HoeheErsteRate == 0 ? s.e : ersteRate;
                }
                p.Betrag = amount;
                s.rateDone = true;
            }
            p.Zahlung = p.Betrag;
        } else if (code == HypoCode::Zinswechsel) {
            s.zinsPending = true;
            s.b = s.o;
            s.o = p.Zins;
            p.Zahlung = 0;
        } else if (code == HypoCode::Tilgungswechsel) {
            s.r = p.Betrag;
            s.tilgPending = true;
            p.Zahlung = 0;
        } else if (isSettlement(code)) {
            // The accrual of a settlement runs forward, so the year length is that of the next
            // day: after 30 December, the new year's.
            v = 360.0 / GetTageProJahr(p.Tag + 1);
            p.Zahlung = 0;
            if (s.payoutSeen)
                s.settledAfterPayout = true;
            // With the cumulative code the row misses the interest payment below, so interest is
            // added to the debt until the first calculated payment.
            if (ZinsKumuliert && !s.rateDone)
                p.Code = HypoCode::VerrechnungKumuliert;
        } else {
            p.Zahlung = 0;
        }

        // Pays exactly the accrued interest, which is negative. With -300 accrued on -100000 and
        // Finanziert set, the base becomes -99700 here, and the settlement case adds the -300, so
        // it is back at -100000.
        if (p.Code == HypoCode::Verrechnung
            && ((p.Tag < F && !savings) || (s.e == 0 && s.tilgFrei) || Mode == 6))
            p.Zahlung = -q.ZinsAufgelaufen;

        p.ZinsBasis = p.Finanziert ? q.ZinsBasis + p.Zahlung : q.ZinsBasis;
        // D is the part of the payment that changes the loan balance. Separately paid fees,
        // commitment interest and rate changes have none.
        double D = p.Zahlung;
        if ((isFeeCode(p.Code) && !p.Finanziert) || p.Code == HypoCode::Bereitstellung
            || p.Code == HypoCode::Zinswechsel || p.Code == HypoCode::Tilgungswechsel)
            D = 0;

        const double G = s.o * v;
        const double days = p.TageBisVerrechnung;
        // Each amount accrues only up to the next boundary, so a boundary row must start the
        // accrual on the whole base again. Rate changes do so at the new rate and keep what has
        // accrued; settlements first move the accrued interest into the base. Other rows add
        // interest on their own amount only.
        switch (p.Code) {
        case HypoCode::RateGutschrift:
            p.ZinsAufgelaufen = q.ZinsAufgelaufen;
            p.ZinsBasis = q.ZinsBasis;
            // The credit reduces the balance at once but earns no interest until a
            // Tilgungsanrechnung row moves the collected sum into the base.
            s.c += p.Zahlung;
            break;
        case HypoCode::Zinswechsel:
        case HypoCode::Tilgungswechsel:
            p.ZinsAufgelaufen = q.ZinsAufgelaufen + days * p.ZinsBasis * G;
            break;
        case HypoCode::Tilgungsanrechnung:
            p.ZinsBasis = q.ZinsBasis + s.c;
            p.ZinsAufgelaufen = q.ZinsAufgelaufen + G * s.c * days;
            s.c = 0;
            break;
        case HypoCode::Verrechnung:
        case HypoCode::VerrechnungKumuliert:
            p.ZinsBasis = p.ZinsBasis + q.ZinsAufgelaufen;
            p.ZinsAufgelaufen = G * days * p.ZinsBasis;
            break;
        default:
            p.ZinsAufgelaufen = q.ZinsAufgelaufen + G * days * D;
        }

        const double N = GetTageZwischen(q.Tag, p.Tag, q.RealDatum, p.RealDatum);
        p.Zinsen = rd(N * v * q.Zins * q.ZinsBasis, round);
        p.Aenderung = rd(-(D + p.Zinsen), round);
        p.Saldo = rd(q.Saldo - p.Aenderung, round);
        p.ZinsBasis = rd(p.ZinsBasis, round);
        p.ZinsAufgelaufen = rd(p.ZinsAufgelaufen, round);

        // Debt is negative, so a balance above zero means this payment was more than was owed.
        // Savings plans may hold a positive balance and end only at Abschluss.
        const bool ends = savings ? p.Code == HypoCode::Abschluss
                                  : (p.Saldo > 0.00001 || p.Code == HypoCode::Abschluss);
        // A row already turned into the final settlement ends the plan as it is.
        const bool alreadyEnded = restarts > 0 && i == R.Count() - 1 && isSettlement(p.Code);
        if (ends && !alreadyEnded) {
            if (p.Code == HypoCode::Abschluss)
                closing = true;
            p.Code = HypoCode::Verrechnung;
            p.Text = QStringLiteral("Verrechnung");
            // The row becomes the last one and turns into a settlement, which moves the boundary
            // for the rows before it. Their accruals are no longer valid, so the walk resumes at
            // the previous settlement, or at row 1, with the state saved there.
            R.Truncate(i + 1);
            if (i == 1)
                return status;
            // Bounds the number of restarts. On reaching the limit the rows calculated so far are
            // kept and closed as usual, and the status tells the caller.
            if (++restarts > m_restartLimit) {
                status = TCalcStatus::RestartLimit;
                break;
            }
            int k = i - 1;
            while (k > 1 && !isSettlement(R[k].Code))
                --k;
            s = before[static_cast<std::size_t>(k)];
            i = k;
            continue;
        }
        ++i;
    }

    // The row had to act as a settlement during the recalculation and gets its closing code back
    // only now.
    if (closing)
        R.Last().Code = HypoCode::Abschluss;

    if (s.c != 0 && R.Count() >= 3) {
        // Credits not yet applied move into the interest base. The row carries no interest of its
        // own: the rows around it already count those days.
        const int n = R.Count();
        THypoRec t = R.Last();
        const THypoRec& prev = R[n - 3];
        const double v = 360.0 / GetTageProJahr(t.Tag);
        t.Tag = prev.Tag;
        t.RealDatum = prev.RealDatum;
        t.Code = HypoCode::Tilgungsanrechnung;
        t.Text = QStringLiteral("Tilg.anrechnung");
        t.Zahlung = 0;
        t.ZinsBasis = rd(s.c + prev.ZinsBasis, round);
        t.ZinsAufgelaufen = rd(s.c * t.TageBisVerrechnung * s.o * v, round);
        t.Zinsen = 0;
        t.Aenderung = 0;
        t.Saldo = prev.Saldo;
        // prev refers into the list, so it is read only before this insertion.
        R.InsertRec(n - 2, t);
        R.Last().ZinsBasis = rd(R.Last().ZinsBasis + s.c, round);
        THypoRec& beforeLast = R[R.Count() - 2];
        beforeLast.ZinsBasis = -beforeLast.ZinsAufgelaufen;
    }

    {
        const THypoRec& prev = R.Last();
        // The payoff row falls on the same day as the last row and pays what is left: a base of
        // -412.30 with nothing accrued gives a payment of 412.30.
        THypoRec f = prev;
        const double v = 360.0 / GetTageProJahr(f.Tag);
        f.Code = HypoCode::Rate;
        f.Text = QStringLiteral("Restschuld");
        f.Zahlung = rd(-(prev.ZinsBasis + prev.ZinsAufgelaufen), round);
        f.ZinsBasis = rd(f.Zahlung + prev.ZinsBasis - prev.ZinsAufgelaufen, round);
        f.ZinsAufgelaufen = 0;
        f.Zinsen = rd(GetTageZwischen(prev.Tag, f.Tag, prev.RealDatum, f.RealDatum) * v * prev.Zins * prev.ZinsBasis, round);
        f.Aenderung = rd(-(f.Zinsen + f.Zahlung), round);
        f.Saldo = rd(prev.Saldo - f.Aenderung, round);
        f.TageBisVerrechnung = 0;
        if (savings)
            R.Last().Code = HypoCode::Verrechnung;
        R.AddRec(f);
    }

    calcBereitstellungszins(round);
    // restschuld and summenBis recognise a closed plan by this code on the row before the payoff.
    // The step above replaced it for savings plans, so Mode 4 has to set it again.
    if (Mode == 4 && R.Count() >= 2)
        R[R.Count() - 2].Code = HypoCode::Abschluss;
    return status;
}

// ---------------------------------------------------------------- queries

double THypo::restschuld(std::int32_t day, bool withInterest) const
{
    const TRecLst<THypoRec>& R = m_rows;
    const int n = R.Count();
    if (n <= 2 || day < R[1].Tag)
        return 0;
    // On a closed plan the balance before the payoff is returned, as the payoff row itself would
    // show it already settled.
    if (day >= R.Last().Tag && R[n - 2].Code == HypoCode::Abschluss)
        return R[n - 2].Saldo;
    if (day == R.Last().Tag)
        return R.Last().Saldo;
    int i = n - 1;
    while (i > 0 && R[i].Tag > day)
        --i;
    const THypoRec& r = R[i];
    return withInterest ? r.Saldo + r.Zins * (day - r.Tag) * r.ZinsBasis : r.Saldo;
}

double THypo::GetRestschuld(std::int32_t day)
{
    EnsurePlan();
    return restschuld(day, true);
}

double THypo::GetSaldoZumTag(std::int32_t day)
{
    EnsurePlan();
    return restschuld(day, false);
}

// Adds up the rows from index 1, up to the given day if limited, and stops after an Abschluss row
// so the payoff is not counted. Commitment interest is included in Zahlungen as well as in its own
// sum.
THypoSummen THypo::summenBis(std::int32_t day, bool limited)
{
    EnsurePlan();
    THypoSummen s;
    const TRecLst<THypoRec>& R = m_rows;
    if (R.Count() < 2)
        return s;
    double payouts = 0, interest = 0, commitment = 0;
    const THypoRec* last = nullptr;
    for (int i = 1; i < R.Count(); ++i) {
        const THypoRec& r = R[i];
        if (limited && r.Tag > day)
            break;
        last = &r;
        if (r.Zahlung > 0)
            s.Zahlungen += r.Zahlung;
        if (r.Code == HypoCode::Auszahlung)
            payouts += r.Zahlung;
        if (r.Code == HypoCode::Bereitstellung)
            commitment += r.Zahlung;
        interest += r.Zinsen;
        if (r.Code == HypoCode::Abschluss)
            break;
    }
    if (!last)
        return s;
    // Payouts are negative: a balance of -80000 after payouts of -100000 means 20000 repaid.
    s.Tilgung = RoundBetrag(last->Saldo - payouts);
    s.BereitZinsen = RoundBetrag(commitment);
    s.Zinsen = RoundBetrag(-interest);
    return s;
}

THypoSummen THypo::GetSummen() { return summenBis(0, false); }

THypoSummen THypo::GetSummenBis(std::int32_t day) { return summenBis(day, true); }

// Adds financed and separately paid fees alike, hence the absolute values. Verwaltung rows are not
// included.
double THypo::GetGebuehrenSumme()
{
    EnsurePlan();
    double sum = 0;
    for (const THypoRec& r : m_rows)
        if (r.Code == HypoCode::Disagio || r.Code == HypoCode::Gebuehr || r.Code == HypoCode::GebuehrZuschlag
            || r.Code == HypoCode::Kreditgebuehr || r.Code == HypoCode::Kontogebuehr)
            sum += std::abs(r.Zahlung);
    return sum;
}

double THypo::GetSonderzahlungsSumme()
{
    EnsurePlan();
    double sum = 0;
    for (const THypoRec& r : m_rows)
        if (r.Code == HypoCode::Sonderzahlung)
            sum += std::abs(r.Zahlung);
    return sum;
}

THypoKennzahlen THypo::GetKennzahlen(int firstLen, int lastLen)
{
    EnsurePlan();
    THypoKennzahlen k;
    if (m_rows.IsEmpty()) {
        k.ErstesDatum = QStringLiteral("0.0.0").left(firstLen);
        k.LetztesDatum = QStringLiteral("0.0.0").left(lastLen);
        return k;
    }
    k.DarlehenMitDisagio = GetDarlehenMitDisagio();
    k.Auszahlungen = GetAuszahlungsSumme();
    k.LetzteZahlung = m_rows.Last().Zahlung;
    const THypoSummen s = GetSummen();
    k.Zahlungen = s.Zahlungen;
    k.Tilgung = s.Tilgung;
    k.Zinsen = s.Zinsen;
    k.BereitZinsen = s.BereitZinsen;
    k.Gebuehren = GetGebuehrenSumme();
    k.Sonderzahlungen = GetSonderzahlungsSumme();
    const std::int32_t firstDay = m_rows.Count() > 1 ? m_rows[1].Tag : m_rows[0].Tag;
    // Plan days count 30 to a month, so the division gives months, with fractions for part months.
    k.LaufzeitMonate = (m_rows.Last().Tag - firstDay) / 30.0;
    k.ErstesDatum = formatDate(GetPlanRowDate(0, m_rows)).left(firstLen);
    k.LetztesDatum = formatDate(GetPlanRowDate(m_rows.Count() - 1, m_rows)).left(lastLen);
    return k;
}

std::vector<TPlanZeile> THypo::GetPlanZeilen()
{
    EnsurePlan();
    std::vector<TPlanZeile> out;
    out.reserve(static_cast<std::size_t>(m_rows.Count()));
    for (int i = 0; i < m_rows.Count(); ++i) {
        const THypoRec& r = m_rows[i];
        out.push_back({GetPlanRowDate(i, m_rows), r.Text, r.Zahlung, r.Zinsen, r.Aenderung, r.Saldo});
    }
    return out;
}

// Returns the rows with amounts of the next day after the given date that has any, or an empty
// list if none follows.
std::vector<TPlanZeile> THypo::GetPlanZeilenGefiltert(double date)
{
    std::vector<TPlanZeile> rows = GetPlanZeilen();
    const auto empty = [](const TPlanZeile& z) { return z.Zahlung == 0 && z.Zinsen == 0 && z.Aenderung == 0; };
    std::size_t first = 0;
    while (first < rows.size() && std::trunc(rows[first].Datum) <= std::trunc(date))
        ++first;
    while (first < rows.size() && empty(rows[first]))
        ++first;
    std::vector<TPlanZeile> out;
    if (first == rows.size())
        return out;
    const double day = rows[first].Datum;
    for (std::size_t i = first; i < rows.size(); ++i)
        if (rows[i].Datum == day && !empty(rows[i]))
            out.push_back(rows[i]);
    return out;
}

// Finds the latest row with amounts from 30 days before the date to 2 days after it. The output
// arguments are left untouched when the result is false. The payoff row has the code Rate, so it
// also passes the instalment filter.
bool THypo::GetRatenAufteilung(double& change, double& interest, double date, double& payment, bool onlyInstalments)
{
    EnsurePlan();
    if (m_rows.Count() < 2)
        return false;
    const std::int32_t day = DateToDay360(date);
    for (int i = m_rows.Count() - 1; i >= 0; --i) {
        const THypoRec& r = m_rows[i];
        if (r.Tag < day - 30)
            break;
        if (r.Tag > day + 2)
            continue;
        if (r.Aenderung == 0 && r.Zinsen == 0 && r.Zahlung == 0)
            continue;
        if (onlyInstalments && r.Code != HypoCode::Rate)
            continue;
        change = r.Aenderung;
        interest = r.Zinsen;
        payment = r.Zahlung;
        return true;
    }
    return false;
}

// second is the payment of the last settlement before the payoff row, first that of the last
// settlement before the first interest change. Without a change both are equal; a value not found
// stays 0.
void THypo::GetLetzteRate(double& first, double& second)
{
    EnsurePlan();
    first = second = 0;
    if (m_rows.Count() < 2)
        return;
    for (int i = m_rows.Count() - 2; i >= 0; --i)
        if (isSettlement(m_rows[i].Code)) {
            second = m_rows[i].Zahlung;
            break;
        }
    const int change = firstCode(HypoCode::Zinswechsel);
    if (change < 0) {
        first = second;
        return;
    }
    const std::int32_t day = m_events[change].Tag;
    for (int i = m_rows.Count() - 2; i >= 0; --i)
        if (isSettlement(m_rows[i].Code) && m_rows[i].Tag < day) {
            first = m_rows[i].Zahlung;
            break;
        }
}

// Prefers the first instalment after the fixed-interest period, which is counted in plan days from
// the plan start, and falls back to the first instalment of all.
double THypo::GetRateBetrag()
{
    EnsurePlan();
    const std::int32_t end = GetPlanStart() + ZinsFestSchreibung;
    for (const THypoRec& r : m_rows)
        if (isInstalment(r.Code) && r.Tag > end)
            return r.Zahlung;
    for (const THypoRec& r : m_rows)
        if (isInstalment(r.Code))
            return r.Zahlung;
    return 0;
}

// Sums the payments from the end back to and including the latest Sonderzahlung, or over all rows
// if there is none. It does not calculate the plan, so the caller must have done so.
double THypo::tilgFreiZahlungen(std::int32_t& day) const
{
    day = 0;
    if (!Abloesung || m_rows.IsEmpty())
        return 0;
    day = m_rows.Last().Tag;
    double sum = 0;
    for (int i = m_rows.Count() - 1; i >= 0; --i) {
        sum += m_rows[i].Zahlung;
        if (m_rows[i].Code == HypoCode::Sonderzahlung)
            break;
    }
    return sum;
}

double THypo::GetTilgFreiZahlungen(std::int32_t& day)
{
    if (Abloesung)
        EnsurePlan();
    return tilgFreiZahlungen(day);
}

double THypo::zinsSumme(std::int32_t from, std::int32_t to) const
{
    double sum = 0;
    for (const THypoRec& r : m_rows)
        if (r.Tag >= from && r.Tag <= to)
            sum += r.Zinsen;
    return sum;
}

// Refunds the share of the disagio that matches the interest still to come within the fixed
// period, which is cut off at the plan's end. With a disagio of 3000, total interest of -20000 and
// -5000 of it after the date, the refund is 3000 * 5000 / 20000 = 750.
double THypo::disagioErstattung(double date) const
{
    const int idx = firstCode(HypoCode::Disagio);
    if (idx < 0 || m_events[idx].Betrag == 0 || firstCode(HypoCode::Nominalzins) < 0 || m_rows.IsEmpty())
        return 0;
    const std::int32_t disDay = m_events[idx].Tag;
    const std::int32_t lastDay = m_rows.Last().Tag;
    std::int32_t end = ZinsFestSchreibung > 0 ? disDay + ZinsFestSchreibung : lastDay;
    end = std::min(end, lastDay);
    const double whole = zinsSumme(disDay, end);
    // Also keeps the division below from dividing by zero.
    if (whole == 0)
        return 0;
    return std::abs(m_events[idx].Betrag) * zinsSumme(DateToDay360(date) + 1, end) / whole;
}

double THypo::GetDisagioErstattung(double date)
{
    EnsurePlan();
    return disagioErstattung(date);
}

// Condenses the plan to one row per calendar year, or per plan day with movements. In the result
// Betrag holds the payouts and ZinsBasis the fees, unlike in plan rows. Years without rows do not
// appear.
std::vector<THypoRec> THypo::CalcJahresPlan(bool calendarYears)
{
    EnsurePlan();
    std::vector<THypoRec> out;
    const TRecLst<THypoRec>& R = m_rows;
    if (R.Count() < 2)
        return out;
    const auto isFee = [](int c) {
        return c == HypoCode::Disagio || c == HypoCode::Gebuehr || c == HypoCode::GebuehrZuschlag
            || c == HypoCode::Kreditgebuehr || c == HypoCode::Kontogebuehr;
    };
    const auto counts = [](int c) {
        return c == HypoCode::RateGutschrift || c == HypoCode::Rate || c == HypoCode::Bereitstellung
            || c == HypoCode::Sonderzahlung || c == HypoCode::Abschluss || isSettlement(c);
    };
    const int lastAggregated = R.Count() - 2; // the final row stands alone
    int i = 0;
    while (i <= lastAggregated) {
        std::int32_t periodEnd;
        if (calendarYears) {
            int y, m, d;
            DecodeDay360(R[i].Tag, y, m, d);
            periodEnd = EncodeDay360(y, 12, 30);
        } else {
            periodEnd = R[i].Tag;
        }
        THypoRec agg;
        double fees = 0;
        const THypoRec* lastOfPeriod = nullptr;
        while (i <= lastAggregated && R[i].Tag <= periodEnd) {
            const THypoRec& r = R[i];
            if (r.Code == HypoCode::Auszahlung)
                agg.Betrag += r.Zahlung;
            if (isFee(r.Code)) {
                fees += std::abs(r.Zahlung);
                // Only separately paid fees are positive and count as payments; financed ones
                // appear in the fee total alone.
                if (r.Zahlung > 0)
                    agg.Zahlung += r.Zahlung;
            }
            if (counts(r.Code)) {
                agg.Zahlung += r.Zahlung;
                agg.Zinsen += r.Zinsen;
                agg.Aenderung += r.Aenderung;
            }
            lastOfPeriod = &r;
            ++i;
        }
        // The outer loop advances only through the inner one, so a period that takes in no row
        // must end it.
        if (!lastOfPeriod)
            break;
        if (!calendarYears && agg.Zahlung == 0 && fees == 0 && agg.Betrag == 0)
            continue;
        agg.Tag = periodEnd;
        agg.Datum = Day360ToDateEOM(periodEnd);
        agg.ZinsBasis = fees;
        // The balance includes interest up to the period's end, which can lie after the last row
        // of the year.
        agg.Saldo = restschuld(periodEnd, true);
        agg.PlanName = lastOfPeriod->PlanName;
        agg.RealDatum = -1;
        out.push_back(agg);
    }
    // The final row in the aggregated rows' terms: on a plan row Betrag is the instalment, not a
    // disbursement, and ZinsBasis the interest basis, not fees.
    THypoRec letzte = R.Last();
    letzte.Betrag = letzte.Code == HypoCode::Auszahlung ? letzte.Zahlung : 0;
    letzte.ZinsBasis = isFee(letzte.Code) ? std::abs(letzte.Zahlung) : 0;
    out.push_back(letzte);
    return out;
}

} // namespace px
