/*
 * Keeps a loan's list of dated events and answers questions about it, such as plan start, loan
 * amount and the interest rate on a day. AddEvent turns a kind number into a record through kKinds
 * and passes it to AddEventRec, which anchors the nominal rate and the first instalment to the
 * disbursements and then sorts. GetZinsFaktor relies on that order. The redemption methods add a
 * closing event, compute the plan, read the open balance and enter it as a special payment.
 */
#include "financing/engine/uHypo.h"

#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "base/NumberDate.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace px {

namespace {

// Ties an event kind to its row code, default text and flags. Several kinds share a code and
// differ in financed, such as 2 and 3 for Disagio.
struct KindInfo {
    int code;
    const char* text;
    bool periodic;
    bool computed;
    bool financed;
};

// Index = event kind; kind 5 does not exist.
constexpr KindInfo kKinds[] = {
    {HypoCode::Nominalzins, "Nominalzins", false, false, true},
    {HypoCode::Auszahlung, "Auszahlung", false, true, true},
    {HypoCode::Disagio, "Diasagio m.f.", false, false, true},
    {HypoCode::Disagio, "Disagio n.m.f", false, false, false},
    {HypoCode::Rate, "Rate", true, true, true},
    {0, nullptr, false, false, false},
    {HypoCode::Gebuehr, "Gebühr m.f.", false, false, true},
    {HypoCode::Gebuehr, "Gebühr n.m.f.", false, false, false},
    {HypoCode::Sonderzahlung, "Sonderz.", false, false, true},
    {HypoCode::Sonderzahlung, "reg. Sonderz.", true, false, true},
    {HypoCode::Verwaltung, "Verwaltungskst.", true, true, false},
    {HypoCode::Abschluss, "Abschluß", false, false, true},
    {HypoCode::Zinswechsel, "Zinswechsel", false, false, false},
    {HypoCode::Tilgungswechsel, "Tilgungswechsel", false, false, false},
    {HypoCode::GebuehrZuschlag, "Gebühr m.f.", false, false, true},
    {HypoCode::GebuehrZuschlag, "Gebühr n.m.f.", false, false, false},
    {HypoCode::Kreditgebuehr, "Kreditgeb. m.f.", false, false, true},
    {HypoCode::Kreditgebuehr, "Kreditgeb. n.m.f.", false, false, false},
    {HypoCode::Tilgungsanrechnung, "Tilg.anrechnung", true, true, true},
    {HypoCode::Verrechnung, "Verrechnung", true, true, true},
    {HypoCode::VerrechnungKumuliert, "Verrechnung", true, true, true},
    {HypoCode::Kontogebuehr, "Kto.geb m.f.", true, true, true},
    {HypoCode::Kontogebuehr, "Kto.geb n.m.f.", true, true, false},
};

// Returns the due day's place counted from 1 January in 30/360 days, as NextPeriodDay360 takes it.
// Four payments a year give 1, 45 or 90; due type 3 gives the date's own place, 75 for 15 March.
int duePosition(int dueType, int ppy, double date)
{
    switch (dueType) {
    case 0:
        return 1;
    case 1:
        return 15 * 12 / ppy;
    case 3: {
        const QDate d = dateFromDayNumber(date);
        return (d.month() - 1) * 30 + std::min(d.day(), 30);
    }
    default:
        return 30 * 12 / ppy;
    }
}

} // namespace

int ZahlungenProJahr(int rhythm)
{
    // The results all divide 360 evenly, which keeps the periods computed from them whole days. An
    // unknown rhythm counts as monthly.
    switch (rhythm) {
    case 1:
        return 6;
    case 2:
        return 4;
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return 12;
    }
}

bool CompareEvents(const THypoRec& a, const THypoRec& b)
{
    if (a.Tag != b.Tag)
        return a.Tag < b.Tag;
    return a.Code < b.Code;
}

double RoundBetrag(double value) { return FinanzSettings().GlobalRundung ? RoundTo2Dec(value) : value; }

double CalcErsteFaelligkeit(int dueType, int rhythm, double date)
{
    const int ppy = ZahlungenProJahr(rhythm);
    // Due type 3 steps by 30 days whatever the rhythm, so 15 March is due on 15 March itself.
    // Quarterly at the period's end, 15 February gives 30 March.
    const int period = dueType == 3 ? 30 : 360 / ppy;
    const int pos = duePosition(dueType, ppy, date);
    return Day360ToDate(NextPeriodDay360(DateToDay360(date), pos, period));
}

