/*
 * Runs the analyses that need more than one look at the payment plan: effective rate, present
 * value, solvers and early repayment. The solvers built on FindRoot change an event in place,
 * recompute the plan and compare one figure with the wanted one. Effective rate, present value and
 * early repayment work on m_extra, a filtered copy of m_rows whose money columns they rewrite.
 * Direct writes to m_events need touch(), or EnsurePlan would take old rows as current. Some
 * methods put the events back afterwards, but FindZinsByRestschuld and FindZinsBySchlussrate leave
 * the probed values in the contract.
 */
#include "financing/engine/RootSearch.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/engine/uHypo.h"
#include "base/NumberDate.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace px {

namespace {

bool isFeeCode(int c)
{
    return c == HypoCode::Disagio || c == HypoCode::Gebuehr || c == HypoCode::GebuehrZuschlag
        || c == HypoCode::Kreditgebuehr || c == HypoCode::Kontogebuehr;
}

// Zero counts as positive, so a residual that reaches exactly 0 from below already is a sign
// change.
int sign(double v) { return v < 0 ? -1 : 1; }

// Zahlung is left alone because the analyses still need it; a row that must not pay has to clear
// it separately.
void clearMoney(THypoRec& r)
{
    r.ZinsBasis = r.ZinsAufgelaufen = r.Saldo = r.Aenderung = r.Zinsen = 0;
}

} // namespace

// ---------------------------------------------------------------- effective rate

void THypo::prepareEffZins(bool pangv, bool exactYears, bool payoutsAtStart)
{
    // Builds the cash flow rows in m_extra for CalcEffZins. The events stay modified on return,
    // also on the early exit without rows, so the caller has to call RestoreEvents.
    m_extra.ClearRecs();
    const std::int32_t start = GetPlanStart();
    SaveEvents();
    if (payoutsAtStart) {
        // Moving the payouts can break the order and the anchoring of the interest and first
        // instalment events, so both are anchored and sorted again before the plan is computed.
        for (THypoRec& e : m_events)
            if (e.Code == HypoCode::Auszahlung)
                e.Tag = start;
        anchorZinsEvent();
        anchorErsteRate();
        sortEvents();
        touch();
    }
    // With a fixed-rate period the plan is closed at its end, so the effective rate covers only
    // that period.
    if (ZinsFestSchreibung > 0)
        SetAbschluss(start + ZinsFestSchreibung);
    calcPlan(StdMonate, rundung());
    if (m_rows.IsEmpty())
        return;

    // The head row only marks the start day. Its payment is cleared so that the balance starts at
    // 0 and later rows bring in the money.
    THypoRec head = m_rows[0];
    clearMoney(head);
    head.Zahlung = 0;
    m_extra.AddRec(head);
    for (int i = 1; i < m_rows.Count(); ++i) {
        THypoRec r = m_rows[i];
        // With the payouts moved to the start, commitment rows are left out of the cash flow.
        if (r.Zahlung == 0 || (r.Code == HypoCode::Bereitstellung && payoutsAtStart))
            continue;
        const bool fee = isFeeCode(r.Code);
        // Keeps financed rows that are not fees and fees that are not financed. A financed fee and
        // an unfinanced other row are both dropped.
        if (r.Finanziert ? fee : !fee)
            continue;
        // A settlement row that carries a payment gets another code, because calcEndwertPAngV
        // resets its interest sum at each Verrechnung row. Left as it was, the row would discard
        // the interest collected so far without adding it to the base.
        if (r.Code == HypoCode::Verrechnung) {
            r.Code = HypoCode::Sonderzahlung;
            r.Text = QStringLiteral("Zinszahlung");
        }
        clearMoney(r);
        m_extra.AddRec(r);
    }
    if (pangv && m_extra.Count() > 1) {
        int y0, m0, d0, yl, ml, dl;
        DecodeDay360(start, y0, m0, d0);
        const std::int32_t lastDay = m_extra.Last().Tag;
        DecodeDay360(lastDay, yl, ml, dl);
        // Adds a settlement without payment on each anniversary of the start, up to the last
        // payment day. A start on 15 March gives 15 March of each following year, beginning with
        // the start day itself.
        for (int y = y0; y <= yl; ++y) {
            const std::int32_t day = EncodeDay360(y, m0, d0);
            if (day > lastDay)
                break;
            THypoRec s = head;
            s.Tag = day;
            s.Code = HypoCode::Verrechnung;
            s.Text = QStringLiteral("Verrechnung");
            m_extra.AddRec(s);
        }
    }
    // The head stays in front. On equal days the lower code comes first, so an instalment (4) is
    // booked before the settlement (101) of the same day.
    std::stable_sort(m_extra.begin() + 1, m_extra.end(), CompareEvents);
    // The closing row repeats the last day with no payment, so no further interest accrues on it
    // and it ends with the final balance.
    THypoRec last = m_extra.Last();
    last.Code = HypoCode::Restschuld;
    last.Text = QStringLiteral("Restschuld");
    last.Zahlung = 0;
    m_extra.AddRec(last);
    if (!pangv && exactYears) {
        for (int i = 0; i < m_extra.Count(); ++i) {
            THypoRec& r = m_extra[i];
            r.RealDatum = Day360ToDateEOM(r.Tag);
            const int d = i == 0 ? 0 : r.Tag - m_extra[i - 1].Tag;
            // Turns 30/360 days into a fraction of a 365-day year: whole months count 365/12 days,
            // the remaining days count singly. For d = 45 this is (30.4167 + 15) / 365 = 0.1244,
            // and for d = 360 exactly 1. calcEndwertExp reads it back as the exponent.
            r.ZinsAufgelaufen = (d / 30 * 365.0 / 12.0 + d % 30) / 365.0;
        }
    }
}

