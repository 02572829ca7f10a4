/*
 * Works out the deductible special expenses of an assessment and stores the interim figures in the
 * calculation tree. SonderausgabenBerechnen drives the run: provident expenses compete with the
 * standard allowance, then UebrigeSonderausgaben sets the remaining items, donations included,
 * against the lump sum. RiesterAbzugBerechnen is a separate entry for the subsidised pension
 * contract. The functions hand values on through tree fields as well as arguments, so a stage that
 * stores a field must run before the stage that reads it. Wages and total income are taken from
 * the run state and must be there beforehand.
 */
#include "taxcalc/uSonderausgaben.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"
#include "taxcalc/uEntlastungen.h"
#include "taxcalc/uKiStSoli.h"
#include "taxcalc/uKinder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace px::taxcalc {

namespace {

// Loads the tree before handing out its field table, so a calculation that starts here does not
// depend on an earlier one having loaded it.
TFNS& felder(CalcContext& ctx)
{
    ctx.Tree().EnsureLoaded();
    return *ctx.GetFNS();
}

int personen(CalcContext& ctx)
{
    // A person count set in the run takes precedence over the document type; zero or less counts
    // as not set.
    if (ctx.Run().PersonCount > 0)
        return ctx.Run().PersonCount;
    return ctx.Document() == docZusammenVA ? 2 : 1;
}

// The lump sums and caps are doubled for spouses assessed jointly (s. 10c (4) EStG), not for the
// splitting tariff of a person widowed in the previous year.
bool splitting(CalcContext& ctx)
{
    return personen(ctx) == 2;
}

// Nearest whole unit, halves to the even neighbour.
double gerundet(double x)
{
    return RundenStellen(0, true, x);
}

int auf(double x)
{
    return TTaxConsts::AufrundenEuro(x);
}

// Reads a tree field of the current person, or of the spouse (index 1, joint document).
struct Leser {
    CalcContext& ctx;
    TFNS& f;
    double operator()(TFastNodeAccess* a) const { return a->GetFloat(ctx.PersonIndex(), ctx.Document()); }
    // Index and document are fixed here, so the result does not follow the current person or
    // document.
    double ehegatte(TFastNodeAccess* a) const { return a->GetFloat(1, docZusammenVA); }
    // The same call syntax with a second argument writes instead of reading: lies(feld, 0) stores
    // 0. There is no counterpart for the spouse, which is why writes to index 1 go through
    // SetFloat directly.
    void operator()(TFastNodeAccess* a, double v) const { a->SetFloat(ctx.PersonIndex(), ctx.Document(), v); }
};

} // namespace

// --- pension contracts

bool TBereRiesterBase::HatVertrag(int spouse) const
{
    // Numbers 1 and 2 select one spouse; any other number falls through to the household answer,
    // here whether either of them has a contract.
    if (spouse == 1 || spouse == 2)
        return m_ehegatte[idx(spouse)].vertrag;
    return m_ehegatte[0].vertrag || m_ehegatte[1].vertrag;
}

// Follows the number convention of HatVertrag: anything but 1 or 2 yields the sum of both spouses.
double TBereRiesterBase::Zulage(int spouse) const
{
    if (spouse == 1 || spouse == 2)
        return m_ehegatte[idx(spouse)].zulage;
    return m_ehegatte[0].zulage + m_ehegatte[1].zulage;
}

double TBereRiesterBase::Beitraege(int spouse) const
{
    if (spouse == 1 || spouse == 2)
        return m_ehegatte[idx(spouse)].beitraege;
    return m_ehegatte[0].beitraege + m_ehegatte[1].beitraege;
}

// The inputs hold one contribution and one allowance for the household; under joint assessment
// they are divided between the spouses, otherwise they all belong to the first entry.
TBereRiester::TBereRiester(const CalcContext& context) : TBereRiesterBase(false, false)
{
    const TBerechEingaben& in = context.Inputs();
    const bool gemeinsam = context.Global().JointAssessment();
    const double zulage = in.RiesterZulage;
    const double beitraege = in.RiesterBeitraege;
    // A contract is inferred from a positive contribution; an allowance alone does not make one.
    m_ehegatte[0].vertrag = in.RiesterBeitraege > 0;
    m_ehegatte[1].vertrag = gemeinsam && in.RiesterBeitraege > 0;
    if (gemeinsam) {
        m_ehegatte[0].zulage = zulage / 2;
        m_ehegatte[0].beitraege = beitraege / 2;
        // The second share is taken as the remainder, so both shares add up to the household
        // amount.
        m_ehegatte[1].zulage = zulage - m_ehegatte[0].zulage;
        m_ehegatte[1].beitraege = beitraege - m_ehegatte[0].beitraege;
    } else {
        m_ehegatte[0].zulage = zulage;
        m_ehegatte[0].beitraege = beitraege;
    }
    m_ehegatte[0].mittelbar = true;
}

TSonderAusg::TSonderAusg(const CalcContext& context)
{
    m_e[0].flags[1] = true;
    m_e[0].unbeschraenkt = context.Inputs().SonderausgabenUnbeschraenkt;
}

int TVersich::ErstattungenAufgerundet(int spouse) const
{
    return TTaxConsts::AufrundenEuro(Erstattungen(spouse));
}

int TVersich::BeitraegeAufgerundet(int spouse) const
{
    return TTaxConsts::AufrundenEuro(Beitraege(spouse));
}

double TPflegevers::Beitraege(int /*spouse*/) const
{
    return m_context.Inputs().Pflegeversicherung;
}

// --- provident expenses