double GetPlanRowDate(int index, const TRecLst<THypoRec>& rows)
{
    const THypoRec* r = rows.GetRec(index);
    return r ? Day360ToDateEOM(r->Tag) : 0.0;
}

THypo::THypo(const QString& name)
{
    KreditBez = name.left(255);
}

std::unique_ptr<THypo> THypo::Clone() const
{
    auto c = std::make_unique<THypo>(KreditBez);
    static_cast<THypoParameter&>(*c) = *this;
    c->SetMode(Mode);
    // Set after SetMode, because SetMode(2) clears ImPlan.
    c->ImPlan = ImPlan;
    c->m_events = m_events;
    c->m_rendite = m_rendite;
    c->m_rundungOverride = m_rundungOverride;
    c->m_restartLimit = m_restartLimit;
    c->touch();
    return c;
}

void THypo::SetName(const QString& name)
{
    KreditBez = name.left(255);
    for (THypoRec& e : m_events)
        e.PlanName = KreditBez;
    touch();
}

void THypo::SetMode(int mode)
{
    Mode = static_cast<std::uint8_t>(mode);
    // TFPlan then leaves the engine out of the effective rate until ImPlan is set again.
    if (mode == 2)
        ImPlan = false;
}

bool THypo::AddEvent(int kind, int rhythm, const QString& text, double amount, double date, int count, int dueType)
{
    if (kind < 0 || kind > 22 || kind == 5)
        return false;
    const KindInfo& k = kKinds[kind];
    THypoRec r;
    r.Datum = date;
    r.Tag = DateToDay360(date);
    r.Code = k.code;
    r.Periodisch = k.periodic;
    r.Berechnet = k.computed;
    r.Finanziert = k.financed;
    r.Text = QString::fromUtf8(k.text);
    r.PlanName = KreditBez;
    r.Betrag = amount;
    r.Anzahl = -1;
    // A rate arrives in amount: kinds 0 and 12 move it to Zins, kind 13 keeps it in both fields,
    // and kinds 18 to 20 drop the amount.
    if (kind == 0 || kind == 12) {
        r.Zins = amount;
        r.Betrag = 0;
    } else if (kind == 13) {
        r.Zins = amount;
    } else if (kind >= 18 && kind <= 20) {
        r.Betrag = 0;
    }
    if (kind == 4 && count == 0)
        r.Code = HypoCode::RateGutschrift;
    if (kind == 9) {
        r.Anzahl = count;
        if (count <= 1)
            r.Text = QStringLiteral("Sonderz.");
    }
    if (!text.isEmpty())
        r.Text = text.left(255);
    if (r.Periodisch) {
        r.ZahlungenProJahr = ZahlungenProJahr(rhythm);
        r.Periode = 360 / r.ZahlungenProJahr;
        r.Faelligkeit = duePosition(dueType, r.ZahlungenProJahr, date);
        // Moves to the first due day on or after the date: a monthly instalment due at month end
        // and dated 10 May gets 30 May. A regular special payment keeps the day it was given.
        if (kind != 9)
            r.Tag = NextPeriodDay360(r.Tag, r.Faelligkeit, r.Periode);
    } else {
        const bool noPosition = kind == 6 || kind == 7 || (kind >= 14 && kind <= 17);
        r.Faelligkeit = noPosition ? 0 : dateFromDayNumber(date).day();
    }
    return AddEventRec(r);
}

bool THypo::AddEventRec(const THypoRec& rec)
{
    m_events.AddRec(rec);
    // Anchoring changes Tag, so the sort has to come after both anchors.
    anchorZinsEvent();
    anchorErsteRate();
    sortEvents();
    touch();
    return true;
}

// Every event added and every plan computed sorts the events, which are mostly in order already:
// then nothing moves, or the one event appended moves behind its equals, as the stable sort puts it.
void THypo::sortEvents()
{
    const auto first = m_events.begin(), last = m_events.end();
    const auto bis = std::is_sorted_until(first, last, CompareEvents);
    if (bis == last)
        return;
    // Everything before the last event is known to be in order here, which the binary search
    // needs. An empty list has already returned above.
    if (bis == last - 1) {
        std::rotate(std::upper_bound(first, last - 1, *(last - 1), CompareEvents), last - 1, last);
        return;
    }
    std::stable_sort(first, last, CompareEvents);
}