double THypo::calcEndwertPAngV(double x)
{
    // Final balance at x percent with simple interest within the year. ZinsBasis is the amount
    // that bears interest, while sum collects interest not yet added to it. A base of 1000 at 12
    // percent over 180 days gives 180 * 12 / 36000 * 1000 = 60.
    TRecLst<THypoRec>& R = m_extra;
    clearMoney(R[0]);
    R[0].Zahlung = 0;
    double sum = 0;
    for (int i = 1; i < R.Count(); ++i) {
        THypoRec& p = R[i];
        const THypoRec& q = R[i - 1];
        p.Zinsen = (p.Tag - q.Tag) * x / 36000.0 * q.ZinsBasis;
        sum += p.Zinsen;
        // A payment changes the base at once but leaves the collected interest outside. Rows
        // without payment are the settlements and the closing row, and there the interest joins
        // the base and bears interest from then on.
        p.ZinsBasis = p.Zahlung != 0 ? q.ZinsBasis + p.Zahlung : q.ZinsBasis + sum;
        p.Saldo = q.Saldo + p.Zahlung + p.Zinsen;
        if (p.Code == HypoCode::Verrechnung)
            sum = 0;
    }
    return R.Last().Saldo;
}

double THypo::calcEndwertExp(double x, bool exactYears)
{
    // Final balance with compound interest over fractions of a year. A balance of 1000 at 21
    // percent over 180 days grows by the square root of 1.21, so Zinsen is 100. With exactYears
    // the exponents must already have been filled by prepareEffZins.
    TRecLst<THypoRec>& R = m_extra;
    R[0].Saldo = R[0].Zahlung;
    for (int i = 1; i < R.Count(); ++i) {
        THypoRec& p = R[i];
        const THypoRec& q = R[i - 1];
        const double t = exactYears ? p.ZinsAufgelaufen : (p.Tag - q.Tag) / 360.0;
        p.Zinsen = q.Saldo * std::pow(1.0 + x / 100.0, t) - q.Saldo;
        p.Saldo = q.Saldo + p.Zahlung + p.Zinsen;
    }
    return R.Last().Saldo;
}

