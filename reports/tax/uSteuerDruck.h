#pragma once
// The print layouts of the two tax pages on the band renderer: TURFormular (income-surplus
// statement) and TUSTFormular (VAT pre-registration). Amounts are printed fixed-point with two
// decimals and no thousands separator.
#include "reports/print/uBandBericht.h"
#include "reports/tax/uSteuerBerechnung.h"

#include <QDate>

namespace px::reports {

class TURFormular : public TBandBericht {
public:
    // zeitraum: the period line as the page shows it; druckDatum: the date printed at the top.
    void Fuellen(const QString& zeitraum, const TUeberschuss& u, const QDate& druckDatum);
};

class TUSTFormular : public TBandBericht {
public:
    void Fuellen(const QString& zeitraum, const TUstVoranmeldung& u);
};

} // namespace px::reports
