/*
 * Turns the settings of mortgage, insurance-backed and building-savings blocks into dated events
 * on THypo engines, and creates and copies such blocks. Each FillHypo clears the engines' events
 * and rebuilds them from the fields, so it can be repeated after an edit. Computing is left to the
 * caller, except for the insurance's yield and the savings phase, whose results later steps need.
 * Blocks with several engines also list them in a TFPlan that shares ownership, so a copy must
 * replace both the engines and the plan's entries. Dates are day numbers held as doubles, while
 * periods are counted in 30/360 days. The household and property records at the end only get
 * starting values and a sum of own funds.
 */
#include "financing/engine/uKreditObjects.h"

#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "base/NumberDate.h"

#include <QDate>
#include <cmath>

namespace px {

namespace {

double today() { return todayDayNumber(); }

// Goes through the 30/360 day number and back, so 30 days are one month and 3600 days are ten
// years whatever the real month lengths.
double plusDays360(double date, std::int32_t days) { return Day360ToDate(DateToDay360(date) + days); }

// Partial payouts of a loan: base / 100 * percentage each, with the optional surcharge fee.
void addTeilAuszahlungen(THypo& h, const std::vector<TDatumWert>& teile, double vertragDate, double base,
                         double zuschlag)
{
    // Without rows the whole payout comes at the contract date: the nominal amount less what is
    // financed or deducted, as the forms show it; a financed disagio is its own event.
    if (teile.empty()) {
        h.AddEvent(1, 0, {}, base, vertragDate, -1, 2);
        return;
    }
    // If the first payout falls on another 30/360 day than the contract, an event with amount 0
    // still marks the contract date.
    if (DateToDay360(teile.front().Datum) != DateToDay360(vertragDate))
        h.AddEvent(1, 0, QStringLiteral("Vertragsabschluss"), 0, vertragDate, -1, 2);
    for (const TDatumWert& t : teile) {
        // Wert is a percentage of the base: with a base of 200000, rows of 60 and 40 pay out
        // 120000 and 80000. A zuschlag of 2 adds fees of 2400 and 1600 on the same dates.
        const double payout = base / 100.0 * t.Wert;
        h.AddEvent(1, 0, t.Kommentar, payout, t.Datum, -1, 2);
        if (zuschlag > 0)
            h.AddEvent(14, 0, QStringLiteral("Zuschlag"), zuschlag * payout / 100.0, t.Datum, -1, 2);
    }
}

// Charges a higher rate while the loan is only partly paid out: 4 % with a surcharge of 0.25 runs
// at 4.25 % from the first row's date and returns to 4 % at the last row's. The first and last
// rows are taken as the earliest and latest payouts, and nothing here sorts them. A single row has
// no such span and adds nothing.
void addSurchargeRates(THypo& h, const std::vector<TDatumWert>& teile, double vertragDate, double rate,
                       double surcharge)
{
    if (teile.size() <= 1 || surcharge == 0)
        return;
    if (DateToDay360(teile.front().Datum) != DateToDay360(vertragDate)) {
        h.AddEvent(12, 0, QStringLiteral("Nominalzins+Zuschlag"), rate + surcharge, teile.front().Datum, -1, 2);
    } else {
        // The first payout falls on the contract date, so the rate event already there is raised
        // instead of adding a second one for the same day. The caller must therefore add the
        // nominal rate before calling this; without that event the raise is skipped.
        const int i = h.FindEventByKind(HypoCode::Nominalzins);
        if (i >= 0)
            h.EventRef(i).Zins = rate + surcharge;
    }
    h.AddEvent(12, 0, QStringLiteral("Nominalzins"), rate, teile.back().Datum, -1, 2);
}

// The plan of a copy: the same engines in the same order, each replaced by its clone.
void rebuildPlan(const TFPlan& from, TFPlan& to, const std::vector<std::pair<const THypo*, std::shared_ptr<THypo>>>& clones)
{
    // The member-wise copy left the original's engines in this plan; starting from an empty one
    // drops them. Engines are matched by address, and one without a pair in clones is left out of
    // the new plan.
    to = TFPlan();
    to.Name = from.Name;
    for (int i = 0; i < from.HypoCount(); ++i)
        for (const auto& [old, copy] : clones)
            if (from.Hypo(i).get() == old)
                to.AddHypo(copy);
}

// The handle must not be empty, as it is dereferenced.
std::shared_ptr<THypo> cloneHypo(const std::shared_ptr<THypo>& h) { return std::shared_ptr<THypo>(h->Clone()); }

} // namespace

// Index 0 and unknown values fall back to monthly. The result is thus never 0, which matters
// because the premium schedule divides by it and uses it as its loop step.
int LVBeitragsPeriode(int rhythmus)
{
    switch (rhythmus) {
    case 1:
        return 60;
    case 2:
        return 90;
    case 3:
        return 180;
    case 4:
        return 360;
    default:
        return 30;
    }
}

// ---------------------------------------------------------------- mortgage and its kin

std::unique_ptr<TKreditBase> TKreditHypoObject::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it. Right after this
    // line the copy still shares its engine with the original; the next step gives it its own.
    std::unique_ptr<TKreditHypoObject> c(new TKreditHypoObject(*this));
    c->Hypo = cloneHypo(Hypo);
    return c;
}