std::optional<double> THypo::CalcEffZins(bool pangv, bool exactYears, bool payoutsAtStart)
{
    if (m_events.IsEmpty())
        return std::nullopt;
    prepareEffZins(pangv, exactYears, payoutsAtStart);
    std::optional<double> result;
    if (m_extra.Count() > 2) {
        // Each evaluation rewrites the money columns of m_extra, so the rows afterwards show the
        // last probed rate.
        const auto value = [&](double x) { return pangv ? calcEndwertPAngV(x) : calcEndwertExp(x, exactYears); };
        // Looks for the first sign change against the value at -1 percent in steps of one percent.
        // Without a change up to 100 the result stays empty. The first crossing is taken if there
        // are several.
        const double v0 = value(-1);
        double lo = -1, hi = -1;
        bool bracketed = false;
        for (double x = 0; x <= 100; x += 1) {
            if (sign(value(x)) != sign(v0)) {
                lo = x - 1;
                hi = x;
                bracketed = true;
                break;
            }
        }
        if (bracketed) {
            // Whether payouts or payments come first decides if the balance rises or falls with
            // the rate, so the direction is read from the lower end.
            const bool rising = sign(value(lo)) < 0;
            result = FindRoot({.lo = lo, .hi = hi, .tolerance = 0.0001, .rising = rising},
                              [&](double x) -> std::optional<double> { return value(x); })
                         .root;
        }
    }
    // Undoes the changes of prepareEffZins, also when no rate was found.
    RestoreEvents();
    return result;
}

// ---------------------------------------------------------------- present value

double BarwertRest(TRecLst<THypoRec>& R, double rate, double start)
{
    // Needs at least one row. The start replaces whatever the first row paid, so that payment does
    // not count.
    R[0].Zahlung = R[0].ZinsBasis = R[0].Saldo = start;
    R[0].Zinsen = 0;
    for (int i = 1; i < R.Count(); ++i) {
        THypoRec& p = R[i];
        const THypoRec& q = R[i - 1];
        const double t = (p.Tag - q.Tag) / 360.0;
        // Zinsen is the negative growth of the previous balance and is subtracted below, so the
        // balance grows by the factor and then takes the payment. Start -1000, 10 percent, 360
        // days and a payment of 1100 give Zinsen 100 and a rest of 1100 - 1000 - 100 = 0.
        p.Zinsen = q.Saldo - q.Saldo * std::pow(1.0 + rate / 100.0, t);
        p.ZinsBasis = q.ZinsBasis + p.Zahlung - q.Zinsen;
        p.Saldo = p.Zahlung + q.Saldo - p.Zinsen;
    }
    return R.Last().Saldo;
}

std::optional<double> BarwertStart(TRecLst<THypoRec>& rows, double rate, double target, double limit,
                                   double tolerance, int* steps)
{
    if (rows.IsEmpty())
        return std::nullopt;
    // The rest rises with the start, since each period multiplies it by a positive factor for
    // rates above -100 percent. That is why a plain bisection is enough.
    const RootSearchResult r = FindRoot({.lo = -limit, .hi = limit, .first = limit, .tolerance = tolerance},
                                        [&](double s) -> std::optional<double> {
                                            return BarwertRest(rows, rate, s) - target;
                                        });
    if (steps)
        *steps = r.root ? r.steps - 1 : r.steps;
    return r.root;
}

std::optional<double> THypo::CalcBarwert(double rate)
{
    EnsurePlan();
    m_extra.ClearRecs();
    // An empty plan is worth 0, which callers can tell apart from nullopt for a failed search.
    if (m_rows.IsEmpty())
        return 0.0;
    THypoRec head = m_rows[0];
    head.Text = QStringLiteral("Barwert");
    m_extra.AddRec(head);
    for (int i = 1; i < m_rows.Count(); ++i) {
        // Leaving out rows without payment does not change the result, because the exponents of
        // neighbouring periods simply add up.
        if (m_rows[i].Zahlung == 0)
            continue;
        THypoRec r = m_rows[i];
        clearMoney(r);
        m_extra.AddRec(r);
    }
    const std::optional<double> s = BarwertStart(m_extra, rate, 0.0, 1e9, 0.001);
    if (!s)
        return std::nullopt;
    // The search finds the opening balance that the payments bring to 0, which has the opposite
    // sign: a single payment of 1100 after a year at 10 percent gives -1000 and a present value of
    // 1000.
    return -*s;
}

