#include "taxcalc/arbnehmobjBase.h"

#include "taxcalc/utaxConsts.h"

#include <algorithm>

namespace px::taxcalc {

void TArbNehmerBase::InitPerson(int personNumber)
{
    m_personNumber = personNumber;
    SetFlags(false, false, false);
}

int TArbNehmerBase::LaufenderLohn() const
{
    return BruttolohnEingabe() + LohnTeilB() + LohnTeilC();
}

int TArbNehmerBase::Arbeitslohn() const
{
    return LohnMehrjahrEingabe() + LaufenderLohn() + VersorgungMehrjahrEingabe() + LohnTeilA();
}

int TArbNehmerBase::VersorgungsfreibetragBerechnen() const
{
    const TTaxConsts consts(Steuerjahr());
    int c = TTaxConsts::AufrundenEuro((VersorgungEingabe() + VersorgungMehrjahrEingabe()) * 40.0 / 100.0);
    c = std::min(c, consts.VersorgungsfreibetragMax());
    if (c > 0 && Arbeitslohn() < c)
        c = Arbeitslohn();
    return std::max(c, 0);
}

int TArbNehmerBase::ArbeitnehmerPbAnsetzbar() const
{
    const int year = Steuerjahr();
    const int a = year <= 2004 ? Arbeitslohn() - VersorgungsfreibetragBerechnen()
                               : Arbeitslohn() - (VersorgungMehrjahrEingabe() + VersorgungEingabe());
    return std::max(std::min(a, TTaxConsts::ArbeitnehmerPb(year)), 0);
}

int TArbNehmerBase::TatsWerbungskosten() const
{
    return Fahrtkosten() + WechselndeEinsatzstellen() + Verpflegungsmehraufwand() + DoppelteHaushaltsfuehrung()
           + BerufsverbandEingabe() + ArbeitsmittelEingabe() + WeitereWkB() + ArbeitszimmerEingabe() + WeitereWkA()
           + WeitereWkD() + WeitereWkC() + WerbungskostenEingabe() + WeitereWkE() + WeitereWkH() + WeitereWkI()
           + WeitereWkG();
}

void TArbNehmerBase::WerbungskostenAbzug(int& amount, bool& lumpSumUsed) const
{
    const int actual = TatsWerbungskosten();
    const int lumpSum = ArbeitnehmerPbAnsetzbar();
    lumpSumUsed = actual < lumpSum;
    amount = lumpSumUsed ? lumpSum : actual;
}

int TArbNehmerBase::AbziehbareWerbungskosten() const
{
    int amount = 0;
    bool lumpSum = false;
    WerbungskostenAbzug(amount, lumpSum);
    return amount;
}

bool TArbNehmerBase::PauschbetragAngesetzt() const
{
    int amount = 0;
    bool lumpSum = false;
    WerbungskostenAbzug(amount, lumpSum);
    return lumpSum;
}

int TArbNehmerBase::EinkuenfteNichtselbst() const
{
    return Arbeitslohn() - VersorgungsfreibetragBerechnen() - AbziehbareWerbungskosten();
}

int TArbNehmerBase::PbFuerProgression() const
{
    const int a = LohnersatzB() + LohnersatzD() + ProgressionEingabe();
    if (a <= 0)
        return 0;
    const int p = TTaxConsts::ArbeitnehmerPb(Steuerjahr());
    int amount = 0;
    bool lumpSum = false;
    WerbungskostenAbzug(amount, lumpSum);
    if (amount >= p)
        return 0;
    const int rest = lumpSum ? p - ArbeitnehmerPbAnsetzbar() : p - TatsWerbungskosten();
    return std::max(std::min(a, rest), 0);
}

int TArbNehmerBase::ProgressionLohnersatz() const
{
    return LohnersatzB() + LohnersatzD() + ProgressionEingabe() + LohnersatzC() + LohnersatzA()
           - PbFuerProgression();
}

int TArbNehmerBase::HaerteBetrag(int limit) const
{
    const int r = HaerteTeilEingabe() + LohnTeilC();
    if (r < 1 || (limit < r && limit < 1))
        return 0;
    return r;
}

void TArbNehmerBase::ArbeitnehmerSatz(TArbeitnehmerSatz& record) const
{
    record = TArbeitnehmerSatz();
    record.Arbeitslohn = Arbeitslohn();
    record.Sozialversicherungspflichtig = SozialversFlag();
    record.AltersversorgungArbeitgeber = SozialversFlag() || AltersvorsorgeFlag();
    record.Rentenstatus = AltersvorsorgeFlag() || AltersrenteFlag();
    record.Progressionseinnahmen = ProgressionEingabe();
}

} // namespace px::taxcalc