std::unique_ptr<TKreditBase> TKreditTilgObject::Clone() const
{
    std::unique_ptr<TKreditTilgObject> c(new TKreditTilgObject(*this));
    c->Hypo = cloneHypo(Hypo);
    return c;
}

std::unique_ptr<TKreditBase> TKreditTilgFreiObject::Clone() const
{
    std::unique_ptr<TKreditTilgFreiObject> c(new TKreditTilgFreiObject(*this));
    c->Hypo = cloneHypo(Hypo);
    return c;
}

std::unique_ptr<TKreditBase> TKreditLebenObject::Clone() const
{
    std::unique_ptr<TKreditLebenObject> c(new TKreditLebenObject(*this));
    c->Hypo = cloneHypo(Hypo);
    c->BeitragHypo = cloneHypo(BeitragHypo);
    // Both engines have to be cloned before this, since the pairs map each old address to its
    // clone.
    rebuildPlan(Plan, c->Plan, {{Hypo.get(), c->Hypo}, {BeitragHypo.get(), c->BeitragHypo}});
    return c;
}

std::unique_ptr<TKreditBase> TKreditBauObject::Clone() const
{
    std::unique_ptr<TKreditBauObject> c(new TKreditBauObject(*this));
    c->SparHypo = cloneHypo(SparHypo);
    c->KreditHypo = cloneHypo(KreditHypo);
    // Clone returns the base type, but this override builds a TKreditTilgFreiObject, so the
    // static_cast holds. release() passes ownership to the copy's shared pointer, which lets go of
    // the original's pre-loan.
    c->Vorausdarlehen.reset(static_cast<TKreditTilgFreiObject*>(Vorausdarlehen->Clone().release()));
    // The pre-loan may be absent from the plan; its pair then simply matches nothing.
    rebuildPlan(Plan, c->Plan,
                {{SparHypo.get(), c->SparHypo}, {KreditHypo.get(), c->KreditHypo},
                 {Vorausdarlehen->Hypo.get(), c->Vorausdarlehen->Hypo}});
    return c;
}

TKreditHypoObject::TKreditHypoObject(const QString& name, bool variabel)
    : TKreditHypoObject(name, variabel, variabel ? KreditLadeCode::HypoVariabel : KreditLadeCode::HypoFest, 0)
{
}

TKreditHypoObject::TKreditHypoObject(const QString& name, bool variabel, int art, int mode)
{
    // Art has to be set before Clear(), which derives Abloesung from it.
    Art = static_cast<std::uint8_t>(art);
    Variabel = variabel;
    Name = name.left(50);
    Bezeichnung = name.left(50);
    Hypo = std::make_shared<THypo>(Bezeichnung);
    Hypo->SetMode(mode);
    Hypo->RateRestschuld = FinanzSettings().GlobalRateRestschuld;
    Clear();
}

