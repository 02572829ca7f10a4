#include "taxcalc/CalcContext.h"

namespace px::taxcalc {

CalcContext::CalcContext(int taxYear)
    : m_taxYear(taxYear),
      m_personClass([](CalcContext& ctx, int number) -> std::unique_ptr<TArbNehmerBase> {
          return std::make_unique<TArbNehmerPX>(ctx, number);
      })
{
}

CalcContext::~CalcContext() = default;

std::unique_ptr<TArbNehmerBase> CalcContext::CreatePerson(int personNumber)
{
    return m_personClass(*this, personNumber);
}

TArbNehmerBase& CalcContext::Person(int personNumber)
{
    const size_t slot = personNumber == 1 ? 0 : personNumber == 2 ? 1 : 2;
    auto& p = m_persons[slot];
    if (!p)
        p = CreatePerson(personNumber);
    else if (p->PersonNumber() != personNumber)
        p->InitPerson(personNumber);
    return *p;
}

TGrunddat& CalcContext::Grunddat(int spouseIndex)
{
    const size_t slot = spouseIndex == 1 ? 1 : 0;
    auto& g = m_grunddat[slot];
    if (!g)
        g = std::make_unique<TGrunddat>(m_inputs, int(slot) + 1);
    return *g;
}

TBehindDatPersDat& CalcContext::BehindDatPerson(int personNumber)
{
    const size_t slot = personNumber == 2 ? 1 : 0;
    auto& b = m_behindDat[slot];
    if (!b)
        b = std::make_unique<TBehindDatPersDat>(0, int(slot) + 1);
    return *b;
}

void CalcContext::ResetBehindDat()
{
    for (auto& b : m_behindDat)
        if (b)
            b->Reset();
}

} // namespace px::taxcalc
