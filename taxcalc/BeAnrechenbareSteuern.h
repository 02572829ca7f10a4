#pragma once
// Settlement of the assessed taxes against the taxes already paid or creditable: the remaining
// income tax, church tax and solidarity surcharge and the refund `ErstattungEStUndAnnex`
// (positive = refund, negative = back payment).

namespace px::taxcalc {

class CalcContext;
class TArbNehmerBase;

// Providers of creditable prepayments by person number (0 = the couple). This library has no
// source for them, so each answers 0.
class TAnrechenbareSteuern {
public:
    virtual ~TAnrechenbareSteuern() = default;
    virtual double Betrag(int /*personNumber*/) const { return 0.0; }
};

class TAnrechenbSoliAnderEinkArten : public TAnrechenbareSteuern {};
class TAnrechenbSoliEStVorausz : public TAnrechenbareSteuern {};

class TAnrechenbEStVorausz : public TAnrechenbareSteuern {
public:
    double Betrag(int personNumber) const override;
};

// Settles the current person and document; p is the current person, q person 2, joint is the
// joint document.
void Abrechnung(CalcContext& ctx, const TArbNehmerBase& p, const TArbNehmerBase& q, bool joint);

} // namespace px::taxcalc