// Resets dates, schedules and flags but not amounts or row lists, so calling it on a block in use
// does not empty it.
void TKreditHypoObject::Clear()
{
    const double t = today();
    VertragAbDate = ErsteRateDate = VerrechnungsDate = TilgVerrechDate = t;
    VMNRatenTermin = VMNTermin = TMNTermin = 2;
    RatenTermin = Termin = TilgTermin = 0;
    TilgSofort = true;
    ZinsNachFest = FinanzSettings().GlobalZinsNachFest;
    RateRestschuld = FinanzSettings().GlobalRateRestschuld;
    Abloesung = Art == KreditLadeCode::TilgFrei;
    AbloeseDBIndex = AbloeseTyp = -1;
    LfdGebBeginn = LfdGebBeginn2 = t;
}

TKreditTilgObject::TKreditTilgObject(const QString& name, bool variabel)
    : TKreditHypoObject(name, variabel, KreditLadeCode::Tilgung, 6)
{
}

TKreditTilgFreiObject::TKreditTilgFreiObject(const QString& name)
    : TKreditHypoObject(name, true, KreditLadeCode::TilgFrei, 7)
{
    Hypo->SetTilgungsfrei(true);
    Abloesung = true;
}

void TKreditHypoObject::FillHypo()
{
    THypo& h = *Hypo;
    h.ClearEvents();
    h.SetName(Bezeichnung);
    h.ZinsFestSchreibung = Zinsfestschriebung;
    h.Bereitstellungszins = BereitstellungsZinsen;
    // Months become 30/360 days: 3 free months give 90.
    h.BereitStellungsFrei = BZinsfreieMonate * 30;
    h.HoeheErsteRate = HoeheErsteRate;
    h.ZinsKumuliert = ZinsKumulu;
    h.BereitZinsAt = BereitZinsAt;
    h.UseUsance = Usance;
    h.RateRestschuld = RateRestschuld;

    h.AddEvent(0, 0, {}, NominalZins, VertragAbDate, -1, 2);

    // Whatever is financed or deducted lowers the payout: 100000 nominal with a financed disagio
    // of 5000 pays out 95000, and the 5000 enters through its own event further down.
    double base = NominalBetrag;
    if (MitFinanziert)
        base -= DisagioBetrag;
    if (KreditGebAbschlag)
        base -= KreditGebuehrDEM;
    if (CAPGebAbschlag)
        base -= CAPGebuehrDEM;
    // The one-off fees reduce the payout only for this kind of loan. For the others their
    // surcharge flags merely affect which event kind is booked.
    if (Art == KreditLadeCode::TilgFrei) {
        if (EinGebZuschlag)
            base -= EinGeb;
        if (EinGebZuschlag2)
            base -= EinGeb2;
    }
    addTeilAuszahlungen(h, TeilAuszahlungen, VertragAbDate, base, TeilZuschlag);
    // Has to follow the event carrying the nominal rate, which it may raise.
    addSurchargeRates(h, TeilAuszahlungen, VertragAbDate, NominalZins, TeilZinsZuschlag);

    // Also governs the repayment changes below: without an initial repayment there is no
    // instalment for them to alter.
    const bool instalments = Art != KreditLadeCode::TilgFrei && AnfangstilgungProz > 0;
    if (instalments)
        h.AddEvent(4, RatenTermin, {}, AnfangstilgungProz, ErsteRateDate, TilgSofort ? -1 : 0, VMNRatenTermin);

    // The other kinds ignore ZinsEndfaellig and keep event kind 19.
    const bool endfaellig = ZinsEndfaellig && (Art == KreditLadeCode::Tilgung || Art == KreditLadeCode::TilgFrei);
    h.AddEvent(endfaellig ? 20 : 19, Termin, {}, 0, VerrechnungsDate, -1, VMNTermin);
    // Counterpart of the 0 passed to the instalment above: when repayments are not credited at
    // once, this event carries their own settlement schedule.
    if (!TilgSofort)
        h.AddEvent(18, TilgTermin, {}, 0, TilgVerrechDate, -1, TMNTermin);

    for (const TDatumWert& z : Zinswechsel)
        h.AddEvent(12, 0, z.Kommentar, z.Wert, z.Datum, -1, 2);
    if (instalments)
        for (const TDatumWert& t : Tilgungswechsel)
            h.AddEvent(13, 0, t.Kommentar, t.Wert, t.Datum, -1, 2);
    for (const TSonderzahlung& s : Sonderzahlungen)
        h.AddEvent(9, s.Rhythmus, s.Kommentar, s.Betrag, s.Datum, s.Anzahl, 2);

    const double d = VertragAbDate;
    if (DisagioBetrag > 0)
        h.AddEvent(MitFinanziert ? 2 : 3, 0, {}, DisagioBetrag, d, -1, 2);
    if (KreditGebuehrDEM > 0)
        h.AddEvent(KreditgebMitFinanz ? 16 : 17, 0, {}, KreditGebuehrDEM, d, -1, 2);
    // The surcharge flag counts only for a financed fee: financed with surcharge gives kind 16,
    // financed without gives 14, and an unfinanced fee is 15 either way.
    const auto sonderGeb = [&](double amount, bool financed, bool surcharge) {
        if (amount > 0)
            h.AddEvent(financed ? (surcharge ? 16 : 14) : 15, 0, QStringLiteral("Sondergeb."), amount, d, -1, 2);
    };
    sonderGeb(EinGeb, EinGebMitFinaz, EinGebZuschlag);
    sonderGeb(EinGeb2, EinGebMitFinaz2, EinGebZuschlag2);
    if ((Variabel || Art == KreditLadeCode::TilgFrei) && CAPGebuehrDEM > 0)
        h.AddEvent(CAPgebMitFinanz ? 16 : 17, 0,
                   CAPgebMitFinanz ? QStringLiteral("CAP-Prämie m.f.") : QStringLiteral("CAP-Prämie n.m.f"),
                   CAPGebuehrDEM, d, -1, 2);
    if (KontoFuehrungsgebuehr > 0)
        h.AddEvent(KontenGebMitFinanz ? 21 : 22, 4, {}, KontoFuehrungsgebuehr, d, -1, 2);
    if (Wertermittlung > 0)
        h.AddEvent(15, 0, QStringLiteral("Werterm.-Geb."), Wertermittlung, d, -1, 2);
    if (Restschuldversicherung > 0)
        h.AddEvent(15, 0, QStringLiteral("Restschuldvers."), Restschuldversicherung, d, -1, 2);
    if (SonstigeGebuehren > 0)
        h.AddEvent(15, 0, QStringLiteral("Sonstige Geb."), SonstigeGebuehren, d, -1, 2);
    const auto lfdGeb = [&](double amount, bool financed, int interval, double start) {
        if (amount > 0)
            h.AddEvent(financed ? 21 : 22, interval,
                       financed ? QStringLiteral("reg. Geb. m.f.") : QStringLiteral("reg. Geb. n.m.f."), amount, start,
                       -1, 3);
    };
    lfdGeb(LfdGeb, LfdGebMitFinaz, LfdGebIntervall, LfdGebBeginn);
    lfdGeb(LfdGeb2, LfdGebMitFinaz2, LfdGebIntervall2, LfdGebBeginn2);

    // A variable-rate mortgage's days are its term, not a fixed-rate period.
    const bool festZins = Art != KreditLadeCode::HypoVariabel;
    // The period is in 30/360 days, so 3600 puts the switch to ZinsNachFest ten years after the
    // contract date. A loan marked Abloesung gets no follow-up rate.
    if (festZins && Zinsfestschriebung > 0 && !Abloesung)
        h.AddEvent(12, 0, QStringLiteral("Ende der Zinsbindung"), ZinsNachFest, plusDays360(d, Zinsfestschriebung), -1, 2);
    if (Abloesung)
        h.SetTilgungsfrei(true);
    // The early-repayment fee needs a fixed-rate period, a date and an amount. The fee event and
    // the engine's redemption date are set together, so both carry the same day.
    if (festZins && Zinsfestschriebung > 0 && VorfaelligDate > 0 && VorfaelligGeb > 0) {
        h.AddEvent(6, 0, QStringLiteral("Vorfälligkeitsentschädigung"), VorfaelligGeb, VorfaelligDate, -1, 2);
        h.SetAbloesung(VorfaelligDate);
    }
}

