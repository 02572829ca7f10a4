#include "taxcalc/uAussergewBelastung.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"
#include "taxcalc/uKinder.h"

#include <algorithm>
#include <cmath>

namespace px::taxcalc {

namespace {

TFNS& felder(CalcContext& ctx)
{
    ctx.Tree().EnsureLoaded();
    return *ctx.GetFNS();
}

bool zusammen(const CalcContext& ctx)
{
    return ctx.Document() == docZusammenVA;
}

void schreibe(CalcContext& ctx, TFastNodeAccess* a, double v)
{
    a->SetFloat(ctx.PersonIndex(), ctx.Document(), v);
}

int tarif(CalcContext& ctx)
{
    if (ctx.Run().SplitDivisor > 0)
        return ctx.Run().SplitDivisor;
    return zusammen(ctx) ? 2 : 1;
}

int monatVon(double tag)
{
    if (tag == TPflegAltHeimKlasseBase::kLeeresDatum)
        return 0;
    const int ymd = DateToYMD(tag);
    return ymd > 0 ? TTaxConsts::MonthOf(ymd) : 0;
}

} // namespace

int TSonstAGB::SonstAgbBetrag(int /*spouse*/) const
{
    return m_context.Inputs().AgBZumutbar;
}

void ZumutbareBelastung(CalcContext& ctx, double& betrag)
{
    TFNS& f = felder(ctx);
    const TTaxConsts k = ctx.Consts();
    int kinder = 0;
    const int anzahl = std::min(ctx.Inputs().AnzahlKinder(), kMaxKinder);
    for (int n = 1; n <= anzahl; ++n) {
        const TKindsatz* s = ctx.Kinder().Satz(ctx, n);
        if (s && (s->IrgendeinFb || ctx.Kinder().Werte(n).Kindergeld[12] > 0))
            ++kinder;
    }
    const double g = ctx.Run().TotalIncomeAmount;
    const int t = tarif(ctx);
    const int stufe = g <= k.ZumutbarGrenze1() ? 0 : g <= k.ZumutbarGrenze2() ? 1 : 2;
    static constexpr int mitKindern[2][3] = {{2, 3, 4}, {1, 1, 2}};
    const int prozent = kinder == 0 ? 6 + stufe - t : mitKindern[kinder >= 3 ? 1 : 0][stufe];
    betrag = std::max(0.0, std::trunc(g * prozent / 100.0));
    schreibe(ctx, f.zumutb_Belas_Proz, prozent);
    schreibe(ctx, f.zumutb_Belas_BMG, std::trunc(g));
}

void PflegekostenPruefen(CalcContext& ctx, int& sonstige, int& pauschbetrag, double zumutbar)
{
    TFNS& f = felder(ctx);
    const TTaxConsts k = ctx.Consts();
    const TW013& w = ctx.WorkRecords().w013;
    pauschbetrag = 0;
    if (w.PflegeKosten == 0 && !w.PflegePbGewaehrt1 && !w.PflegePbGewaehrt2 && !w.PflegeFlag3 && w.PflegePbTeiler == 0) {
        schreibe(ctx, f.PflegeKostenStattPb, 0);
        schreibe(ctx, f.PflegeErstattungStattPb, 0);
        return;
    }
    const bool gewaehrt = w.PflegePbGewaehrt1 || w.PflegePbGewaehrt2;
    const int teiler = w.PflegePbTeiler + 1;
    int pb = 0;
    QString vermerk;
    if (gewaehrt) {
        pb = k.PflegePauschbetrag() / teiler;
        vermerk = QStringLiteral("\n\rDer Pauschbetrag wurde berücksichtigt.");
    } else {
        TBaseHinweisAdmin::HinweisMelden(ctx, 12001);
    }
    const int kosten = w.PflegeKosten;
    if (kosten == 0) {
        pauschbetrag = pb;
        schreibe(ctx, f.PflegeKostenStattPb, 0);
        schreibe(ctx, f.PflegeErstattungStattPb, 0);
        return;
    }
    const int r = w.PflegeErstattungen;
    const int d = std::max(0, TTaxConsts::AbrundenEuro(zumutbar - sonstige));
    if (pb < kosten - d || r != 0) {
        const int tatsaechlich = TTaxConsts::AufrundenEuro(std::max(kosten - r, 0));
        schreibe(ctx, f.PflegeKostenStattPb, tatsaechlich);
        sonstige += tatsaechlich;
        // Proof attached or presented: this library asks for neither.
        f.PflegeKoBezeichStattPb->SetText(ctx.PersonIndex(), ctx.Document(), QStringLiteral("Häusliche Pflegekosten"));
        if (r >= 1)
            TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12002, {kosten, r, kosten - r});
        else if (w.PflegePbTeiler == 0 || !gewaehrt)
            TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12004, {kosten, d, pb});
        else
            TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12003, {kosten, d, pb, k.PflegePauschbetrag(), teiler});
    } else {
        if (w.PflegePbTeiler > 0 && gewaehrt)
            TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12005, {kosten, d, pb, teiler, vermerk});
        else
            TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12006, {kosten, d, pb, vermerk});
        pauschbetrag = pb;
        schreibe(ctx, f.PflegeKostenStattPb, 0);
        schreibe(ctx, f.PflegeErstattungStattPb, 0);
    }
}