// ---------------------------------------------------------------- solvers

std::optional<double> THypo::CalcNomByEffZins(bool pangv, double wanted)
{
    const int idx = firstCode(HypoCode::Nominalzins);
    if (idx < 0)
        return std::nullopt;
    const double before = m_events[idx].Zins;
    const TFinanzSettings& st = FinanzSettings();
    // Without an effective rate the nominal one counts as too high.
    const std::optional<double> found =
        FindRoot({.lo = -1, .hi = 100, .tolerance = 0.00001}, [&](double x) -> std::optional<double> {
            // The event is looked up again on each probe because CalcEffZins saves, changes and
            // restores the event list in between.
            EventRef(firstCode(HypoCode::Nominalzins)).Zins = x;
            const std::optional<double> eff = CalcEffZins(pangv, st.GlobalAIBD365, st.GlobalNoTeilAusz);
            return eff ? *eff - wanted : HUGE_VAL;
        }).root;
    EventRef(firstCode(HypoCode::Nominalzins)).Zins = before;
    return found;
}

std::optional<double> THypo::FindRateByLaufzeit(int months, double& instalment)
{
    instalment = -1;
    if (m_events.IsEmpty())
        return std::nullopt;
    SaveEvents();
    // A closing would cut the plan short and hide the real term. Deleting from the back keeps the
    // remaining indices valid, and the instalment is looked up only afterwards.
    for (int i = m_events.Count() - 1; i >= 0; --i)
        if (m_events[i].Code == HypoCode::Abschluss)
            m_events.DeleteRec(i);
    touch();
    const int idx = firstInstalment();
    if (idx < 0) {
        RestoreEvents();
        return std::nullopt;
    }
    const double wanted = months * 30.0;
    // The term falls as the repayment rate rises; the smallest rate that reaches the wanted term
    // is the one whose last instalment is a full one.
    const auto termAt = [&](double x) {
        m_events[idx].Betrag = x;
        touch();
        calcPlan(StdMonate, rundung());
        // The term runs from row 1, not from the head row, to the last row. A plan with fewer than
        // two rows has term 0.
        return m_rows.Count() < 2 ? 0.0 : static_cast<double>(m_rows.Last().Tag - m_rows[1].Tag);
    };
    double lo = 0, hi = 100;
    // Low repayment rates may need more than 100 percent as upper bound, so the bracket moves up
    // in steps of 100 to at most 1000 until the term is short enough.
    while (termAt(hi) > wanted + 0.01 && hi < 1000) {
        lo = hi;
        hi += 100;
    }
    // The term jumps in whole days, so the search narrows the interval instead of waiting for a
    // zero; the tolerance of -1 can never be met. For 120 months a term of 3600 gives -0.01 and
    // 3630 gives 29.99, so the upper end closes in on the smallest rate with 3600 or less.
    hi = FindRoot({.lo = lo, .hi = hi, .tolerance = -1, .width = 1e-10, .maxSteps = 200, .rising = false},
                  [&](double x) -> std::optional<double> { return termAt(x) - (wanted + 0.01); })
             .hi;
    std::optional<double> found;
    // The jump may skip the wanted term, so it is checked again. This call also leaves the found
    // rate in the event, which calcRate needs below.
    if (std::abs(termAt(hi) - wanted) <= 0.01)
        found = hi;
    if (found) {
        double r;
        std::int32_t d;
        instalment = calcRate(r, d, rundung());
    }
    RestoreEvents();
    return found;
}