void THypo::anchorZinsEvent()
{
    const int i = FindEventByKind(HypoCode::Nominalzins);
    // Lets the nominal rate apply from the first disbursement on, also when an earlier one is
    // added later.
    if (i >= 0)
        m_events[i].Tag = GetPlanStart();
}

void THypo::anchorErsteRate()
{
    const int i = firstInstalment();
    const std::int32_t last = GetLetzteAuszahlung();
    if (i < 0 || last == 0 || m_events[i].Tag > last)
        return;
    THypoRec& r = m_events[i];
    // Searching from last + 1 puts the instalment strictly after the last disbursement: with one
    // on 30 May, a month-end instalment moves to 30 June.
    r.Tag = NextPeriodDay360(last + 1, r.Faelligkeit, r.Periode);
    r.Datum = Day360ToDate(r.Tag);
}

int THypo::firstInstalment() const
{
    for (int i = 0; i < m_events.Count(); ++i)
        if (m_events[i].Code == HypoCode::Rate || m_events[i].Code == HypoCode::RateGutschrift)
            return i;
    return -1;
}

void THypo::ClearEvents()
{
    m_events.ClearRecs();
    touch();
}

void THypo::DeleteEvent(int index)
{
    m_events.DeleteRec(index);
    touch();
}

THypoRec& THypo::EventRef(int index)
{
    // touch() runs before the caller writes, and no sorting or anchoring follows here. Take a new
    // reference for each edit instead of holding one across a calculation or a change to the list.
    touch();
    return m_events[index];
}

// Takes a HypoCode, not the kind number that AddEvent takes.
int THypo::FindEventByKind(int code) const { return firstCode(code); }

int THypo::firstCode(int code) const
{
    for (int i = 0; i < m_events.Count(); ++i)
        if (m_events[i].Code == code)
            return i;
    return -1;
}

std::int32_t THypo::GetPlanStart() const
{
    bool found = false;
    std::int32_t start = 0;
    for (const THypoRec& e : m_events) {
        if (e.Code == HypoCode::Auszahlung && (!found || e.Tag < start)) {
            start = e.Tag;
            found = true;
        }
    }
    if (found)
        return start;
    // Without a disbursement the first event in the list gives the start, and an empty list gives
    // 0.
    return m_events.IsEmpty() ? 0 : m_events[0].Tag;
}

std::int32_t THypo::GetLetzteAuszahlung() const
{
    std::int32_t last = 0;
    for (const THypoRec& e : m_events)
        if (e.Code == HypoCode::Auszahlung && e.Tag > last)
            last = e.Tag;
    return last;
}

// Financed Disagio and Kreditgebuehr raise the loan: 100000 paid out with 5000 Disagio financed
// give 105000, but 100000 in mode 3.
double THypo::GetDarlehensbetrag() const
{
    double sum = 0;
    for (const THypoRec& e : m_events) {
        if (e.Code == HypoCode::Auszahlung)
            sum += e.Betrag;
        else if (Mode != 3 && e.Finanziert && (e.Code == HypoCode::Disagio || e.Code == HypoCode::Kreditgebuehr))
            sum += e.Betrag;
    }
    return sum;
}

// Unlike GetDarlehensbetrag, this ignores Mode and leaves Kreditgebuehr out.
double THypo::GetDarlehenMitDisagio() const
{
    double sum = 0;
    for (const THypoRec& e : m_events)
        if (e.Code == HypoCode::Auszahlung || (e.Code == HypoCode::Disagio && e.Finanziert))
            sum += e.Betrag;
    return sum;
}

double THypo::GetAuszahlungsSumme() const
{
    double sum = 0;
    for (const THypoRec& e : m_events)
        if (e.Code == HypoCode::Auszahlung)
            sum += e.Betrag;
    return sum;
}

double THypo::GetZinsFaktor(std::int32_t day) const
{
    // Goes backwards through the sorted events, so the latest rate in force on that day wins. 4.5
    // percent a year becomes 0.000125 per day of a 360-day year; before the first rate the result
    // is 0.
    for (int i = m_events.Count() - 1; i >= 0; --i) {
        const THypoRec& e = m_events[i];
        if ((e.Code == HypoCode::Nominalzins || e.Code == HypoCode::Zinswechsel) && e.Tag <= day)
            return e.Zins / 36000.0;
    }
    return 0;
}

