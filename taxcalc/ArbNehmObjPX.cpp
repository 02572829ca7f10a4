#include "taxcalc/ArbNehmObjPX.h"

#include "taxcalc/CalcContext.h"

#include <cmath>

namespace px::taxcalc {

TArbNehmerPX::TArbNehmerPX(CalcContext& context, int personNumber)
    : TArbNehmerBase(personNumber, context.TaxYear()), m_context(context)
{
}

int TArbNehmerPX::Steuerjahr() const
{
    return m_context.TaxYear();
}

int TArbNehmerPX::slot() const
{
    return PersonNumber() == 1 || PersonNumber() == 2 ? PersonNumber() - 1 : -1;
}

double TArbNehmerPX::Bruttolohn() const
{
    return slot() < 0 ? 0.0 : m_context.Inputs().Bruttolohn[size_t(slot())];
}

void TArbNehmerPX::SetBruttolohn(double value)
{
    if (slot() >= 0)
        m_context.Inputs().Bruttolohn[size_t(slot())] = value;
}

int TArbNehmerPX::Werbungskosten() const
{
    return slot() < 0 ? 0 : m_context.Inputs().Werbungskosten[size_t(slot())];
}

void TArbNehmerPX::SetWerbungskosten(int value)
{
    if (slot() >= 0)
        m_context.Inputs().Werbungskosten[size_t(slot())] = value;
}

bool TArbNehmerPX::flag(int bit) const
{
    return slot() >= 0 && (m_context.Inputs().RentenFlags(slot()) & bit) != 0;
}

bool TArbNehmerPX::AltersrenteFlag() const { return flag(rfAltersrente); }
bool TArbNehmerPX::AltersvorsorgeFlag() const { return flag(rfAltersvorsorge); }
bool TArbNehmerPX::SozialversFlag() const { return flag(rfSozialversicherungspflichtig); }

double TArbNehmerPX::LohnsteuerEingabe() const
{
    // The household's prepayments are credited once, as person 1's wage tax.
    return PersonNumber() == 1 ? m_context.Inputs().Vorauszahlungen : 0.0;
}

int TArbNehmerPX::ArbeitgeberRVEingabe() const
{
    // Household amounts: counted once, with person 1, so a joint assessment does not double them.
    if (PersonNumber() != 1)
        return 0;
    return TTaxConsts::AufrundenEuro(m_context.Inputs().ArbeitgeberbeitraegeRV);
}

int TArbNehmerPX::BruttolohnEingabe() const
{
    const double wage = std::trunc(Bruttolohn());
    return wage > 2147483647.0 ? 2147483647 : wage < -2147483648.0 ? -2147483647 - 1 : int(wage);
}

int TArbNehmerPX::ProgressionEingabe() const
{
    if (PersonNumber() != 1)
        return 0;
    return m_context.Inputs().Progressionsvorbehalt;
}

} // namespace px::taxcalc
