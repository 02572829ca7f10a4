#include "taxcalc/BeAnrechenbareSteuern.h"

#include "taxcalc/CalcContext.h"

#include <cmath>

namespace px::taxcalc {

double TAnrechenbEStVorausz::Betrag(int personNumber) const
{
    return TTaxConsts::AufrundenEuro(TAnrechenbareSteuern::Betrag(personNumber));
}

void Abrechnung(CalcContext& ctx, const TArbNehmerBase& p, const TArbNehmerBase& q, bool joint)
{
    TFNS& f = *ctx.GetFNS();
    const int s = ctx.PersonIndex();
    const int d = ctx.Document();
    const auto down = [](double x) { return TTaxConsts::AbrundenEuro(x * 100.0) / 100.0; };

    // Swiss withholding tax and wage tax.
    double a = p.SchweizSteuerEingabe();
    f.anzurSchweizAbzSteuer->SetFloat(s, d, a);
    const double dWage = TTaxConsts::AufrundenEuro(p.LohnsteuerEingabe());
    double cWage = 0.0;
    if (joint) {
        cWage = TTaxConsts::AufrundenEuro(p.LohnsteuerEingabe() + q.LohnsteuerEingabe()) - dWage;
        a += q.SchweizSteuerEingabe();
        f.anzurSchweizAbzSteuer->SetFloat(1, docZusammenVA, q.SchweizSteuerEingabe());
    }

    // Capital-yields tax; the joint document keeps it once, with spouse 0.
    if (joint)
        f.AnzurechKapESt->SetFloat(0, docZusammenVA,
                                   TTaxConsts::AufrundenEuro(f.KapESt_Plus_Zinsabschlag->GetFloat(0, docZusammenVA)
                                                             + f.KapESt_Plus_Zinsabschlag->GetFloat(1, docZusammenVA)));
    else
        f.AnzurechKapESt->SetFloat(s, d, TTaxConsts::AufrundenEuro(f.KapESt_Plus_Zinsabschlag->GetFloat(s, d)));

    const double k = f.KiSt_Vorauszahlungen->GetFloat(s, d);
    const int asked = joint ? 0 : ctx.CurrentPerson();
    const double pre = TAnrechenbEStVorausz().Betrag(asked);
    const double preSoli = TAnrechenbSoliEStVorausz().Betrag(asked);

    const double incomeTax = f.festzusetzende_ESt->GetFloat(s, d)
                             - (f.anzur_Koerperschaftsteuer->GetFloat(s, d) + a + dWage + cWage
                                + f.AnzurechKapESt->GetFloat(s, d) + pre);
    double churchTax = f.FestzusetzendeKiSt->GetFloat(s, d) - p.KiStAufLohnEingabe() - k;
    double soli = f.festzusetzender_SolZ->GetFloat(s, d)
                  - (p.SolZAufLohnEingabe() + f.SolZ_auf_KapSt->GetFloat(s, d) + preSoli);
    if (joint) {
        churchTax += f.FestzusetzendeKiSt->GetFloat(1, docZusammenVA) - q.KiStAufLohnEingabe();
        soli -= q.SolZAufLohnEingabe() + f.SolZ_auf_KapSt->GetFloat(1, docZusammenVA);
    }

    double refund = f.AuszahlungANSparzulage->GetFloat(s, d) - down(incomeTax) - down(churchTax) - down(soli);
    if (joint) {
        refund += f.AuszahlungANSparzulage->GetFloat(1, docZusammenVA);
        f.anzur_Lohnsteuer->SetFloat(0, docZusammenVA, dWage);
        f.anzur_Lohnsteuer->SetFloat(1, docZusammenVA, cWage);
    } else {
        f.anzur_Lohnsteuer->SetFloat(s, d, dWage);
    }

    f.verbleibSolZ->SetFloat(s, d, soli);
    // A sum of whole cents: drop the binary noise of the subtraction.
    f.ErstattungEStUndAnnex->SetFloat(s, d, double(std::llround(refund * 100.0)) / 100.0);
    f.verbleibESt->SetFloat(s, d, incomeTax);
    f.verbleibKiSt->SetFloat(s, d, churchTax);
    f.ESt_Vorauszahlungen->SetFloat(s, d, pre);
    f.SolZ_Vorauszahlungen->SetFloat(s, d, preSoli);
}

} // namespace px::taxcalc
