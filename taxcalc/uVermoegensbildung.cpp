#include "taxcalc/uVermoegensbildung.h"

#include "taxcalc/CalcContext.h"

namespace px::taxcalc {

TAnlageArtBase::TAnlageArtBase(int personNumber)
    : PersonNumber(personNumber)
{
    // Virtual dispatch does not reach a descendant here; it has nothing to add.
    TAnlageArtBase::Calculate();
}

void TAnlageArtBase::Calculate()
{
    NeueLaender = false;
    BausparJahr = BausparZeitraum = BeteiligungJahr = BeteiligungZeitraum = 0.0;
    ZulageBausparJahr = ZulageBausparZeitraum = ZulageBeteiligungJahr = ZulageBeteiligungZeitraum = 0;
}

int BuildingSavingsPremium(int year, int stored, double payment)
{
    const TTaxConsts k(year);
    if (payment <= k.BausparMax())
        return stored;
    return TTaxConsts::AufrundenEuro(double(k.BausparMax()) * k.BausparSatz() / 100.0);
}

int EquityPremium(int year, bool newStates, int stored, double payment)
{
    const TTaxConsts k(year);
    if (payment <= k.BeteiligungMax())
        return stored;
    return TTaxConsts::AufrundenEuro(double(k.BeteiligungMax()) * TTaxConsts::BeteiligungSatz(newStates, year)
                                     / 100.0);
}

void WriteCapitalFormingPayments(CalcContext& ctx)
{
    TFNS& f = *ctx.GetFNS();
    const int year = ctx.TaxYear();
    const auto write = [&](int personNumber, int spouse, int doc) {
        const TAnlageArt a(personNumber);
        f.VWLBauspar->SetFloat(spouse, doc, a.BausparJahr);
        f.VWLBeteili->SetFloat(spouse, doc, a.BeteiligungJahr);
        f.SparzulageBauspar->SetFloat(spouse, doc, BuildingSavingsPremium(year, a.ZulageBausparJahr, a.BausparJahr));
        f.SparzulageBausparVZ->SetFloat(spouse, doc,
                                        BuildingSavingsPremium(year, a.ZulageBausparZeitraum, a.BausparZeitraum));
        f.SparzulageBeteili->SetFloat(spouse, doc,
                                      EquityPremium(year, a.NeueLaender, a.ZulageBeteiligungJahr, a.BeteiligungJahr));
        f.SparzulageBeteiliVZ->SetFloat(
            spouse, doc, EquityPremium(year, a.NeueLaender, a.ZulageBeteiligungZeitraum, a.BeteiligungZeitraum));
        f.VWL->SetFloat(spouse, doc, f.VWLBauspar->GetFloat(spouse, doc) + f.VWLBeteili->GetFloat(spouse, doc));
    };
    write(ctx.CurrentPerson(), ctx.PersonIndex(), ctx.Document());
    if (ctx.Document() == docZusammenVA)
        write(2, 1, docZusammenVA);
}

void SavingsPremiumPayout(CalcContext& ctx)
{
    TFNS& f = *ctx.GetFNS();
    const int spouse = ctx.PersonIndex();
    const int doc = ctx.Document();
    const bool joint = doc == docZusammenVA;
    const double limit = double(ctx.Consts().SparzulageEinkGrenze()) * (joint ? 2 : 1);
    const double income = f.zvEOhneHEV->GetFloat(spouse, doc) - f.FiktiveKinderFb->GetFloat(spouse, doc);
    const bool granted = income <= limit;
    const auto write = [&](int s, int d) {
        f.festgesetzte_Arbeitnehmersparzulage->SetFloat(
            s, d, granted ? f.SparzulageBauspar->GetFloat(s, d) + f.SparzulageBeteili->GetFloat(s, d) : 0.0);
        f.AuszahlungANSparzulage->SetFloat(
            s, d, granted ? f.SparzulageBausparVZ->GetFloat(s, d) + f.SparzulageBeteiliVZ->GetFloat(s, d) : 0.0);
    };
    write(spouse, doc);
    if (joint)
        write(1, docZusammenVA);
}

} // namespace px::taxcalc