bool THypo::FindZinsByRestschuld(std::int32_t day, double& repaymentRate, double wanted, double& rate)
{
    const int ri = firstCode(HypoCode::Nominalzins);
    int ii = firstCode(HypoCode::Rate);
    if (ii < 0)
        ii = firstCode(HypoCode::RateGutschrift);
    if (ri < 0 || ii < 0)
        return false;
    // Interest and repayment rate keep their sum, so the yearly instalment stays the same while
    // the split moves. With 5 + 2 = 7, a probe at 4 percent sets the repayment to 3.
    const double total = m_events[ri].Zins + m_events[ii].Betrag;
    const bool found =
        FindRoot({.lo = 0, .hi = 100, .tolerance = 0.0001, .rising = false}, [&](double x) -> std::optional<double> {
            m_events[ri].Zins = x;
            m_events[ii].Betrag = total - x;
            touch();
            // Unrounded: the search needs a continuous residual.
            calcPlan(StdMonate, false);
            return restschuld(day, true) - wanted;
        }).root.has_value();
    // Both values come from the events as the search left them, even if it failed. The events are
    // not put back.
    rate = m_events[ri].Zins;
    repaymentRate = m_events[ii].Betrag;
    return found;
}

std::optional<double> THypo::FindZinsBySchlussrate(double wanted)
{
    const int idx = firstCode(HypoCode::Nominalzins);
    if (m_events.IsEmpty() || idx < 0)
        return std::nullopt;
    // A plan in cents cannot come closer than half a cent.
    const double tolerance = rundung() ? 0.005 : 0.0001;
    // Each probe recomputes the plan and compares its last payment with the wanted one; a plan
    // without rows counts as 0. The nominal rate in the event is not restored afterwards.
    return FindRoot({.lo = 0, .hi = 100, .first = 100, .tolerance = tolerance, .rising = false},
                    [&](double x) -> std::optional<double> {
                        m_events[idx].Zins = x;
                        touch();
                        calcPlan(StdMonate, rundung());
                        const double last = m_rows.IsEmpty() ? 0 : m_rows.Last().Zahlung;
                        return last - wanted;
                    })
        .root;
}

std::optional<double> THypo::FindDatumBySaldo(int offset, double target)
{
    if (m_events.IsEmpty())
        return std::nullopt;
    const std::int32_t removed = RemoveAbschluss();
    const std::int32_t c = removed >= 0 ? removed : m_events[0].Tag;
    const auto putBack = [&] {
        if (removed >= 0)
            SetAbschluss(removed);
    };
    // Only modes 2 and 4 are searched. Otherwise the closing day, or the first event's day without
    // a closing, is returned and offset is not applied.
    if (Mode != 2 && Mode != 4) {
        putBack();
        return Day360ToDate(c);
    }
    int rateIdx = -1;
    for (int i = 0; i < m_events.Count(); ++i)
        if (m_events[i].Text == QStringLiteral("Rate")) {
            rateIdx = i;
            break;
        }
    const std::int32_t oldCount = rateIdx >= 0 ? m_events[rateIdx].Anzahl : -1;
    if (rateIdx >= 0) {
        // A limited number of instalments would stop the saving too early, so it runs without
        // limit during the search.
        m_events[rateIdx].Anzahl = -1;
        touch();
    }
    calcPlan(StdMonate, rundung());
    std::optional<std::int32_t> hit;
    if (m_rows.Count() > 2) {
        // Walks back from the end in 30-day months while the balance still reaches the target. If
        // 3570 and 3540 reach it and 3510 does not, the hit is 3540. A target already missed one
        // month before the last row gives no hit.
        for (std::int32_t m = m_rows.Last().Tag - 30; m >= m_rows[1].Tag; m -= 30) {
            if (restschuld(m, true) < target)
                break;
            hit = m;
        }
    }
    // Must happen before putBack, because inserting the closing may shift the index.
    if (rateIdx >= 0) {
        m_events[rateIdx].Anzahl = oldCount;
        touch();
    }
    putBack();
    if (!hit)
        return std::nullopt;
    return Day360ToDate(*hit + offset);
}