QString THypo::GetZinsText(std::int32_t day) const
{
    return germanLocale().toString(GetZinsFaktor(day) * 36000.0, 'f', 4);
}

bool THypo::rundung() const { return m_rundungOverride.value_or(FinanzSettings().GlobalRundung); }

double THypo::RoundBetrag(double value) const { return rundung() ? RoundTo2Dec(value) : value; }

double THypo::rd(double v, bool round) const
{
    if (!round)
        return v;
    // Sums of cent amounts are cent amounts already: r / 100 is then exactly what the decimal
    // rounding returns (the nearest double to the cents), without its text round trip.
    const double c = v * 100.0;
    const double r = std::nearbyint(c);
    // 0.1 + 0.2 comes to a hair over 30 cents and returns 0.3, while 2.345 is half a cent off and
    // goes to RoundTo2Dec. Below 1e15 a double still holds whole cents exactly.
    if (std::abs(c - r) < 1e-7 && std::abs(r) < 1e15)
        return r / 100.0;
    return RoundTo2Dec(v);
}

void THypo::SetTilgungsfrei(bool on)
{
    DeleteAbloesung();
    Abloesung = on;
    if (on && ZinsFestSchreibung > 0) {
        // ZinsFestSchreibung is added as 30/360 days, so 3600 means ten years.
        const std::int32_t day = GetPlanStart() + ZinsFestSchreibung;
        const double date = Day360ToDate(day);
        RemoveAbschluss();
        AddEvent(11, 4, QStringLiteral("Ablösebetrag"), 0, date, -1, 2);
        // The closing event goes in before the calculation and the redemption after it; otherwise
        // the balance read here would already include the payment it has to size.
        calcPlan(StdMonate, rundung());
        const double rest = restschuld(day, true);
        AddEvent(8, 0, QStringLiteral("Ablösebetrag"), -rest, date, -1, 2);
    }
    touch();
}

void THypo::SetAbloesung(double date)
{
    if (ZinsFestSchreibung <= 0 || !Abloesung)
        return;
    DeleteAbloesung();
    AddEvent(11, 4, QStringLiteral("Ablösebetrag"), 0, date, -1, 2);
    calcPlan(StdMonate, rundung());
    const double rest = restschuld(DateToDay360(date), true);
    AddEvent(8, 0, QStringLiteral("Ablösebetrag"), -rest, date, -1, 2);
}

void THypo::DeleteAbloesung()
{
    RemoveAbschluss();
    for (int i = 0; i < m_events.Count(); ++i) {
        // The label is what tells the redemption from other special payments, so it has to match
        // the text used when adding it.
        if (m_events[i].Code == HypoCode::Sonderzahlung && m_events[i].Text == QStringLiteral("Ablösebetrag")) {
            DeleteEvent(i);
            break;
        }
    }
}

void THypo::DeleteVorfaelligkeit()
{
    RemoveAbschluss();
    for (int i = 0; i < m_events.Count(); ++i) {
        if (m_events[i].Code == HypoCode::Gebuehr && m_events[i].Text == QStringLiteral("Vorfälligkeitsentschädigung")) {
            DeleteEvent(i);
            break;
        }
    }
}

std::int32_t THypo::RemoveAbschluss()
{
    const int i = firstCode(HypoCode::Abschluss);
    if (i < 0)
        return -1;
    const std::int32_t day = m_events[i].Tag;
    DeleteEvent(i);
    return day;
}

std::int32_t THypo::SetAbschluss(std::int32_t day)
{
    // The returned day can be passed back in later to restore the closing event; -1 stands for
    // none and then adds nothing.
    const std::int32_t removed = RemoveAbschluss();
    if (day >= 0)
        AddEvent(11, 4, {}, 0, Day360ToDate(day), -1, 2);
    return removed;
}

void THypo::SaveEvents()
{
    // Holds one level: a second save replaces the first. Bereitstellungszins is kept alongside
    // because it is not part of the event list.
    m_backup = std::make_unique<TRecLst<THypoRec>>(m_events);
    m_backupBereitZins = Bereitstellungszins;
}

void THypo::RestoreEvents()
{
    if (!m_backup)
        return;
    // The restore uses up the backup, so a second one without a new save changes nothing.
    m_events = std::move(*m_backup);
    m_backup.reset();
    Bereitstellungszins = m_backupBereitZins;
    touch();
}

} // namespace px