int SonstigeVersicherungen(CalcContext& ctx, int& pflege1, int& pflege2)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    // The care contributions are returned separately as well as in the sum, because
    // VorsorgeAltBerechnen caps them person by person. With one person pflege2 is set to 0, so
    // callers may add both without a check.
    const TPflegevers pflege(ctx);
    int summe = 0;
    if (personen(ctx) == 2) {
        pflege1 = pflege.NettoBeitrag(1);
        pflege2 = pflege.NettoBeitrag(2);
        // Each tree amount is cut to whole euros before adding: 100.60 and 50.70 give 150, not
        // 151.
        summe = pflege1 + pflege2 + int(lies(f.ANSoziVersOhnRentenv)) + int(lies.ehegatte(f.ANSoziVersOhnRentenv));
    } else {
        pflege1 = pflege.NettoBeitrag(ctx.CurrentPerson());
        pflege2 = 0;
        summe = pflege1 + int(lies(f.ANSoziVersOhnRentenv));
    }
    // PrivatVersMitKapWahlBetragAnsatz is the reduced amount stored by VorsorgeaufwandBerechnen;
    // called before that store, this would add an outdated figure.
    return summe + int(lies(f.PrivatVersMitKapWahlBetragAnsatz)) + int(lies(f.PrivatVersOhneKapWahlNettoBeitraege));
}

// Runs the old rules as stages over a shrinking remainder: care insurance, advance deduction,
// basic maximum, then half of what is left. Each stage stores its share and passes on the rest. In
// the argument list the spouse's figures come before the taxpayer's, and all four are plain int,
// so a swap would go unnoticed by the compiler.
int VorsorgeAltBerechnen(CalcContext& ctx, int lohn2, int lohn1, int sozLohn2, int sozLohn1)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    const TTaxConsts k = ctx.Consts();
    const bool zwei = personen(ctx) == 2;
    const TRunState& run = ctx.Run();
    // The notice depends on whether any wages reduce the advance deduction. The sentence about the
    // spouses is added only when exactly one of the two has an employer contributing to the
    // pension.
    if (sozLohn1 + sozLohn2 > 0) {
        QString text = QStringLiteral(".");
        if (zwei && run.AnEm.AltersversorgungArbeitgeber != run.AnEf.AltersversorgungArbeitgeber)
            text = QStringLiteral(". Aufgrund der ausdrücklichen Verwaltungsanweisung (BStBl 2004 I S. 848) ist dabei "
                                  "nur der Arbeitslohn des Ehegatten heranzuziehen, zu dessen Altersvorsorge der "
                                  "Arbeitgeber beiträgt. Die entgegenstehende Anweisung in den "
                                  "Einkommensteuer-Richtlinien 2003 (Abschnitt R 102 Sätze 2 und 3) ist überholt.");
        double ohneKuerzung = lies(f.KeinKuerzVorwegabzFuerL);
        if (zwei)
            ohneKuerzung += lies.ehegatte(f.KeinKuerzVorwegabzFuerL);
        // These wages were already taken out of lohn1 and lohn2 by the caller; here they only
        // appear in the text.
        if (ohneKuerzung > 0)
            text += QStringLiteral(" Nicht gekürzt wird der Vorwegabzug um den  Arbeitslohn, aus Dienstverhältnissen, "
                                   "mit denen kein Anspruch  auf Altersvorsorge verbunden ist (%1)")
                        .arg(ohneKuerzung, 0, 'f', 2);
        Hinweis(5205, {lohn1 + lohn2, text});
    } else if (lohn1 + lohn2 > 0) {
        HinweisOhneArgumente(5208);
    }
    int pflege1 = 0;
    int pflege2 = 0;
    const int sonstige = SonstigeVersicherungen(ctx, pflege1, pflege2);
    int beitraege = int(lies(f.RentenVersGesetzlBeruflRuerup)) + sonstige + int(lies(f.ANAnteilGesetzlRentenv));
    if (zwei)
        beitraege += int(lies.ehegatte(f.ANAnteilGesetzlRentenv));
    lies(f.Versicherungsbeitraege, beitraege);
    const int m = k.PflegeversicherungMax();
    // The cap applies to each person, so room left by one spouse does not help the other. With a
    // cap of 100, contributions of 150 and 20 give 120, not 170.
    const int pflegeAbzbar = std::min(m, pflege1) + std::min(m, pflege2);
    lies(f.FreiwPflegeversAbzbar, pflegeAbzbar);
    int a = beitraege - pflegeAbzbar;
    lies(f.VersichBeitrOhneAbzbPflegevers, a);

    int imVorwegabzug = 0;
    // With nothing left to deduct, the four fields are set to zero, so that figures from an
    // earlier calculation do not remain in the tree.
    if (a == 0) {
        for (TFastNodeAccess* feld : {f.Vorwegabzug, f.Kuerzung_Vorwegabzug, f.verbl_Vorwegabzug,
                                      f.Im_Rahmen_des_Vorwegabzugs_abzbar})
            lies(feld, 0);
    } else {
        const int vorweg = TTaxConsts::Vorwegabzug(ctx.TaxYear(), zwei);
        // The 16 per cent are truncated for each spouse separately: wages of 1004 each give 160 +
        // 160 = 320, whereas the joint sum would give 321.
        const int kuerzung = int(std::trunc(0.16 * sozLohn1)) + int(std::trunc(0.16 * sozLohn2));
        // High wages can use up the advance deduction entirely but must not turn it negative, or
        // the minimum below would become negative and increase the remainder.
        const int verbleibend = std::max(0, vorweg - kuerzung);
        imVorwegabzug = std::min(a, verbleibend);
        lies(f.Vorwegabzug, vorweg);
        // The reduction is stored with a negative sign, while the local variable stays positive.
        lies(f.Kuerzung_Vorwegabzug, -kuerzung);
        lies(f.verbl_Vorwegabzug, verbleibend);
        lies(f.Im_Rahmen_des_Vorwegabzugs_abzbar, imVorwegabzug);
        a -= imVorwegabzug;
    }
    lies(f.Rest_Vorsorgeaufw_nach_Vorwegabz, a);
    lies(f.VomRestNachVorwegabzAbzbar, 0);
    // Cleared first because the next stage stores a value here only when the remainder reaches the
    // basic maximum.
    lies(f.Rest_VorsAufw_nach_Abz2, 0);

    const int j = k.Grundhoechstbetrag(zwei);
    int vomRest = 0;
    int haelfte = 0;
    if (a == 0 || a < j) {
        vomRest = a;
        lies(f.Vorsorge_davon_50_Proz_abzf, 0);
        lies(f.Vorsorge_davon_max_abzugsf, 0);
    } else {
        vomRest = j;
        lies(f.Rest_VorsAufw_nach_Abz2, a - j);
        // Above the basic maximum half of the excess counts, up to half of that maximum. With a
        // maximum of 1000, a remainder of 1600 gives 1000 + 300, and a remainder of 2500 gives
        // 1000 + 500. Exactly one of the two result fields receives the half, and the other is
        // zeroed.
        if (a - j > j) {
            haelfte = int(std::trunc(j / 2.0));
            lies(f.Vorsorge_davon_50_Proz_abzf, 0);
            lies(f.Vorsorge_davon_max_abzugsf, haelfte);
        } else {
            haelfte = auf((a - j) / 2.0);
            lies(f.Vorsorge_davon_50_Proz_abzf, haelfte);
            lies(f.Vorsorge_davon_max_abzugsf, 0);
        }
    }
    lies(f.VomRestNachVorwegabzAbzbar, vomRest);

    // This total only tests whether anything was paid and never enters the result, so it does no
    // harm that care contributions already held in beitraege are counted again.
    const double alleBeitraege = beitraege + pflege1 + pflege2 + lies(f.PrivatVersMitKapWahlNettoBeitraege)
                                 + lies(f.PrivatVersOhneKapWahlNettoBeitraege);
    if (alleBeitraege < 1)
        return 0;
    return imVorwegabzug + vomRest + haelfte + pflegeAbzbar;
}

