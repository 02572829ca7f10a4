#pragma once
#include "taxcalc/GrunddatKlasseBase.h"

namespace px::taxcalc {

struct TBerechEingaben;

// Basic data answered from the household inputs.
class TGrunddat : public TGrunddatBase {
public:
    TGrunddat(const TBerechEingaben& inputs, int personNumber);
    void Neuladen() override;

private:
    const TBerechEingaben& m_inputs;
};

} // namespace px::taxcalc