// ---------------------------------------------------------------- insurance-backed loan

TKreditLebenObject::TKreditLebenObject(const QString& name)
{
    Art = KreditLadeCode::Leben;
    Name = name.left(50);
    Bezeichnung = name.left(50);
    BeitragHypo = std::make_shared<THypo>(Bezeichnung + QStringLiteral("- Beiträge"));
    BeitragHypo->SetMode(4);
    BeitragHypo->RateRestschuld = FinanzSettings().GlobalRateRestschuld;
    Hypo = std::make_shared<THypo>(Bezeichnung);
    Hypo->SetMode(1);
    Hypo->RateRestschuld = FinanzSettings().GlobalRateRestschuld;
    Plan.Name = Bezeichnung;
    Plan.AddHypo(BeitragHypo);
    Plan.AddHypo(Hypo);
    Clear();
}

// Premiums start and end today, and the contract ends 30 days later in 30/360 terms. Amounts and
// payout rows are kept.
void TKreditLebenObject::Clear()
{
    const double t = today();
    DatumAuszahlung = DatumStart = DatumBetragVon = DatumBetragBis = t;
    DatumVertragEnde = plusDays360(t, 30);
    VMNTermin = 2;
    ZinsNachFest = FinanzSettings().GlobalZinsNachFest;
    AbloeseDBIndex = AbloeseTyp = -1;
}