// Applies the rules used from 2005: pension contributions and the other provident expenses have
// separate maxima, and the two deductions are added at the end. The wage arguments must already be
// 0 for persons without Rentenstatus, since whatever is passed here lowers the first maximum.
double AltersvorsorgeNeuBerechnen(CalcContext& ctx, int rentenLohn1, int rentenLohn2)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    const TTaxConsts k = ctx.Consts();
    const bool zwei = personen(ctx) == 2;

    double e = lies(f.AGAnteilGesetzlRentenv);
    if (zwei)
        e += lies.ehegatte(f.AGAnteilGesetzlRentenv);
    const double beitraege = e + lies(f.RentenVersGesetzlBeruflRuerup);
    lies(f.AltersvorsorgeBeitraege, beitraege);
    const double hoechst = k.Hoechstbetrag10_3(zwei);
    lies(f.Hoechstbetrag10_3, hoechst);
    // The cap on the assessment base applies to the sum of both wages, not to each spouse.
    const double bmg = std::min(rentenLohn1 + rentenLohn2, k.KuerzungBMGMax());
    lies(f.KuerzungBMGRV10_3, bmg);
    lies(f.BeitragssatzRV, k.BeitragssatzRV());
    // The maximum is lowered by a notional contribution on these wages: a base of 30000 at a rate
    // of 19.5 per cent takes off 5850.
    const double kuerzung = bmg * k.BeitragssatzRV() / 100.0;
    lies(f.KuerzungGesRV10_3, kuerzung);
    const double rest = std::max(0.0, hoechst - kuerzung);
    lies(f.RestHoechstbet10_3, rest);
    // The remaining maximum is rounded before the comparison, and the outer bound keeps the
    // deduction from going below zero.
    const double voll = std::max(0.0, std::min(beitraege, gerundet(rest)));
    lies(f.AbzBet10_3_100Pro, voll);
    const double prozent = TTaxConsts::AbzugProzentBasis(ctx.TaxYear());
    lies(f.AbzBet10_3KuerzProz, prozent);
    const double gekuerzt = gerundet(prozent * voll / 100.0);
    lies(f.AbzBet10_3Gekuerzt, gekuerzt);
    // The share e first counts as a contribution and is taken off only after the percentage. With
    // e = 2000, other contributions of 2000, no cap reached and 60 per cent, the result is 2400 -
    // 2000 = 400. Subtracting e before the percentage would give a different amount, and a share
    // above the reduced sum gives 0.
    const double abzug10_3 = std::max(gekuerzt - e, 0.0);
    lies(f.AbzBet10_3, abzug10_3);

    // The maximum depends on a property of each person, so the spouses' values are looked up
    // singly and added instead of doubling one of them.
    double hoechst10_4 = TTaxConsts::Hoechstbetrag10_4(ctx.Inputs().KVSteuerfrei(ctx.PersonIndex()));
    if (zwei)
        hoechst10_4 += TTaxConsts::Hoechstbetrag10_4(ctx.Inputs().KVSteuerfrei(1));
    lies(f.Hoechstbetrag10_4, hoechst10_4);
    int pflege1 = 0;
    int pflege2 = 0;
    const double sonstige = SonstigeVersicherungen(ctx, pflege1, pflege2);
    lies(f.VersichBeitraege10_1_3, sonstige);
    const double abzug10_4 = std::min(hoechst10_4, sonstige);
    lies(f.Abzugsbetrag10_4, abzug10_4);
    return abzug10_3 + gerundet(abzug10_4);
}

