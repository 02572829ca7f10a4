#include "taxcalc/CallBerePX.h"

#include "taxcalc/BeAnrechenbareSteuern.h"
#include "taxcalc/Steuerberech.h"
#include "taxcalc/uCalcRoutines.h"
#include "taxcalc/uEStBerechnung.h"
#include "taxcalc/uKiStSoli.h"
#include "taxcalc/uKinder.h"
#include "taxcalc/uSummeEinkuenfte.h"
#include "taxcalc/uTarif.h"
#include "taxcalc/uVermoegensbildung.h"
#include "taxcalc/uXMLBereProEga.h"

#include <cmath>

namespace px::taxcalc {

// --- tree snapshot

void TCalcTreeSnapshot::Take(TFNS& fns)
{
    fns.TakeLoadedValues();
    m_fns = &fns;
}

void TCalcTreeSnapshot::Restore() const
{
    if (m_fns)
        m_fns->RestoreLoadedValues();
}

// --- calculation object

TBerechPX::TBerechPX() : m_ctx(std::make_unique<CalcContext>()) {}

void TBerechPX::CheckInput(const SteuerberechEingabe& e)
{
    if (e.Familienstand < 1 || e.Familienstand > 3)
        throw ETaxRunError(QStringLiteral("Ungültiger Familienstand %1: erlaubt sind 1 (ledig), 2 (verheiratet) und "
                                          "3 (im Vorjahr verwitwet).")
                               .arg(e.Familienstand));
    if (e.Berechnungsjahr < kSteuerberechErstesJahr || e.Berechnungsjahr > kSteuerberechLetztesJahr)
        throw ETaxRunError(QStringLiteral("Das Berechnungsjahr %1 wird nicht unterstützt: die Berechnung umfasst die Steuerjahre %2 bis %3.")
                               .arg(e.Berechnungsjahr)
                               .arg(kSteuerberechErstesJahr)
                               .arg(kSteuerberechLetztesJahr));
    if (e.KinderUnter18 < 0 || e.KinderInAusbildung < 0 || e.KinderUeber18Andere < 0)
        throw ETaxRunError(QStringLiteral("Die Zahl der Kinder darf nicht negativ sein."));
    TBerechEingaben counts;
    counts.KinderUnter18 = e.KinderUnter18;
    counts.KinderInAusbildung = e.KinderInAusbildung;
    counts.KinderUeber18Andere = e.KinderUeber18Andere;
    if (e.KinderUnter18 > 1000 || e.KinderInAusbildung > 1000 || e.KinderUeber18Andere > 1000
        || counts.AnzahlKinder() > kMaxKinder)
        throw ETaxRunError(QStringLiteral("Berechnung funktioniert nicht bei mehr als %1 Kindern.\r\n"
                                          "Bitte reduzieren Sie den Eintrag.")
                               .arg(kMaxKinder));
    const std::pair<double, const char*> numbers[] = {{e.GeburtstagStpfl, "GeburtstagStpfl"},
                                                      {e.GeburtstagEhepartner, "GeburtstagEhepartner"},
                                                      {e.Vorauszahlungen, "Vorauszahlungen"},
                                                      {e.RuerupBeitraege, "RuerupBeitraege"},
                                                      {e.ArbeitgeberbeitraegeRV, "ArbeitgeberbeitraegeRV"}};
    for (const auto& [value, name] : numbers)
        if (!std::isfinite(value) || std::fabs(value) > 1e12)
            throw ETaxRunError(QStringLiteral("Ungültiger Wert für %1.").arg(QLatin1String(name)));
    // A birthday is 0 (not given) or a day from 1 January 1800 to 31 December 9999; anything else
    // is no date at all and would overflow when split into year, month and day. A single
    // person's spouse values are ignored, the spouse's birthday too.
    const std::pair<double, const char*> birthdays[] = {
        {e.GeburtstagStpfl, "GeburtstagStpfl"},
        {e.Familienstand == 2 ? e.GeburtstagEhepartner : 0.0, "GeburtstagEhepartner"}};
    for (const auto& [value, name] : birthdays)
        if (value != 0.0 && (value < kErsterGeburtstag || value >= kLetzterGeburtstag + 1.0))
            throw ETaxRunError(QStringLiteral("Ungültiges Geburtsdatum für %1.").arg(QLatin1String(name)));

    // The computation sums whole amounts in 32 bits; amounts beyond any household's are refused
    // rather than overflowing on the way.
    const std::pair<double, const char*> amounts[] = {
        {double(e.BruttolohnStpfl), "BruttolohnStpfl"},
        {double(e.BruttolohnEhepartner), "BruttolohnEhepartner"},
        {double(e.WerbungskostenStpfl), "WerbungskostenStpfl"},
        {double(e.WerbungskostenEhepartner), "WerbungskostenEhepartner"},
        {double(e.KapitalertraegeStpfl), "KapitalertraegeStpfl"},
        {double(e.KapitalertraegeEhepartner), "KapitalertraegeEhepartner"},
        {double(e.AusgabenKapitalStpfl), "AusgabenKapitalStpfl"},
        {double(e.AusgabenKapitalEhepartner), "AusgabenKapitalEhepartner"},
        {double(e.SonstigeEinkuenfteStpfl), "SonstigeEinkuenfteStpfl"},
        {double(e.SonstigeEinkuenfteEhepartner), "SonstigeEinkuenfteEhepartner"},
        {double(e.AgBUnbeschraenkt), "AgBUnbeschraenkt"},
        {double(e.AgBZumutbar), "AgBZumutbar"},
        {double(e.Parteispenden), "Parteispenden"},
        {double(e.SpendenKirchlich), "SpendenKirchlich"},
        {double(e.SpendenWissenschaftlich), "SpendenWissenschaftlich"},
        {double(e.Pflegeversicherung), "Pflegeversicherung"},
        {double(e.RiesterBeitraege), "RiesterBeitraege"},
        {double(e.RiesterZulage), "RiesterZulage"},
        {double(e.VersicherungMitKapitalwahl), "VersicherungMitKapitalwahl"},
        {double(e.VersicherungOhneKapitalwahl), "VersicherungOhneKapitalwahl"},
        {double(e.Schulgeld), "Schulgeld"},
        {double(e.SonderausgabenUnbeschraenkt), "SonderausgabenUnbeschraenkt"},
        {double(e.Progressionsvorbehalt), "Progressionsvorbehalt"},
        {e.Vorauszahlungen, "Vorauszahlungen"},
        {e.RuerupBeitraege, "RuerupBeitraege"},
        {e.ArbeitgeberbeitraegeRV, "ArbeitgeberbeitraegeRV"},
    };
    for (const auto& [value, name] : amounts)
        if (std::fabs(value) > kMaxBetrag)
            throw ETaxRunError(QStringLiteral("Der Betrag für %1 ist zu groß (höchstens %2).")
                                   .arg(QLatin1String(name))
                                   .arg(kMaxBetrag));
}

void TBerechPX::ResetForCall(int taxYear)
{
    CalcContext& ctx = *m_ctx;
    ctx.SetTaxYear(taxYear);
    ctx.Global().Reinitialise();
    ctx.Inputs() = TBerechEingaben();
    ctx.Kinder().Leeren();
    ctx.Run().Reset();
    ctx.ClearWorkRecords();
    ctx.ResetBehindDat();
    ctx.Grunddat(0).Aktivieren(false);
    ctx.Grunddat(1).Aktivieren(false);
    ctx.SetDocument(docEinzelVA);
    ctx.SetCurrentPerson(1);
    InstallTariff(ctx);

    ctx.Tree().EnsureLoaded();
    TFNS* fns = ctx.GetFNS();
    if (!fns)
        throw EXMLDOMError(QStringLiteral("Fehler im DOM"));
    // Every call starts from the tree as loaded: nothing of an earlier call survives.
    if (m_snapshot.TakenOf(fns))
        m_snapshot.Restore();
    else
        m_snapshot.Take(*fns);
}

void TBerechPX::Store(const SteuerberechEingabe& e)
{
    CalcContext& ctx = *m_ctx;
    TBerechEingaben& in = ctx.Inputs();
    const bool married = e.Familienstand == 2;
    in.Familienstand = e.Familienstand;
    ctx.Global().SetJointAssessment(married);
    in.KinderUnter18 = e.KinderUnter18;
    in.KinderInAusbildung = e.KinderInAusbildung;
    in.KinderUeber18Andere = e.KinderUeber18Andere;

    in.Vorauszahlungen = e.Vorauszahlungen;
    in.AgBUnbeschraenkt = e.AgBUnbeschraenkt;
    in.AgBZumutbar = e.AgBZumutbar;
    in.Parteispenden = e.Parteispenden;
    in.SpendenKirchlich = e.SpendenKirchlich;
    in.Pflegeversicherung = e.Pflegeversicherung;
    in.Progressionsvorbehalt = e.Progressionsvorbehalt;
    in.RiesterBeitraege = e.RiesterBeitraege;
    in.RiesterZulage = e.RiesterZulage;
    in.VersicherungMitKapitalwahl = e.VersicherungMitKapitalwahl;
    in.VersicherungOhneKapitalwahl = e.VersicherungOhneKapitalwahl;
    in.Schulgeld = e.Schulgeld;
    in.SonderausgabenUnbeschraenkt = e.SonderausgabenUnbeschraenkt;
    in.SpendenWissenschaftlich = e.SpendenWissenschaftlich;

    // Church-tax rate to religion and state codes: 9 % in state 9, 8 % in state 1, else none.
    const auto church = [&](int spouse, int rate) {
        const size_t i = size_t(spouse);
        in.ReliKennungen[i] = rate == 9 ? 5 : rate == 8 ? 0 : 3;
        in.BundeslandKennungen[i] = rate == 9 ? 9 : 1;
    };
    const auto spouseData = [&](int spouse, bool pension, bool provision, bool insured, double birth, int rate,
                                int wage, int costs, int capital, int capitalCosts, int other, bool kvFree) {
        const size_t i = size_t(spouse);
        in.RentenFlagsProEhegatte[i] = std::uint8_t((pension ? rfAltersrente : 0) | (provision ? rfAltersvorsorge : 0)
                                                    | (insured ? rfSozialversicherungspflichtig : 0));
        (spouse == 0 ? in.GeburtstagStpfl : in.GeburtstagEhepartner) = birth;
        church(spouse, rate);
        in.Bruttolohn[i] = wage;
        in.Werbungskosten[i] = costs;
        in.AusgabenKapitalProEhegatte[i] = capitalCosts;
        in.KapitalertraegeProEhegatte[i] = capital;
        in.SonstigeEinkuenfteProEhegatte[i] = other;
        in.KVSteuerfreiProEhegatte[i] = kvFree;
    };
    spouseData(0, e.AltersrenteStpfl, e.AltersvorsorgeStpfl, e.SVPflichtigStpfl, e.GeburtstagStpfl, e.KiStSatzStpfl,
               e.BruttolohnStpfl, e.WerbungskostenStpfl, e.KapitalertraegeStpfl, e.AusgabenKapitalStpfl,
               e.SonstigeEinkuenfteStpfl, e.KVSteuerfreiStpfl);
    if (married) {
        spouseData(1, e.AltersrenteEhepartner, e.AltersvorsorgeEhepartner, e.SVPflichtigEhepartner,
                   e.GeburtstagEhepartner, e.KiStSatzEhepartner, e.BruttolohnEhepartner, e.WerbungskostenEhepartner,
                   e.KapitalertraegeEhepartner, e.AusgabenKapitalEhepartner, e.SonstigeEinkuenfteEhepartner,
                   e.KVSteuerfreiEhepartner);
        in.HaushaltOhneHilfe = false;
    } else {
        spouseData(1, false, false, false, 0.0, 0, 0, 0, 0, 0, 0, false);
        in.HaushaltOhneHilfe = e.HaushaltOhneHilfe;
    }
    in.RuerupBeitraege = e.RuerupBeitraege;
    in.ArbeitgeberbeitraegeRV = e.ArbeitgeberbeitraegeRV;

    // Widowed in the previous year: the splitting tariff once more (s. 32a (6) no. 1 EStG).
    ctx.GetFNS()->Gnadensplitting->SetBoolean(0, docEinzelVA, e.Familienstand == 3);
}

void TBerechPX::Execute()
{
    CalcContext& ctx = *m_ctx;
    ctx.ResetBehindDat();
    ctx.ClearWorkRecords();
    TGrunddat& first = ctx.Grunddat(0);
    first.Neuladen();
    first.Aktivieren(true);
    try {
        if (!ctx.Global().JointAssessment()) {
            ctx.SetDocument(docEinzelVA);
            ctx.SetCurrentPerson(1);
            ComputeDocument(1);
        } else {
            TGrunddat& second = ctx.Grunddat(1);
            second.Neuladen();
            second.Aktivieren(true);
            // One pass: a second one over the joint document starts from the same inputs and
            // cleared work records and writes the same values again.
            ctx.SetDocument(docZusammenVA);
            ctx.SetCurrentPerson(1);
            ComputeDocument(1);
            second.Aktivieren(false);
        }
        TransferResults(ctx);
    } catch (...) {
        ctx.Grunddat(1).Aktivieren(false);
        first.Aktivieren(false);
        throw;
    }
    first.Aktivieren(false);
}

void TBerechPX::ComputeDocument(int stepFlag)
{
    CalcContext& ctx = *m_ctx;
    ctx.ClearWorkRecords();
    TWorkRecords& w = ctx.WorkRecords();
    ComputeIncomeTaxRun(ctx, &w.w010, &w.w013, &w.w070, stepFlag, &w.w086);
    FinishDocument();
}

void TBerechPX::FinishDocument()
{
    CalcContext& ctx = *m_ctx;
    TFNS& f = *ctx.GetFNS();
    const int s = ctx.PersonIndex();
    const int d = ctx.Document();
    const bool joint = d == docZusammenVA;
    const auto whole = [&](const TFastNodeAccess* a, int sp, int dc) { return int(std::trunc(a->GetFloat(sp, dc))); };

    const int halfIncome = HalfIncomeTaxFree(ctx, s, d);
    f.NachHEVSteuerfreieEink->SetInteger(s, d, halfIncome);
    f.GdEOhneHEV->SetInteger(s, d, whole(f.GdE, s, d) + halfIncome);
    f.zvEOhneHEV->SetInteger(s, d, whole(f.zvE, s, d) + halfIncome);

    const int ownCommunity = whole(f.ReliGemeinschKenn, s, d);
    const int ownState = whole(f.Bundesland, s, d);
    const int spouseCommunity = joint ? whole(f.ReliGemeinschKenn, 1, docZusammenVA) : 0;
    const int spouseState = joint ? whole(f.Bundesland, 1, docZusammenVA) : 0;

    SavingsPremiumPayout(ctx);

    const int year = ctx.TaxYear();
    const auto base = [&](int sp, int dc) {
        return double(whole(f.Summe_der_Einkuenfte, sp, dc)) - whole(f.Altersentlastungsbetrag, sp, dc)
               - FarmingAllowance(year, false, whole(f.Einkuenfte_LuF, sp, dc), 0);
    };
    const TW010& w010 = ctx.WorkRecords().w010;
    ChurchTaxArgs args;
    args.Persons = joint ? 2 : 1;
    args.Year = year;
    args.SumOfIncomes = whole(f.Summe_der_Einkuenfte, s, d);
    args.SpouseBase = joint ? base(1, docZusammenVA) : 0.0;
    args.OwnBase = base(s, d);
    args.SpouseEnd = w010.EhefrauJahrEnde;
    args.OwnEnd = w010.PersonJahrEnde;
    args.SpouseStart = w010.EhefrauJahrBeginn;
    args.OwnStart = w010.PersonJahrBeginn;
    args.SpouseCommunity = spouseCommunity;
    args.OwnCommunity = ownCommunity;
    args.SpouseState = spouseState;
    args.OwnState = ownState;
    args.SpouseSumOfIncomes = joint ? whole(f.Summe_der_Einkuenfte, 1, docZusammenVA) : 0.0;
    ChurchTax(ctx, s, d, args);

    Abrechnung(ctx, ctx.Person(ctx.CurrentPerson()), ctx.Person(2), joint);
}

double TBerechPX::Steuerberech(const SteuerberechEingabe& e)
{
    CheckInput(e);
    ResetForCall(e.Berechnungsjahr);
    Store(e);
    Execute();
    CalcContext& ctx = *m_ctx;
    return ctx.GetFNS()->ErstattungEStUndAnnex->GetFloat(ctx.PersonIndex(), ctx.Document());
}

} // namespace px::taxcalc