void TKreditLebenObject::FillHypo()
{
    // A block read from the file is built without a name: its plan takes the one read.
    Plan.Name = Bezeichnung;
    THypo& h = *Hypo;
    h.ClearEvents();
    h.ZinsFestSchreibung = ZinsFestSchreibung;
    h.SetName(Bezeichnung);
    h.Bereitstellungszins = BereitstellungsZinsen;
    h.BereitStellungsFrei = ZinsfreieMonate * 30;
    h.BereitZinsAt = BereitZinsAt;
    THypo& b = *BeitragHypo;
    b.ClearEvents();
    b.ZinsFestSchreibung = 0;
    b.SetName(Bezeichnung + QStringLiteral("- Beiträge"));

    const double base = NominalBetrag - (DisagioMitFinanz ? DisagioDEM : 0);
    addTeilAuszahlungen(h, TeilAuszahlungen, DatumAuszahlung, base, TeilZuschlag);
    h.AddEvent(0, 0, {}, NominalZins, DatumAuszahlung, -1, 2);
    // Must follow the nominal-rate event just added, which it may raise.
    addSurchargeRates(h, TeilAuszahlungen, DatumAuszahlung, NominalZins, TeilZinsZuschlag);
    h.AddEvent(19, Termin, {}, 0, DatumStart, -1, VMNTermin);
    h.AddEvent(11, 4, {}, 0, DatumVertragEnde, -1, 2);
    if (DisagioDEM > 0)
        h.AddEvent(DisagioMitFinanz ? 2 : 3, 0, {}, DisagioDEM, DatumAuszahlung, -1, 2);
    if (KreditGebuehrDEM > 0)
        h.AddEvent(KreditgebMitFinanz ? 16 : 17, 0, {}, KreditGebuehrDEM, DatumAuszahlung, -1, 2);
    if (KontoFuehrungsgebuehr > 0)
        h.AddEvent(KontengebMitFin ? 21 : 22, 4, {}, KontoFuehrungsgebuehr, DatumAuszahlung, -1, 2);

    // The contribution engine starts at rate 0 one day before the first premium, so a rate is in
    // place when the first payment arrives; the yield is searched for afterwards.
    b.AddEvent(0, 0, {}, 0, DatumBetragVon - 1, -1, 2);
    b.AddEvent(19, 4, {}, 0, DatumBetragVon, -1, 2);
    // Restarted on each fill and increased by every premium below. The total decides whether a
    // yield is searched for and whether the contributions belong in the plan.
    BeitragSumme = BeitragSofort;
    if (BeitragSofort > 0)
        b.AddEvent(8, 0, QStringLiteral("Soforteinzahlung"), BeitragSofort, DatumBetragVon, -1, 2);
    const int interval = LVBeitragsPeriode(BeitragZahlungen);
    // Number of premiums between two increases: quarterly payment with DynJahre 2 gives 360 / 90 *
    // 2 = 8. The integer division count / perStep then keeps premiums 0 to 7 at 100, and with 5 %
    // growth makes 8 to 15 105 and 16 to 23 110.25.
    const int perStep = DynJahre > 0 ? 360 / interval * DynJahre : 0;
    const std::int32_t last = DateToDay360(DatumBetragBis);
    int count = 0;
    // The last day is included: from 1 January to 1 December, monthly payment gives 12 premiums,
    // and equal dates give one.
    for (std::int32_t day = DateToDay360(DatumBetragVon); day <= last; day += interval, ++count) {
        double amount = BeitragsBetrag;
        if (perStep > 0 && DynProzent != 0)
            amount = BeitragsBetrag * std::pow(1 + DynProzent / 100.0, count / perStep);
        b.AddEvent(8, 0, QStringLiteral("Beitrag"), amount, Day360ToDateEOM(day), -1, 2);
        BeitragSumme += amount;
    }
    // Has to be in place before the yield search, which works on the final payout. Without
    // contributions the search is skipped and RenditeGefunden() reports false.
    b.AddEvent(11, 4, {}, 0, DatumVertragEnde, -1, 2);
    // The insurance's yield: the rate at which its final payout equals the loan.
    m_renditeGefunden = BeitragSumme > 0 && b.FindZinsBySchlussrate(-NominalBetrag).has_value();

    // The follow-up rate is added only if the fixed period ends before the contract does.
    const double festEnde = plusDays360(DatumAuszahlung, ZinsFestSchreibung);
    if (ZinsFestSchreibung > 0 && DateToDay360(festEnde) < DateToDay360(DatumVertragEnde) && !Abloesung)
        h.AddEvent(12, 0, QStringLiteral("Ende der Zinsbindung"), ZinsNachFest, festEnde, -1, 2);
    if (Abloesung)
        h.SetTilgungsfrei(true);

    // Taken out first and put back only when something is paid in, so the plan matches the current
    // amounts after every fill.
    Plan.RemoveHypo(BeitragHypo.get());
    if (BeitragSumme > 0)
        Plan.AddHypo(BeitragHypo);
}