int VorsorgeaufwandBerechnen(CalcContext& ctx)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    const TRunState& run = ctx.Run();
    const bool zwei = personen(ctx) == 2;
    // Pension payments and wages exempt from the reduction are taken out here for both sets of
    // rules; the lower bound covers deductions that exceed the wages.
    const int lohn1 = std::max(0, int(run.AnEm.Arbeitslohn - lies(f.VersorgungsBez) - lies(f.KeinKuerzVorwegabzFuerL)));
    const int lohn2 = zwei ? std::max(0, int(run.AnEf.Arbeitslohn - lies.ehegatte(f.VersorgungsBez)
                                             - lies.ehegatte(f.KeinKuerzVorwegabzFuerL)))
                           : 0;
    // Two different flags decide which wages count: this one feeds the 16 per cent reduction of
    // the old rules, Rentenstatus further down feeds the notional contribution of the new ones.
    const int sozLohn1 = run.AnEm.AltersversorgungArbeitgeber ? lohn1 : 0;
    const int sozLohn2 = run.AnEf.AltersversorgungArbeitgeber ? lohn2 : 0;
    lies(f.PrivatVersMitKapWahlProzAnsatz, 88.0);
    // Must be stored before either set of rules runs, because both read it through
    // SonstigeVersicherungen. Net contributions of 1000 count with 880.
    lies(f.PrivatVersMitKapWahlBetragAnsatz, auf(lies(f.PrivatVersMitKapWahlNettoBeitraege) * 88.0 / 100.0));

    const int alt = VorsorgeAltBerechnen(ctx, lohn2, lohn1, sozLohn2, sozLohn1);
    const int rentenLohn1 = run.AnEm.Rentenstatus ? lohn1 : 0;
    const int rentenLohn2 = run.AnEf.Rentenstatus ? lohn2 : 0;
    // Before 2005 the new rules count as 0 and are not run, so the old result wins the comparison
    // below and the tree fields of the new rules stay untouched.
    const int neu = ctx.TaxYear() < 2005 ? 0 : int(AltersvorsorgeNeuBerechnen(ctx, rentenLohn1, rentenLohn2));
    lies(f.AbzugVorsorgeNeu, neu);
    lies(f.AbzugVorsorgeAlt, alt);
    const int besser = std::max(neu, alt);
    lies(f.BeschraenktAbzfSondera, besser);
    return besser;
}

int VorsorgepauschaleNeu(CalcContext& ctx)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    const TTaxConsts k = ctx.Consts();
    const bool gemeinsam = ctx.Global().JointAssessment();
    // Wages less both allowances, cut to whole euros and held between 0 and the contribution
    // ceiling; the ceiling applies to each spouse separately.
    const auto basis = [&](double lohn, double versorgungsFb, double altersentlastung) {
        return std::min(int(std::trunc(std::max(0.0, lohn - versorgungsFb - altersentlastung))),
                        k.BBGRentenversicherung());
    };
    const int basis1 = basis(ctx.Run().AnEm.Arbeitslohn, lies(f.Versorgungsfreibetrag), lies(f.Altersentlastungsbetrag));
    const int basis2 = gemeinsam ? basis(ctx.Run().AnEf.Arbeitslohn, lies.ehegatte(f.Versorgungsfreibetrag),
                                         lies.ehegatte(f.Altersentlastungsbetrag))
                                 : 0;
    // The cap limits only the 11 per cent part. The pension shares below are added afterwards and
    // may lift the result above it.
    double pauschale = std::min(0.11 * (basis1 + basis2), double(TTaxConsts::VorsorgepauschaleMax(ctx.TaxYear(), gemeinsam)));
    const double p = TTaxConsts::AbzugProzentRV(ctx.TaxYear());
    // Half of 19.5 per cent of the base, of which p per cent counts. A base of 20000 with p = 20
    // gives 1950, of which 390 remain.
    const auto rentenanteil = [&](int b) { return 19.5 * b / 200.0 * p / 100.0; };
    if (!ctx.Run().AnEm.Rentenstatus && !ctx.Grunddat(0).ZweitesFlag())
        pauschale += rentenanteil(basis1);
    if (gemeinsam && !ctx.Run().AnEf.Rentenstatus && !ctx.Grunddat(1).ZweitesFlag())
        pauschale += rentenanteil(basis2);
    return auf(pauschale);
}