std::optional<double> THypo::findSparbetrag(const QString& eventName, std::int32_t targetDay, double target)
{
    if (m_events.IsEmpty() || targetDay < m_events[0].Tag)
        return std::nullopt;
    int idx = -1;
    for (int i = 0; i < m_events.Count(); ++i)
        if (m_events[i].Text == eventName) {
            idx = i;
            break;
        }
    if (idx < 0)
        return std::nullopt;
    const double before = m_events[idx].Betrag;
    // An amount that never reaches the target counts as too small.
    const std::optional<double> found =
        FindRoot({.lo = 0, .hi = target, .first = 0, .tolerance = 29, .maxSteps = 200, .rising = false},
                 [&](double x) -> std::optional<double> {
                     // Searching may take out and put back the closing; find the event again by its place
                     // in the order.
                     EventRef(idx).Betrag = x;
                     const std::optional<double> date = FindDatumBySaldo(0, target);
                     return date ? static_cast<double>(DateToDay360(*date) - targetDay) : HUGE_VAL;
                 })
            .root;
    EventRef(idx).Betrag = before;
    return found;
}

std::optional<double> THypo::FindRateByZieldatum(std::int32_t targetDay, double target)
{
    return findSparbetrag(QStringLiteral("Rate"), targetDay, target);
}

std::optional<double> THypo::FindEinzahlungByZieldatum(std::int32_t targetDay, double target)
{
    return findSparbetrag(QStringLiteral("Soforteinzahlung"), targetDay, target);
}

// ---------------------------------------------------------------- early repayment

int THypo::findRenditePunkt(std::int32_t day) const
{
    // Takes the last yield point strictly before the day, or point 0 if there is none. With points
    // at 0, 360 and 720, a row on day 360 still uses point 0 and day 361 uses point 1. The points
    // must be in date order.
    int found = -1;
    for (int i = 0; i < m_rendite.Count(); ++i)
        if (m_rendite[i].Tag < day)
            found = i;
    return found < 0 ? 0 : found;
}

void THypo::calcVorfaelligkeitWerte(double risk, double date, TVorfaelligkeitErgebnis& out)
{
    out = {};
    if (m_rendite.IsEmpty())
        return;
    EnsurePlan();
    m_extra.ClearRecs();
    TRecLst<THypoRec>& R = m_rows;
    if (R.Count() < 2)
        return;
    // Payments count up to the end of the fixed-rate period, or to the end of the plan without
    // one.
    const std::int32_t F = ZinsFestSchreibung > 0 ? GetPlanStart() + ZinsFestSchreibung : R.Last().Tag;
    const std::int32_t Rday = DateToDay360(date);
    int j = R.Count() - 1;
    while (j > 0 && R[j].Tag > Rday)
        --j;
    // The residual has to be read before row j is overwritten. That row then stands for the
    // repayment day, so the next row finds the right previous balance. This changes m_rows itself.
    const double residual = restschuld(Rday, true);
    R[j].Tag = Rday;
    R[j].Saldo = residual;
    out.Restschuld = residual;

    std::int32_t discountStart = Rday;
    std::int32_t lastNonAdmin = Rday;
    int prevPoint = -1;
    double prevFactor = 0;
    bool first = true;
    for (int i = j + 1; i < R.Count() && R[i].Tag <= F; ++i) {
        THypoRec r = R[i];
        const THypoRec& prevRow = R[i - 1];
        const int pt = findRenditePunkt(r.Tag);
        // On a change of yield point the last factor of the old one is added to the running sum,
        // and days count from the last row that is not an administration cost.
        if (prevPoint >= 0 && pt != prevPoint) {
            m_rendite[pt].KumFaktor = m_rendite[prevPoint].KumFaktor + prevFactor;
            discountStart = lastNonAdmin;
        }
        prevPoint = pt;
        const TRenditePunkt& p = m_rendite[pt];
        const double n = r.Tag - discountStart;
        const double y = p.Rendite + n * (first ? 0 : p.Steigung);
        // Discount factor from a coupon yield, using the earlier factors. With yearly rows and
        // flat yields, 4 percent gives 1 / 1.04 = 0.9615; 5 percent in the next year gives (1 -
        // 0.05 * 0.9615) / 1.05 = 0.9066.
        const double k = (1 - y * p.KumFaktor) / (1 + y * n / 360.0);
        const bool admin = r.Code == HypoCode::Verwaltung;
        const double daysSince = r.Tag - lastNonAdmin;
        // The copied row reuses plan fields: Faelligkeit holds the discount days, Periode the days
        // since the last non-administration row, Zinsen the yield, Aenderung the factor,
        // ZinsAufgelaufen the discounted payment and ZinsBasis the discounted risk premium.
        r.Faelligkeit = static_cast<std::int32_t>(n);
        r.Periode = static_cast<std::int32_t>(daysSince);
        r.Zins = p.Rendite;
        r.Zinsen = y;
        r.Aenderung = k;
        r.ZinsAufgelaufen = k * r.Zahlung;
        r.ZinsBasis = admin ? 0 : k * (risk / 100.0 * prevRow.Saldo * daysSince / 360.0);
        m_extra.AddRec(r);
        prevFactor = k;
        first = false;
        if (!admin)
            lastNonAdmin = r.Tag;
    }
    auto& items = m_extra.Items();
    // Rows without payment are dropped only now, since they still took part in the factors and day
    // counts above.
    items.erase(std::remove_if(items.begin(), items.end(), [](const THypoRec& r) { return r.Zahlung == 0; }),
                items.end());
    for (const THypoRec& r : m_extra) {
        if (r.Code == HypoCode::Verwaltung) {
            out.BarVerwaltung += r.ZinsAufgelaufen;
        } else {
            out.BarZahlungen += r.ZinsAufgelaufen;
            out.BarZinsen += r.ZinsBasis;
        }
    }
    out.DisagioErstattung = disagioErstattung(date);
    // Residual and costs carry their own sign. Payments of 105000, residual -100000, risk -300 and
    // administration -200 give 4500, and Abloese becomes 104500. The discount refund is only
    // reported, not included.
    out.Entschaedigung = out.BarZahlungen + residual + out.BarZinsen + out.BarVerwaltung;
    out.Abloese = out.Entschaedigung - residual;
}

