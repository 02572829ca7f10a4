#include "taxcalc/GrunddatKlasse.h"

#include "taxcalc/uBerechEingaben.h"

namespace px::taxcalc {

TGrunddat::TGrunddat(const TBerechEingaben& inputs, int personNumber)
    : TGrunddatBase(personNumber), m_inputs(inputs)
{
    Neuladen();
}

void TGrunddat::Neuladen()
{
    TGrunddatBase::Neuladen();
    m_kvSteuerfrei = m_inputs.KVSteuerfrei(SpouseIndex());
    m_zweitesFlag = false;
}

} // namespace px::taxcalc