// ---------------------------------------------------------------- building-savings contract

TKreditBauObject::TKreditBauObject(const QString& name)
{
    Art = KreditLadeCode::Bauspar;
    Name = name.left(50);
    Bezeichnung = name.left(50);
    SparHypo = std::make_shared<THypo>(QStringLiteral("Ansparphase"));
    SparHypo->SetMode(2);
    KreditHypo = std::make_shared<THypo>(QStringLiteral("Kreditphase"));
    KreditHypo->SetMode(3);
    Plan.Name = Bezeichnung;
    Plan.AddHypo(SparHypo);
    Plan.AddHypo(KreditHypo);
    // The pre-loan's engine is not in the plan yet; FillVorausdarlehen adds it when it is used.
    Vorausdarlehen = std::make_shared<TKreditTilgFreiObject>(QStringLiteral("Vorausdarlehen"));
    Clear();
}

// The members are destroyed only after this body, so the plan and the pre-loan are both still
// intact here.
TKreditBauObject::~TKreditBauObject()
{
    if (Vorausdarlehen)
        Plan.RemoveHypo(Vorausdarlehen->Hypo.get());
}

void TKreditBauObject::Clear()
{
    const double t = today();
    BausparVertragDate = BeginnDate = Ende = ZuteilungLautBSK = Ratentermin = Zinsverech = t;
    MindestGuthabenProz = 40;
    RateSchuessig = VerrechSchuessig = 2;
    AbloeseDBIndex = AbloeseTyp = -1;
}

// The order matters: closing the savings phase computes Guthaben, which the loan phase credits and
// uses for its fee. Callers using the pieces singly must keep that order.
void TKreditBauObject::FillHypo()
{
    Plan.Name = Bezeichnung;
    FillSparEvents(SonderzahlungenSpar, WohnPraemien);
    SchliesseSparphase();
    FillKreditEvents(SonderzahlungenKredit);
    FillVorausdarlehen();
}