TVorfaelligkeitErgebnis THypo::CalcVorfaelligkeit(const TVorfaelligkeitParam& par)
{
    TVorfaelligkeitErgebnis out;
    if (m_events.IsEmpty())
        return out;
    // RestoreEvents brings back the events; this flag is a parameter and is put back by hand.
    const bool oldAbloesung = Abloesung;
    SaveEvents();
    SetTilgungsfrei(true);
    calcPlan(StdMonate, rundung());
    // The end day is taken before the cost events are added, because the last partial cost depends
    // on it.
    const std::int32_t E = m_rows.IsEmpty() ? 0 : m_rows.Last().Tag;
    AddEvent(9, 4, QStringLiteral("Zinswechsel"), 0, par.Datum, 11, 2);
    if (par.Verwaltung != 0) {
        const double K = par.Verwaltung;
        const double firstDate = m_events[0].Datum;
        int ey, em, ed;
        DecodeDay360(E, ey, em, ed);
        double finalAmount = 0;
        bool addFinal = false;
        if (par.Monatlich) {
            AddEvent(10, 0, QStringLiteral("Verwaltungskosten"), -K, firstDate, -1, 2);
            // Monthly costs get one more full amount if the plan does not end on day 30.
            addFinal = ed != 30;
            finalAmount = -K;
        } else {
            AddEvent(10, 4, QStringLiteral("Verwaltungskosten"), -K, firstDate, -1, 2);
            addFinal = !(em == 12 && ed == 30);
            // Yearly costs are charged by months in the last year: 120 a year and an end in
            // September give -120 * 9 / 12 = -90.
            finalAmount = -K * em / 12.0;
        }
        if (addFinal) {
            THypoRec fin;
            fin.Datum = Day360ToDate(E);
            fin.Tag = E;
            fin.Code = HypoCode::Verwaltung;
            fin.Text = QStringLiteral("Verwaltungskosten");
            fin.Betrag = finalAmount;
            fin.PlanName = KreditBez;
            AddEventRec(fin);
        }
    }
    m_rendite.ClearRecs();
    const QDate repay = dateFromDayNumber(par.Datum);
    for (int k = 0; k < 12; ++k) {
        TRenditePunkt p;
        p.Datum = toDayNumber(repay.addYears(k));
        p.Tag = DateToDay360(p.Datum);
        p.Rendite = par.Renditen[k] / 100.0;
        m_rendite.AddRec(p);
    }
    // Daily slope towards the next yield, so it needs the points complete. From 3 to 3.6 percent
    // the yield is 3.3 percent after 180 days. The last point stays flat.
    for (int k = 0; k < 12; ++k)
        m_rendite[k].Steigung = k < 11 ? (m_rendite[k + 1].Rendite - m_rendite[k].Rendite) / 360.0 : 0;
    calcVorfaelligkeitWerte(par.Risiko, par.Datum, out);
    // The handling fee raises only the payoff amount, not Entschaedigung.
    out.Abloese += par.Bearbeitung;
    Abloesung = oldAbloesung;
    RestoreEvents();
    return out;
}

