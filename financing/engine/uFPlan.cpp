/*
 * Puts the rows of several loan engines on one time line and derives sums, key figures, the
 * present value and the effective rate from it. MergeRows has the engines compute their plans and
 * sorts the rows by day; SummarizePeriod and GetHypoSummen read that list as it stands, so it has
 * to be current before they are called directly. For present value and effective rate,
 * prepareBarwert merges again and leaves the bare payments and the closing balance in m_pvRows and
 * m_target for calcBarwertStart.
 */
#include "financing/engine/uFPlan.h"

#include "financing/engine/RootSearch.h"
#include "financing/engine/uDay360.h"
#include "base/NumberDate.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

bool isFee(int c)
{
    return c == HypoCode::Disagio || c == HypoCode::Gebuehr || c == HypoCode::GebuehrZuschlag
        || c == HypoCode::Kreditgebuehr || c == HypoCode::Kontogebuehr;
}

// Codes whose payment, interest and balance change enter the sums. A rate change counts in the
// period sums but not in the sums per engine.
bool isMovement(int c, bool withRateChange)
{
    switch (c) {
    case HypoCode::RateGutschrift:
    case HypoCode::Rate:
    case HypoCode::Bereitstellung:
    case HypoCode::Sonderzahlung:
    case HypoCode::Abschluss:
    case HypoCode::Verrechnung:
    case HypoCode::VerrechnungKumuliert:
        return true;
    case HypoCode::Zinswechsel:
        return withRateChange;
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<TFPlan> TFPlan::Clone() const
{
    // The engines are cloned as well, not shared with the copy, whose merged rows stay empty until
    // its own MergeRows runs.
    auto c = std::make_unique<TFPlan>();
    c->Name = Name;
    for (const auto& h : m_hypos)
        c->AddHypo(std::shared_ptr<THypo>(h->Clone()));
    return c;
}

int TFPlan::AddHypo(std::shared_ptr<THypo> hypo)
{
    m_hypos.push_back(std::move(hypo));
    return HypoCount() - 1;
}

int TFPlan::IndexOf(const THypo* hypo) const
{
    for (int i = 0; i < HypoCount(); ++i)
        if (m_hypos[static_cast<std::size_t>(i)].get() == hypo)
            return i;
    return -1;
}

bool TFPlan::RemoveHypo(const THypo* hypo)
{
    const int i = IndexOf(hypo);
    if (i < 0)
        return false;
    // Engines behind it move down one place, while merged rows keep their old HypoIndex until the
    // next MergeRows.
    m_hypos.erase(m_hypos.begin() + i);
    return true;
}

void TFPlan::MergeRows()
{
    m_merged.clear();
    for (int i = 0; i < HypoCount(); ++i) {
        THypo& h = *m_hypos[static_cast<std::size_t>(i)];
        // For the effective rate, a mode 2 engine takes part only with ImPlan set. The flag holds
        // for one merge and is cleared at the end.
        if (m_effSelection && h.Mode == 2 && !h.ImPlan)
            continue;
        h.CalcPlan(THypo::StdMonate);
        const auto& R = h.Rows();
        // Row 0 is left out, and rows behind the first Abschluss are dropped while the Abschluss
        // row itself is kept.
        for (int k = 1; k < R.Count(); ++k) {
            m_merged.push_back({R[k], i});
            if (R[k].Code == HypoCode::Abschluss)
                break;
        }
    }
    // Day, code, then the engine's place in the plan: equal inputs give equal plans.
    std::stable_sort(m_merged.begin(), m_merged.end(), [](const TFPlanZeile& a, const TFPlanZeile& b) {
        if (a.Row.Tag != b.Row.Tag)
            return a.Row.Tag < b.Row.Tag;
        if (a.Row.Code != b.Row.Code)
            return a.Row.Code < b.Row.Code;
        return a.HypoIndex < b.HypoIndex;
    });
    m_effSelection = false;
}

void TFPlan::BuildPeriodRows(int months)
{
    m_effSelection = false;
    MergeRows();
    m_periods.clear();
    if (m_merged.empty() || months <= 0)
        return;
    int y, m, d;
    DecodeDay360(m_merged.front().Row.Tag, y, m, d);
    // Starting on the first of a month lets the periods join without gaps: a first row on 15 March
    // with 12 months gives 1 March to 30 February, and the next period begins on 1 March. With
    // KalenderJahre the first one begins on 1 January.
    std::int32_t start = EncodeDay360(y, KalenderJahre ? 1 : m, 1);
    const std::int32_t last = m_merged.back().Row.Tag;
    for (; start <= last; start += months * 30)
        m_periods.push_back(SummarizePeriod(start, months));
}

TFPlanSumme TFPlan::SummarizePeriod(std::int32_t start, int months)
{
    TFPlanSumme s;
    int y, m, d;
    DecodeDay360(start, y, m, d);
    // A month above 12 needs no carry, since the day number is linear: month 14 is February of the
    // next year.
    s.PeriodenEnde = EncodeDay360(y, m + months - 1, 30);
    for (const TFPlanZeile& z : m_merged) {
        const THypoRec& r = z.Row;
        if (r.Tag < start)
            continue;
        // The rows are sorted by day, so nothing behind this one can belong to the period.
        if (r.Tag > s.PeriodenEnde)
            break;
        if (r.Code == HypoCode::Auszahlung) {
            s.Auszahlungen += r.Zahlung;
        } else if (isFee(r.Code)) {
            // Fees are summed by size whatever their sign; those of 0 or above count as payments
            // as well.
            s.Gebuehren += std::abs(r.Zahlung);
            if (r.Code != HypoCode::Disagio)
                s.GebuehrenOhneDisagio += std::abs(r.Zahlung);
            if (r.Zahlung >= 0)
                s.Zahlungen += r.Zahlung;
        } else if (isMovement(r.Code, true)) {
            s.Zahlungen += r.Zahlung;
            s.Zinsen += r.Zinsen;
            s.Aenderung += r.Aenderung;
        }
    }
    for (const auto& h : m_hypos)
        s.Restschuld += h->GetRestschuld(s.PeriodenEnde);
    return s;
}

int TFPlan::FindPeriodRow(std::int32_t day) const
{
    for (std::size_t i = 0; i < m_periods.size(); ++i)
        if (m_periods[i].PeriodenEnde == day)
            return static_cast<int>(i);
    return -1;
}

std::vector<THypoSumme> TFPlan::GetHypoSummen(std::int32_t day, int months)
{
    std::int32_t from, to;
    // Both ends are included, hence the 1 taken off: 12 months from 1 January end on 30 December,
    // and -12 months ending on 30 December begin on 1 January.
    if (months >= 0) {
        from = day;
        to = day + months * 30 - 1;
    } else {
        from = day - (-months * 30 - 1);
        to = day;
    }
    std::vector<THypoSumme> out;
    for (int i = 0; i < HypoCount(); ++i) {
        THypo& h = *m_hypos[static_cast<std::size_t>(i)];
        THypoSumme s;
        s.Index = i;
        s.Name = h.KreditBez;
        s.EndTag = to;
        const bool savings = h.Mode == 2 || h.Mode == 4;
        for (const TFPlanZeile& z : m_merged) {
            if (z.HypoIndex != i || z.Row.Tag < from || z.Row.Tag > to)
                continue;
            const THypoRec& r = z.Row;
            if (r.Code == HypoCode::Auszahlung) {
                s.Auszahlungen += r.Zahlung;
            } else if (isFee(r.Code)) {
                s.Gebuehren += std::abs(r.Zahlung);
                if (r.Zahlung >= 0)
                    s.Zahlungen += r.Zahlung;
            } else if (isMovement(r.Code, false)) {
                s.Zahlungen += r.Zahlung;
                s.Zinsen += r.Zinsen;
                s.Aenderung += r.Aenderung;
                if (r.Code == HypoCode::Sonderzahlung && !savings)
                    s.Sonderzahlungen += r.Zahlung;
            }
        }
        s.Restschuld = h.GetRestschuld(to);
        out.push_back(s);
    }
    return out;
}

TFPlanKennzahlen TFPlan::GetKennzahlen(int firstLen, int lastLen)
{
    TFPlanKennzahlen k;
    // The length of 60 months does not affect the totals, as the periods join and cover the first
    // to the last row.
    BuildPeriodRows(60);
    if (m_merged.empty()) {
        k.ErstesDatum = QStringLiteral("0.0.0").left(firstLen);
        k.LetztesDatum = QStringLiteral("0.0.0").left(lastLen);
        return k;
    }
    for (const TFPlanSumme& s : m_periods) {
        k.Auszahlungen += s.Auszahlungen;
        k.Zahlungen += s.Zahlungen;
        k.Aenderung += s.Aenderung;
        k.Zinsen += s.Zinsen;
        k.Gebuehren += s.Gebuehren;
    }
    const std::int32_t first = m_merged.front().Row.Tag;
    const std::int32_t last = m_merged.back().Row.Tag;
    k.LaufzeitMonate = (last - first) / 30.0;
    k.ErstesDatum = formatDate(Day360ToDateEOM(first)).left(firstLen);
    k.LetztesDatum = formatDate(Day360ToDateEOM(last)).left(lastLen);
    return k;
}

bool TFPlan::prepareBarwert()
{
    m_target = 0;
    MergeRows();
    m_pvRows.ClearRecs();
    if (m_merged.empty())
        return false;
    for (const TFPlanZeile& z : m_merged) {
        if (z.Row.Zahlung == 0)
            continue;
        THypoRec r = z.Row;
        // Balance and interest fields are cleared so that BarwertStart gets bare payments.
        r.Saldo = r.ZinsBasis = r.Aenderung = r.Zinsen = r.ZinsAufgelaufen = 0;
        m_pvRows.AddRec(r);
    }
    if (m_pvRows.IsEmpty())
        return false;
    // A copy of the first payment row goes in front as the head; the payment itself still follows
    // at index 1.
    THypoRec head = m_pvRows[0];
    head.Text = QStringLiteral("Barwert");
    m_pvRows.InsertRec(0, head);
    // The balance still open at the end of the eleventh month after the last row's month, read
    // from the engines that MergeRows has just computed.
    m_target = SummarizePeriod(m_merged.back().Row.Tag, 12).Restschuld;
    return true;
}

std::optional<double> TFPlan::calcBarwertStart(double rate)
{
    return BarwertStart(m_pvRows, rate, m_target, 1e12, 0.0001, &m_steps);
}

std::optional<double> TFPlan::CalcBarwert(double rate)
{
    m_effSelection = false;
    if (!prepareBarwert())
        return std::nullopt;
    const std::optional<double> s = calcBarwertStart(rate);
    if (!s)
        return std::nullopt;
    return -*s;
}

std::optional<double> TFPlan::CalcEffZins()
{
    m_effSelection = true;
    if (!prepareBarwert())
        return std::nullopt;
    const auto positive = [](double v) { return v >= 0; };
    std::optional<double> s0 = calcBarwertStart(0);
    if (!s0)
        return std::nullopt;
    double rate = 0;
    std::optional<double> s = s0;
    // Walks up in half points until the value changes sign against the one at rate 0; a failed
    // evaluation or a rate of 50 also ends the walk.
    while (s && positive(*s) == positive(*s0) && rate < 50) {
        rate += 0.5;
        s = calcBarwertStart(rate);
    }
    if (!s || positive(*s) == positive(*s0))
        return std::nullopt;
    // The bracket reaches 0.01 below the last step: a sign change between 4.5 and 5 is searched
    // from 4.49 to 5. The upper end already has the sign after the change, so a non-negative value
    // there means that the function rises.
    return FindRoot({.lo = rate - 0.51, .hi = rate, .first = rate, .tolerance = 0.001, .rising = positive(*s)},
                    [&](double x) { return calcBarwertStart(x); })
        .root;
}

} // namespace px