// Computes the allowance from 20 per cent of each wage base. The Rentenstatus flags decide the
// route: flagged persons get a plain cap, others pass through the stages of advance deduction,
// basic maximum and half maximum.
int VorsorgepauschaleAlt(CalcContext& ctx)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    const TTaxConsts k = ctx.Consts();
    const int jahr = ctx.TaxYear();
    const bool gemeinsam = ctx.Global().JointAssessment();
    const bool split = splitting(ctx);
    const TArbeitnehmerSatz& an1 = ctx.Run().AnEm;
    const TArbeitnehmerSatz& an2 = ctx.Run().AnEf;
    const bool hat1 = an1.Arbeitslohn != 0;
    const bool hat2 = gemeinsam && an2.Arbeitslohn != 0;
    if (!hat1 && !hat2)
        return 0;
    const auto basis = [&](const TArbeitnehmerSatz& an, bool ehegatte) {
        const auto feld = [&](TFastNodeAccess* a) { return ehegatte ? lies.ehegatte(a) : lies(a); };
        const double ae2004 = feld(f.Altersentlastungsbetrag2004);
        // The old-age relief is limited to 40 per cent of the wages without pension payments; a
        // stored relief of 0 skips the calculation.
        const double r = ae2004 != 0 ? std::min(ae2004, 0.4 * (an.Arbeitslohn - feld(f.VersorgungsBez))) : 0.0;
        return std::trunc(std::max(0.0, an.Arbeitslohn - feld(f.Versorgungsfreibetrag2004) - r));
    };
    double b1 = hat1 ? basis(an1, false) : 0.0;
    double b2 = hat2 ? basis(an2, true) : 0.0;
    const bool fl1 = an1.Rentenstatus;
    const bool fl2 = an2.Rentenstatus;
    // From 2005 this is the comparison of s. 10c (5) EStG: the 2004 rules with the year's advance
    // deduction, so the caps stay those of 2004.
    const int regeljahr = std::min(jahr, 2004);
    const double kappe = TTaxConsts::VorsorgepauschaleMax(regeljahr, split);
    const double einzelKappe = TTaxConsts::VorsorgepauschaleMax(regeljahr, false);
    const double vorweg = TTaxConsts::Vorwegabzug(jahr, split);

    // Applies the stages to 20 per cent of the bases: v in full, then up to g, then half of the
    // rest up to kh. With s = 5000, v = 3000, g = 1000 and kh = 400, the result is 3000 + 1000 +
    // 400 = 4400. With g and kh at 0 it becomes a plain cap at v. The bases are captured by
    // reference, so a later change to b1 or b2 affects the next call.
    const auto kern = [&](double v, double g, double kh, bool zweiterDurchgang) {
        double s1 = 0.2 * b1;
        double s2 = 0.2 * b2;
        // When just one of two earners is flagged, that person's share is limited to the cap for a
        // single person. The second pass leaves this out and relies on the joint cap alone.
        if (!zweiterDurchgang) {
            if (fl1 && !fl2 && hat2)
                s1 = std::min(s1, einzelKappe);
            if (fl2 && !fl1 && hat1)
                s2 = std::min(s2, einzelKappe);
        }
        const double s = s1 + s2;
        if (v >= s)
            return std::trunc(s);
        double r = g > 0 ? v + std::min(std::trunc(s - v), g) : v;
        if (s - v > g)
            r += std::min(std::trunc((s - v - g) / 2.0), kh);
        return r;
    };
    // Reduces the advance deduction by 16 per cent of both bases together, never below zero; it
    // reads the bases as they stand at the time of the call.
    const auto restVorweg = [&](double abzug) { return std::max(0.0, std::trunc(abzug - 0.16 * (b1 + b2))); };

    double pauschale = 0.0;
    if (hat1 && hat2 && fl1 && fl2) {
        pauschale = std::min(std::trunc(0.2 * (b1 + b2)), kappe);
    } else if (hat1 && hat2 && fl1 != fl2) {
        // Mixed couples are calculated twice and the higher result counts. This first pass needs
        // both bases, so it has to come before one of them is cleared.
        const double erst = kern(restVorweg(TTaxConsts::Vorwegabzug(jahr, true)), TTaxConsts::Grundhoechstbetrag(jahr, true),
                                 k.HalberHoechstbetrag(true), false);
        (fl1 ? b2 : b1) = 0.0;
        // The base of the unflagged spouse is now 0, so this pass covers only the flagged spouse,
        // with kappe as a plain cap.
        const double zweit = kern(kappe, 0, 0, true);
        pauschale = std::max(erst, zweit);
    } else if (hat1 && hat2) {
        pauschale = kern(restVorweg(vorweg), TTaxConsts::Grundhoechstbetrag(jahr, true), k.HalberHoechstbetrag(true), false);
    } else if ((hat1 && fl1) || (hat2 && fl2)) {
        // A single earner with the flag: the zero stages leave only the cap.
        pauschale = kern(kappe, 0, 0, false);
    } else {
        pauschale = kern(restVorweg(vorweg), k.Grundhoechstbetrag(split), k.HalberHoechstbetrag(split), false);
    }
    return RoundToTableStep(int(pauschale), 1, jahr, false, &ctx.WorkRecords().w070);
}

// --- the other special expenses

int AusbildungskostenAbzug(CalcContext& ctx, int spouse)
{
    const TSonderAusg sa(ctx);
    const TTaxConsts k = ctx.Consts();
    // The cap below applies per person, so a couple needs one call for each spouse, as
    // UebrigeSonderausgaben does; capping the sum would let one spouse use the other's room.
    int betrag = TTaxConsts::AufrundenEuro(sa.Ausbildungskosten(spouse));
    if (betrag > k.AusbildungskostenMax()) {
        betrag = k.AusbildungskostenMax();
        QString text;
        if (ctx.Global().JointAssessment())
            text = PasFuncText(spouse == 2 ? 3 : 2);
        Hinweis(5304, {text, betrag});
    }
    return betrag;
}