bool THypo::CalcAnschlussVergleich(double& rate, double& repaymentRate, double penalty, double date)
{
    rate = repaymentRate = 0;
    if (m_events.IsEmpty())
        return false;
    // Works on copies, so this contract keeps its events and rows. c1 runs on unchanged in time,
    // c2 is paid off at the date with the penalty added.
    std::unique_ptr<THypo> c1 = Clone();
    const int fee = c1->FindEventByKind(HypoCode::Gebuehr);
    if (fee >= 0)
        c1->DeleteEvent(fee);
    c1->SetTilgungsfrei(true);
    c1->CalcPlan(StdMonate);
    std::int32_t d1 = 0;
    const double s1 = c1->tilgFreiZahlungen(d1);

    std::unique_ptr<THypo> c2 = c1->Clone();
    c2->AddEvent(6, 0, QStringLiteral("Vorfälligkeitsentschädigung"), penalty, date, -1, 2);
    c2->SetAbloesung(date);
    c2->CalcPlan(StdMonate);
    std::int32_t d2 = 0;
    const double s2 = c2->tilgFreiZahlungen(d2);
    // Nothing left to finance: no follow-up loan to compare.
    if (s2 == 0 || d2 == 0)
        return false;

    const int ri = c1->FindEventByKind(HypoCode::Nominalzins);
    int ii = c1->FindEventByKind(HypoCode::Rate);
    if (ii < 0)
        ii = c1->FindEventByKind(HypoCode::RateGutschrift);
    const double nominal = ri >= 0 ? c1->Event(ri).Zins : 0;
    const double repay = ii >= 0 ? c1->Event(ii).Betrag : 0;
    // Scales the old yearly burden to the new loan and halves it into interest and repayment. With
    // 200000, 100000 and 5 + 2 percent, g is 7, and 14 percent of 100000 equals 7 percent of
    // 200000. Only the sum matters, as the search shifts the split.
    const double g = c1->GetDarlehensbetrag() / s2 * (nominal + repay) / 2;

    THypo next(QStringLiteral("Anschlußdarlehen"));
    next.ZinsFestSchreibung = 0;
    // A new engine would follow the global setting, so the override is passed on to keep both
    // plans comparable.
    next.SetRundung(m_rundungOverride);
    const double start = Day360ToDate(d2);
    const double firstDue = Day360ToDate(d2 + 30);
    next.AddEvent(0, 0, {}, g, start, -1, 2);
    next.AddEvent(1, 0, {}, s2, start, -1, 2);
    next.AddEvent(4, 0, {}, g, firstDue, -1, 2);
    next.AddEvent(19, 0, {}, 0, firstDue, -1, 2);
    next.SetTilgungsfrei(false);
    next.CalcPlan(StdMonate);
    // Finds the rate at which the follow-up loan, with the same instalment, has the balance -s1 on
    // the day d1 taken from the old contract.
    return next.FindZinsByRestschuld(d1, repaymentRate, -s1, rate);
}

} // namespace px