int KfzKostenBehinderteSumme(CalcContext& ctx)
{
    int summe = ctx.BehindDatPerson(ctx.CurrentPerson()).KfzKosten();
    if (zusammen(ctx))
        summe += ctx.BehindDatPerson(2).KfzKosten();
    const int anzahl = std::min(ctx.Inputs().AnzahlKinder(), kMaxKinder);
    for (int n = 1; n <= anzahl; ++n) {
        const TKindsatz* s = ctx.Kinder().Satz(ctx, n);
        const TBehindDat& b = ctx.Kinder().BehindDat(n);
        if (s && s->IrgendeinFb && b.BetragA() >= 1 && s->PbAnteilProzent >= 1)
            summe += b.KfzKosten();
    }
    return summe;
}

int SonstigeAgbBerechnen(CalcContext& ctx)
{
    TFNS& f = felder(ctx);
    double z = 0.0;
    ZumutbareBelastung(ctx, z);
    int p = 0;
    if (ctx.Document() != docGetrennteVA) {
        schreibe(ctx, f.PflegeKostenStattPb, 0);
        schreibe(ctx, f.PflegeErstattungStattPb, 0);
        schreibe(ctx, f.KfzKostenBehinderter, KfzKostenBehinderteSumme(ctx));
        const int andere = TSonstAGB(ctx).SonstAgbBetrag(ctx.CurrentPerson());
        schreibe(ctx, f.andere_agB, andere);
        p = std::max(andere, 0);
        schreibe(ctx, f.zumutb_Belas_Par33, std::trunc(z));
        int pb = 0;
        PflegekostenPruefen(ctx, p, pb, z);
        schreibe(ctx, f.Pflege_Pauschbetrag, pb);
    }
    schreibe(ctx, f.SonstAGBVorAbzugZumutbB, std::max(p, 0));
    if (p > 0)
        p = std::max(0, p - int(std::trunc(z)));
    return p;
}