int SpendenBerechnen(CalcContext& ctx)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    const TTaxConsts k = ctx.Consts();
    const int zahl = personen(ctx);
    // The maximum for the tax credit grows with the number of persons and serves both the party
    // and the voters' association donations.
    const double c = double(k.SpendenHalbMax()) * zahl;
    const TW013& w013 = ctx.WorkRecords().w013;

    const double partei = TParteispenden().Amount(ctx, ctx.PersonIndex(), ctx.Document());
    lies(f.BeitrSpendenPartei, auf(partei));
    double gutschrift = auf(partei / 2.0);
    double parteiRest = 0.0;
    if (gutschrift > c) {
        gutschrift = c;
        // A credit of c uses up donations of 2 * c; only the part beyond that moves on to the
        // deduction. With c = 1000, donations of 2600 give a credit of 1000 and a rest of 600.
        parteiRest = partei - 2 * c;
        Hinweis(5279, {partei, c});
    } else if (partei > 0) {
        Hinweis(5278, {partei});
    }
    lies(f.BeitrSpendenParteiAbzugNach34g, gutschrift);

    const double wahlverein = TWahlverein().Amount(ctx, ctx.PersonIndex(), ctx.Document());
    const double wahlHaelfte = std::trunc(wahlverein / 2.0);
    lies(f.SpendenWahlverein, wahlHaelfte);
    // Unlike party donations, nothing above the maximum is carried over to the deduction.
    lies(f.SpendenabzWahlverein, std::min(wahlHaelfte, c));
    if (wahlHaelfte >= c && wahlHaelfte > 0)
        Hinweis(5280, {wahlHaelfte, c});
    else if (wahlHaelfte > 0)
        Hinweis(5281, {wahlHaelfte});

    const double parteiMax = k.ParteispendenMax(zahl == 2);
    // What exceeds this second maximum is not deducted at all.
    if (parteiRest >= parteiMax) {
        parteiRest = parteiMax;
        Hinweis(5283, {parteiMax});
    } else if (parteiRest > 0) {
        Hinweis(5284, {parteiRest});
    }
    lies(f.BeitrSpendenParteiAbzugNach10b, parteiRest);

    const double wiss = w013.SpendenWissenschaftlich;
    const double kirch = w013.SpendenKirchlich;
    double erster = 0.0;
    double zweiter = 0.0;
    if (wiss != 0 || kirch != 0) {
        // A negative total income would give a negative limit, hence the lower bound of 0.
        const double grenze = std::max(0.0, 0.05 * ctx.Run().TotalIncomeAmount);
        erster = std::min(wiss, grenze);
        HinweisOhneArgumente(parteiRest > 0 ? 5286 : 5285);
        // Scientific donations use the first 5 per cent; what is left of them shares a second 5
        // per cent with the church donations. With an income of 40000 the limit is 2000: 3000
        // scientific and 500 church give 2000 + 1500 = 3500.
        zweiter = std::min(wiss - erster + kirch, grenze);
        if (zweiter > 0)
            Hinweis(zweiter < wiss - erster + kirch ? 5288 : 5289, {zweiter, grenze});
        else
            HinweisOhneArgumente(5290);
    }
    const int allgemein = auf(erster + zweiter);

    double neu = w013.SpendenStiftungNeu;
    double andere = w013.SpendenStiftungAndere;
    // Foundation donations may fill only the part of the scientific and church donations that the
    // percentage limits left over. With 5000 donated, 3000 already deducted, neu = 1000 and andere
    // = 1500, the excess is 500. It is taken from andere first, so 1000 of each remain. Without
    // this step the same donation would be deducted twice.
    double ueber = neu + andere + allgemein - wiss - kirch;
    if (ueber > 0) {
        const double ausAndere = std::min(ueber, andere);
        andere -= ausAndere;
        neu -= std::min(ueber - ausAndere, neu);
    }
    neu = std::min(neu, double(k.StiftungNeuMax()));
    andere = std::min(andere, double(k.StiftungAndereMax()));
    const double stiftungen = std::trunc(neu + andere);
    if (stiftungen > 0)
        Hinweis(5293, {stiftungen});

    double spenden = parteiRest + allgemein + stiftungen;
    if (spenden < 1)
        spenden = 0;
    else
        Hinweis(5291, {spenden});
    lies(f.Spenden_10b, spenden);
    // Only the deduction is returned; the credits for party and voters' association donations stay
    // in their tree fields.
    return int(spenden);
}