void TKreditBauObject::FillSparEvents(const std::vector<TSonderzahlung>& sonder,
                                      const std::vector<TDatumWert>& praemien)
{
    THypo& s = *SparHypo;
    s.ClearEvents();
    s.SetName(Bezeichnung + QStringLiteral("(Sp)"));
    s.AddEvent(0, 0, {}, Sparzins, BausparVertragDate - 1, -1, 2);
    if (!AltKredit && AbschlussGebuehrDEM > 0)
        s.AddEvent(AblGebmf ? 14 : 15, 0, {}, AbschlussGebuehrDEM, BausparVertragDate, -1, 2);
    // Counts both end months: 1 January to 1 December is 330 / 30 + 1 = 12 instalments. An end 10
    // days before the start would still give -10 / 30 + 1 = 1, hence the separate date check
    // below.
    const int months = (DateToDay360(Ende) - DateToDay360(BeginnDate)) / 30 + 1;
    if (MtlSparrate > 0 && months > 0 && Ende >= BeginnDate)
        s.AddEvent(9, 0, QStringLiteral("Rate"), MtlSparrate, BeginnDate, months, 2);
    if (Soforteinzahlung > 0)
        s.AddEvent(8, 0, QStringLiteral("Soforteinzahlung"), Soforteinzahlung, BausparVertragDate, -1, 2);
    if (KtoGebuehrSpar > 0)
        s.AddEvent(mitfinaziert ? 21 : 22, 4, {}, KtoGebuehrSpar, BausparVertragDate, -1, 0);
    s.AddEvent(19, 4, {}, 0, BausparVertragDate, -1, 2);
    for (const TSonderzahlung& z : sonder)
        if (z.Anzahl > 0 && z.Betrag > 0)
            s.AddEvent(9, z.Rhythmus, z.Kommentar, z.Betrag, z.Datum, z.Anzahl, 2);
    // A contract that is not eligible keeps its stored premiums but gets none paid.
    if (WohnPraemBerechtigt)
        for (const TDatumWert& w : praemien)
            if (w.Wert > 0 && w.Datum >= BausparVertragDate)
                s.AddEvent(8, 0, QStringLiteral("WOP"), w.Wert, w.Datum, -1, 2);
}

// Call once after each FillSparEvents, which clears the old events; a second call alone would add
// another closing event.
void TKreditBauObject::SchliesseSparphase()
{
    THypo& s = *SparHypo;
    s.AddEvent(11, 4, QStringLiteral("Abschluß"), 0, ZuteilungLautBSK, -1, 2);
    s.ImPlan = UseVorausdarlehen;
    s.CalcPlan(THypo::StdMonate);
    // The closing payment to the saver is negative in the rows, so a last payment of -20000
    // becomes a Guthaben of 20000. No rows give 0.
    Guthaben = s.Rows().IsEmpty() ? 0 : -s.Rows().Last().Zahlung;
}

// Expects Guthaben from the savings phase just closed. Old events are cleared before the check of
// the contract sum, so an early return leaves an empty engine.
void TKreditBauObject::FillKreditEvents(const std::vector<TSonderzahlung>& sonder)
{
    THypo& k = *KreditHypo;
    k.ClearEvents();
    k.SetName(Bezeichnung + QStringLiteral("(Kr)"));
    // Without a contract sum there is no loan phase (and no repayment rate to derive from it).
    if (BausparSumme <= 0)
        return;
    const double z = ZuteilungLautBSK;
    k.AddEvent(0, 0, {}, NominalZins, z, -1, 2);
    // The whole contract sum is paid out and the savings are credited on the same day: 50000 less
    // 20000 leaves a loan of 30000.
    k.AddEvent(1, 0, {}, BausparSumme, z, -1, 2);
    if (Guthaben != 0)
        k.AddEvent(8, 0, QStringLiteral("Ansparsumme"), Guthaben, z, -1, 2);
    k.AddEvent(19, VerrechPeriode, {}, 0, Zinsverech, -1, VerrechSchuessig);
    if (KtoGebuehrKredit > 0)
        k.AddEvent(21, 4, {}, KtoGebuehrKredit, z, -1, 0);
    // Charged on the loan part only: 2 % of 50000 - 20000 is 600. Savings above the contract sum
    // make it negative, and no fee is booked.
    const double fee = (BausparSumme - Guthaben) * DarlGebuehr / 100.0;
    if (fee > 0)
        k.AddEvent(14, 0, {}, fee, z, -1, 2);
    if (Reschuldvers > 0)
        k.AddEvent(21, 0, QStringLiteral("Restschuldvers."), Reschuldvers, z, -1, 2);
    // The engine's instalment is (rate + repayment) on the payout: on the whole sum this gives the
    // per-mille contribution, although the loan is only the sum less the credit.
    const double tilgung = BausparSumme / 1000.0 * MinTilBetrag * 1200.0 / BausparSumme - NominalZins;
    // With a sum of 50000, a contribution of 6 per mille and a 4 % rate, the repayment is 300 *
    // 1200 / 50000 - 4 = 3.2 %. Rate and repayment together, 7.2 % of 50000 a year, are the 300 a
    // month again.
    k.AddEvent(4, RatenPeriode, {}, tilgung, Ratentermin, -1, RateSchuessig);
    for (const TSonderzahlung& sz : sonder)
        if (sz.Anzahl > 0 && sz.Betrag > 0)
            k.AddEvent(9, sz.Rhythmus, sz.Kommentar, sz.Betrag, sz.Datum, sz.Anzahl, 2);
}