void PflegeheimBerechnen(CalcContext& ctx, const TPflegAltHeimKlasse* daten)
{
    TFNS& f = felder(ctx);
    const TTaxConsts k = ctx.Consts();
    const TPflegAltHeimKlasse leer;
    const TPflegAltHeimKlasse& d = daten ? *daten : leer;
    const int heimVon = monatVon(d.HeimVon), heimBis = monatVon(d.HeimBis);
    const int hilfeVon = monatVon(d.HilfeVon), hilfeBis = monatVon(d.HilfeBis);

    double q = 0.0;
    if (!ctx.Global().JointAssessment() || ctx.Document() != docEinzelVA) {
        q = TTaxConsts::AufrundenEuro(d.Jahresbetrag);
    } else if ((ctx.CurrentPerson() == 1 && d.Ehegatte1) || (ctx.CurrentPerson() == 2 && d.Ehegatte2)) {
        q = d.Ehegatte1 && d.Ehegatte2 ? RundenStellen(0, true, d.Jahresbetrag / 2.0)
                                       : TTaxConsts::AufrundenEuro(d.Jahresbetrag);
    }
    if (q == 0) {
        f.Alten_Pflegeheim_InBescheidAusgeben->SetBoolean(ctx.PersonIndex(), ctx.Document(), false);
        schreibe(ctx, f.AltenPflegeheimAbzug, 0);
        return;
    }
    int heimMonate = 0;
    int hilfeMonate = 0;
    for (int m = 1; m <= 12; ++m) {
        if (d.HeimVon != d.HeimBis && heimVon > 0 && m >= heimVon && m <= heimBis)
            ++heimMonate;
        else if (d.HilfeVon != d.HilfeBis && hilfeVon > 0 && m >= hilfeVon && m <= hilfeBis)
            ++hilfeMonate;
    }
    if (heimMonate + hilfeMonate > 12) {
        TBaseHinweisAdmin::HinweisMelden(ctx, 12067);
        hilfeMonate = 12 - heimMonate;
    }
    const double hoechst = double(k.AgbWert77()) * heimMonate + double(k.AgbWert52()) * hilfeMonate;
    if (hoechst < q) {
        const double g = k.GrenzbetragKind();
        TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12068, {hoechst, k.AgbWert3700(), hoechst, g / 360, g / 12, g});
        q = hoechst;
    }
    bool ausgeben = true;
    const double h = f.Haushaltshilfe->GetFloat(ctx.PersonIndex(), ctx.Document());
    if (h > 0) {
        if (ctx.Global().JointAssessment() && heimMonate > 0) {
            TBaseHinweisAdmin::HinweisMitArgumentenMelden(
                ctx, 12069, {h >= q ? QStringLiteral("das Pflegeheim") : QStringLiteral("die Haushaltshilfe")});
        } else if (h >= q) {
            TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12070, {h, q});
            q = 0;
            ausgeben = false;
        } else {
            TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12071, {h, q});
            schreibe(ctx, f.Haushaltshilfe, 0);
        }
    }
    f.Alten_Pflegeheim_InBescheidAusgeben->SetBoolean(ctx.PersonIndex(), ctx.Document(), ausgeben);
    schreibe(ctx, f.AltenPflegeheimAbzug, RundenStellen(0, true, q));
}

void BehindertenPauschbetraege(CalcContext& ctx, bool& fehlt, int& behindert, int& hinterblieben)
{
    TFNS& f = felder(ctx);
    fehlt = false;
    const TBehindDat& selbst = ctx.BehindDatPerson(ctx.CurrentPerson());
    behindert = selbst.BetragA();
    hinterblieben = selbst.BetragB();
    if (zusammen(ctx)) {
        behindert += ctx.BehindDatPerson(2).BetragA();
        hinterblieben += ctx.BehindDatPerson(2).BetragB();
    }
    double kinderBehindert = 0.0;
    double kinderHinterblieben = 0.0;
    const int anzahl = std::min(ctx.Inputs().AnzahlKinder(), kMaxKinder);
    for (int n = 1; n <= anzahl; ++n) {
        const TKindsatz* s = ctx.Kinder().Satz(ctx, n);
        if (!s)
            continue;
        const TBehindDat& b = ctx.Kinder().BehindDat(n);
        const double anteil = s->PbAnteilProzent / 100.0;
        if (s->IrgendeinFb) {
            const double v = b.BetragB() * anteil;
            hinterblieben += int(std::trunc(v));
            kinderHinterblieben += v;
        } else if (b.BetragB() != 0) {
            fehlt = true;
        }
        if (b.BetragA() != 0) {
            const double v = b.BetragA() * anteil;
            if (KindHatFbOderKindergeld(ctx, n)) {
                behindert += int(std::trunc(v));
                kinderBehindert += v;
                Hinweis(12058, {QStringLiteral(" %1. Kind ").arg(n), int(std::trunc(v))});
            } else {
                fehlt = true;
            }
        }
    }
    schreibe(ctx, f.Pb_Koerperbeh, behindert);
    if (fehlt)
        HinweisOhneArgumente(12059);
    schreibe(ctx, f.Pb_Hinterbliebene, hinterblieben);
    schreibe(ctx, f.Pb_Koerperbeh_Kinder, kinderBehindert);
    schreibe(ctx, f.Pb_Hinterbliebene_Kinder, kinderHinterblieben);
}

} // namespace px::taxcalc