// Adds the remaining special expenses or the lump sum, whichever is higher, to laufend, which
// already holds the provident part on entry.
void UebrigeSonderausgaben(CalcContext& ctx, int unbeschraenkt, int& laufend)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    const TTaxConsts k = ctx.Consts();
    const bool zwei = personen(ctx) == 2;

    std::unique_ptr<TKiStSummen> kist;
    if (zwei)
        kist = std::make_unique<TKiStSummenZusammenVa>(ctx.CurrentPerson());
    else
        kist = std::make_unique<TKiStSummenEinzelVa>(ctx.CurrentPerson());
    const double kistGezahlt = kist->Paid();
    const double kistErstattet = kist->Refunded();
    const double kistVoraus = kist->Prepayments();
    const double kistAbzugsfaehig = kist->Deductible();
    lies(f.KiSt_Vorauszahlungen, kistVoraus);
    lies(f.SoAGezahlteKiSt, kistGezahlt);
    lies(f.SoAErstatteteKiSt, kistErstattet);
    lies(f.SoAAbzugsfaehigeKiSt, kistAbzugsfaehig);
    const bool kistZaehlt = kistGezahlt != 0 || kistErstattet != 0;
    const int kirchensteuer = int(gerundet(kistAbzugsfaehig));

    const int steuerberatung = 0;
    lies(f.Steuerberatungskosten, steuerberatung);

    int ausbildung = AusbildungskostenAbzug(ctx, 1);
    lies(f.Aus_WeiterbildungAbzBar, ausbildung);
    if (zwei) {
        ausbildung += AusbildungskostenAbzug(ctx, 2);
        // In the joint document index 0 carries the sum of both spouses and replaces the first
        // spouse's amount stored above.
        f.Aus_WeiterbildungAbzBar->SetFloat(0, docZusammenVA, ausbildung);
    }

    int schulgeld = 0;
    bool uebersprungen = false;
    // The bound matters because Werte maps every higher number onto slot 12, so a longer loop
    // would read that child's fees again.
    const int kinder = std::min(ctx.Inputs().AnzahlKinder(), kMaxKinder);
    for (int n = 1; n <= kinder; ++n) {
        const double betrag = ctx.Kinder().Werte(n).Schulgeld;
        if (betrag <= 0 || !ctx.Kinder().Satz(ctx, n))
            continue;
        // School fees count only for a child with an allowance or child benefit in some month.
        // Skipped children lead to a single notice after the loop, however many there are.
        if (!KindHatFbOderKindergeld(ctx, n)) {
            uebersprungen = true;
            continue;
        }
        schulgeld += int(std::trunc(betrag));
    }
    if (uebersprungen)
        HinweisOhneArgumente(5292);
    lies(f.InsgesamtEingegebSchulgeld, schulgeld);
    // 30 per cent of the fees of all counted children together: 4000 gives 1200.
    const int schulgeldAbzug = auf(0.3 * schulgeld);
    lies(f.Abzfaehiges_Schulgeld, schulgeldAbzug);

    // Reads back the maintenance that SonderausgabenBerechnen stored for both spouses; it is not
    // passed as an argument.
    int unterhalt = int(lies(f.Unterhaltsleistungen_Par_10));
    if (zwei)
        unterhalt += int(lies.ehegatte(f.Unterhaltsleistungen_Par_10));
    const int spenden = SpendenBerechnen(ctx);
    const int n = unterhalt + unbeschraenkt + ausbildung + schulgeldAbzug + spenden + steuerberatung + kirchensteuer;
    // This value lasts only if the lump sum wins; otherwise a nonzero amount is stored again below
    // for every variant.
    lies(f.Renten_dauernde_Lasten, ctx.Global().AssessmentVariant() == 4 ? unbeschraenkt : 0);

    const int pauschbetrag = k.SonderausgabenPb(splitting(ctx));
    // Equality goes to the actual expenses. A sum of 0 takes the lump sum without a notice.
    if (n < pauschbetrag) {
        if (n > 0) {
            // Lists what was entered below the lump sum.
            QString text;
            if (unterhalt != 0)
                text += PasFuncText(14, unterhalt);
            if (unbeschraenkt != 0)
                text += PasFuncText(15, unbeschraenkt);
            if (ausbildung != 0)
                text += PasFuncText(16, ausbildung);
            if (kistZaehlt)
                text += PasFuncText(17, kirchensteuer);
            if (steuerberatung != 0)
                text += PasFuncText(18, steuerberatung);
            if (spenden != 0)
                text += PasFuncText(19, spenden);
            if (schulgeldAbzug > 0)
                text += PasFuncText(20, 30, schulgeldAbzug);
            Hinweis(5302, {text, pauschbetrag});
        }
        lies(f.unbeschr_abzugsf_Sonderausg_Pb, pauschbetrag);
        laufend += pauschbetrag;
        // The lump sum replaces the single items, so the stored maintenance is reset. This must
        // come after the amounts were read into unterhalt.
        lies(f.Unterhaltsleistungen_Par_10, 0);
        if (zwei)
            f.Unterhaltsleistungen_Par_10->SetFloat(1, docZusammenVA, 0);
    } else {
        lies(f.unbeschr_abzugsf_Sonderausg_Pb, 0);
        laufend += spenden + unterhalt + steuerberatung + (kistZaehlt ? kirchensteuer : 0);
        if (unbeschraenkt != 0) {
            lies(f.Renten_dauernde_Lasten, unbeschraenkt);
            laufend += unbeschraenkt;
        }
        laufend += ausbildung + schulgeldAbzug;
    }
    // Added in both cases and left out of the comparison, so it does not use up the lump sum.
    laufend += TTaxConsts::AbrundenEuro(lies(f.AltVorsAnsatz));
}

int SonderausgabenBerechnen(CalcContext& ctx)
{
    TFNS& f = felder(ctx);
    const Leser lies{ctx, f};
    const TTaxConsts k = ctx.Consts();
    const bool gemeinsam = ctx.Global().JointAssessment();
    const bool zwei = personen(ctx) == 2;
    int laufend = 0;
    const TSonderAusg sa(ctx);
    const int person = ctx.CurrentPerson();

    int unterhalt = auf(sa.Unterhalt(person));
    // Stored before UebrigeSonderausgaben runs, which takes the maintenance from these fields.
    lies(f.Unterhaltsleistungen_Par_10, unterhalt);
    int unbeschraenkt = auf(sa.Unbeschraenkt(person) + sa.ProzentTeil(person));
    if (zwei) {
        const int unterhalt2 = auf(sa.Unterhalt(2));
        f.Unterhaltsleistungen_Par_10->SetFloat(1, docZusammenVA, unterhalt2);
        unterhalt += unterhalt2;
        unbeschraenkt += auf(sa.Unbeschraenkt(2) + sa.ProzentTeil(2));
    }
    if (unterhalt > k.UnterhaltGrenze())
        Hinweis(5271, {unterhalt, k.UnterhaltGrenze(), k.UnterhaltGrenze()});

    const TRunState& run = ctx.Run();
    const bool ohneBeitraege1 = lies(f.ANAnteilGesetzlRentenv) == 0 && lies(f.ANSoziVersOhnRentenv) == 0;
    const bool ohneBeitraege2 =
        lies.ehegatte(f.ANAnteilGesetzlRentenv) == 0 && lies.ehegatte(f.ANSoziVersOhnRentenv) == 0;
    if ((run.AnEm.Sozialversicherungspflichtig && ohneBeitraege1)
        || (!run.AnEm.Sozialversicherungspflichtig && run.AnEf.Sozialversicherungspflichtig && ohneBeitraege2))
        HinweisOhneArgumente(5273);

    const int vorsorge = VorsorgeaufwandBerechnen(ctx);
    // From 2005 the old standard allowance stays where it is higher (s. 10c (5) EStG).
    const int pauschale = ctx.TaxYear() < 2005 ? VorsorgepauschaleAlt(ctx)
                                               : std::max(VorsorgepauschaleNeu(ctx), VorsorgepauschaleAlt(ctx));
    int geschrieben = 0;
    // On equal amounts the actual expenses win. geschrieben then stays 0, so both allowance fields
    // below are zeroed.
    if (vorsorge < pauschale) {
        laufend += pauschale;
        geschrieben = pauschale;
    } else {
        laufend += vorsorge;
    }
    const bool mitLohn = run.AnEm.Arbeitslohn != 0 || (gemeinsam && run.AnEf.Arbeitslohn != 0);
    // One allowance, two fields: with wages it is stored here, without wages in VorsorgePb. The
    // other field receives 0, so it is never shown twice.
    lies(f.Vorsorgepauschale, mitLohn ? geschrieben : 0);
    lies(f.VorsorgePb, mitLohn ? 0 : geschrieben);

    UebrigeSonderausgaben(ctx, unbeschraenkt, laufend);

    // Home-ownership deduction, lost above the income limit.
    const TW013& w013 = ctx.WorkRecords().w013;
    int eigenheim = w013.EigenheimSumme;
    ctx.Run().HomeOwnershipIncomeLimit = false;
    // The income limit is multiplied by the number of persons, and the deduction is lost only when
    // total income exceeds it; an income equal to the limit keeps it.
    if (double(k.EigenheimEinkGrenze()) * personen(ctx) < run.TotalIncomeAmount && w013.EigenheimAbzugJahr > 0) {
        Hinweis(5275, {k.EigenheimEinkGrenze(), w013.EigenheimAbzugJahr});
        // For couples a further notice follows when at least one spouse alone stays below the
        // limit for a single person.
        if (zwei
            && (f.Summe_der_Einkuenfte->GetFloat(0, docZusammenVA) < k.EigenheimEinkGrenze()
                || f.Summe_der_Einkuenfte->GetFloat(1, docZusammenVA) < k.EigenheimEinkGrenze()))
            HinweisOhneArgumente(5276);
        // True when the lost amount is all that remains beside the two other items. With a sum of
        // 5000, items of 1000 and 500 and a yearly amount of 3500 the flag is set, and 1500 remain
        // below. It must be evaluated before eigenheim is reduced.
        ctx.Run().HomeOwnershipIncomeLimit =
            eigenheim - w013.EigenheimPosten1 - w013.EigenheimPosten2 == w013.EigenheimAbzugJahr;
        eigenheim -= w013.EigenheimAbzugJahr;
    }
    // The home-ownership amount goes only into the tree and is not part of the returned sum.
    lies(f.Steuerbeg_Par_10e, eigenheim);
    return laufend;
}