void TKreditBauObject::FillVorausdarlehen()
{
    SparHypo->ImPlan = UseVorausdarlehen;
    Vorausdarlehen->Name = Bezeichnung + QStringLiteral("(VoD)");
    Vorausdarlehen->Bezeichnung = Vorausdarlehen->Name;
    Vorausdarlehen->FillHypo();
    // Runs backwards so that a removal does not shift entries still to be visited. Mode 7 is the
    // one the pre-loan's engine is built with; the savings and loan engines have 2 and 3.
    for (int i = Plan.HypoCount() - 1; i >= 0; --i)
        if (Plan.Hypo(i)->Mode == 7)
            Plan.RemoveHypo(Plan.Hypo(i).get());
    // The pre-loan joins only a plan holding exactly the savings and loan engines.
    if (Plan.HypoCount() == 2 && UseVorausdarlehen)
        Plan.AddHypo(Vorausdarlehen->Hypo);
}

// Codes without a class, such as 2 and 4, give nullptr, so the result must be checked before use.
std::unique_ptr<TKreditBase> CreateKreditObject(int loadCode, const QString& name)
{
    switch (loadCode) {
    case KreditLadeCode::HypoFest:
        return std::make_unique<TKreditHypoObject>(name, false);
    case KreditLadeCode::HypoVariabel:
        return std::make_unique<TKreditHypoObject>(name, true);
    case KreditLadeCode::Leben:
        return std::make_unique<TKreditLebenObject>(name);
    case KreditLadeCode::Bauspar:
        return std::make_unique<TKreditBauObject>(name);
    case KreditLadeCode::Tilgung:
        return std::make_unique<TKreditTilgObject>(name, false);
    case KreditLadeCode::TilgFrei:
        return std::make_unique<TKreditTilgFreiObject>(name);
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- household and property

TUserObject::TUserObject()
{
    const double t = today();
    const double born = toDayNumber(QDate(1980, 1, 1));
    Geboren = GeborenPartner = born;
    Arbeitsbeginn = toDayNumber(QDate(2001, 1, 1));
    VerheiratetSeit = t;
    Staatsangehoerigkeit = QStringLiteral("Deutsch");
}

// Both outputs are overwritten: 10000 on day 45000 and 5000 on day 45100 give 15000 and 45100. A
// row with amount 0 still moves the date, and empty lists give 0 for both.
void TUserObject::GetEigenkapital(double& total, double& latest) const
{
    total = 0;
    latest = 0;
    for (const auto* list : {&Eigenkapital, &Eigenkapital2})
        for (const TEigenkapitalPosten& p : *list) {
            total += p.Betrag;
            if (p.Datum > latest)
                latest = p.Datum;
        }
}

THausObject::THausObject(const QString& name)
    : Bezeichnung(name.left(50))
{
    const double t = today();
    DateFertig = DateKauf = DateBauAntrag = DateEinzug = DateVermietetAb = t;
}

} // namespace px
