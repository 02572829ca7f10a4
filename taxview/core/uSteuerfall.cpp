#include "taxview/core/uSteuerfall.h"

#include "taxview/core/uSteuerKonstanten.h"

namespace px::taxview {

void InitSteuerfall(TSteuerfall& fall, int steuerjahr)
{
    InitSteuerKonstanten(steuerjahr);
    fall = TSteuerfall{};
    fall.grunddaten.steuerjahr = static_cast<std::uint16_t>(steuerjahr);
    fall.grunddaten.geburtstag1 = kGeburtstagStandard;
    fall.grunddaten.geburtstag2 = kGeburtstagStandard;
    const double konto = SteuerKonstanten().kontofuehrung;
    auto& w = fall.werbungskosten;
    w.kontofuehrung1.value = w.kontofuehrung2.value = konto;
    w.summe1 = w.summe2 = konto;
}

bool IsBerechenbar(const TSteuerfall& fall)
{
    return fall.einnahmen.bruttolohn1 > 0 || (fall.Verheiratet() && fall.einnahmen.bruttolohn2 > 0) ||
           fall.weitereeinkuenfte.summe != 0;
}

} // namespace px::taxview