// --- subsidised pension contract

int RiesterAbzugBerechnen(CalcContext& ctx)
{
    TFNS& f = felder(ctx);
    const TTaxConsts k = ctx.Consts();
    const TBereRiester riester(ctx);
    const int doc = ctx.Document();
    const bool gemeinsam = ctx.Global().JointAssessment();

    // person selects the contract, while spouse and document select the tree cells to fill; the
    // two numberings differ, with persons counted from 1 and tree indexes from 0.
    const auto eigenerAbzug = [&](int person, int spouse, int document, bool vomEhegatten) {
        const double hoechst = k.AltersvorsorgeMax();
        f.AltVorsHB->SetFloat(spouse, document, hoechst);
        // Without a contract the fields are zeroed to remove earlier figures, but the maximum
        // stored above stays.
        if (!riester.HatVertrag(person)) {
            for (TFastNodeAccess* a : {f.AltVorsEigenb, f.AltVorsZulAnsp, f.AltVorsEigenbVomEga, f.AltVorsZulAnspVomEga,
                                       f.AltVorsBeitrOderHB})
                a->SetFloat(spouse, document, 0);
            return 0;
        }
        double beitraege = riester.Beitraege(person);
        double zulage = riester.Zulage(person);
        f.AltVorsEigenb->SetFloat(spouse, document, beitraege);
        f.AltVorsZulAnsp->SetFloat(spouse, document, zulage);
        const int anderer = person == 1 ? 2 : 1;
        // The partner's amounts are included only if the partner has no contract; otherwise they
        // belong to the partner's own deduction and would count twice.
        if (vomEhegatten && !riester.HatVertrag(anderer)) {
            f.AltVorsEigenbVomEga->SetFloat(spouse, document, riester.Beitraege(anderer));
            f.AltVorsZulAnspVomEga->SetFloat(spouse, document, riester.Zulage(anderer));
            beitraege += riester.Beitraege(anderer);
            zulage += riester.Zulage(anderer);
        } else {
            f.AltVorsEigenbVomEga->SetFloat(spouse, document, 0);
            f.AltVorsZulAnspVomEga->SetFloat(spouse, document, 0);
        }
        // Contributions and allowance share one maximum, even when the partner's amounts are
        // included. With a maximum of 2000, 1700 + 150 gives 1850 and 1700 + 400 gives 2000.
        const double ansatz = std::min(hoechst, beitraege + zulage);
        f.AltVorsBeitrOderHB->SetFloat(spouse, document, ansatz);
        return TTaxConsts::AufrundenEuro(ansatz);
    };

    const int person = ctx.CurrentPerson();
    const int anderer = person == 1 ? 2 : 1;
    // The joint document always considers the partner. Separate documents do so only if the
    // partner is indirectly entitled, and a single assessment additionally requires that the joint
    // setting is on.
    const bool vomEhegatten = doc == docZusammenVA
                              || (riester.MittelbarBerechtigt(anderer)
                                  && (doc == docGetrennteVA || (doc == docEinzelVA && gemeinsam)));
    int abzug = eigenerAbzug(person, ctx.PersonIndex(), doc, vomEhegatten);
    if (doc == docZusammenVA) {
        // The wife's contract is deducted like the husband's (s. 10a (1), (3) EStG).
        if (riester.HatVertrag(2)) {
            // Passing false keeps the first spouse's amounts out of this second deduction, which
            // has its own maximum.
            abzug += eigenerAbzug(2, 1, docZusammenVA, false);
        } else {
            // Here the maximum is zeroed too, whereas eigenerAbzug would store the full one even
            // without a contract.
            f.AltVorsHB->SetFloat(1, docZusammenVA, 0);
            f.AltVorsBeitrOderHB->SetFloat(1, docZusammenVA, 0);
        }
    }
    return abzug;
}

} // namespace px::taxcalc
