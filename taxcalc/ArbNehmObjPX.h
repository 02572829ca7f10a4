#pragma once
// The employee of this library: answers from the household inputs of its calculation context.
#include "taxcalc/arbnehmobjBase.h"

namespace px::taxcalc {

class CalcContext;

class TArbNehmerPX : public TArbNehmerBase {
public:
    TArbNehmerPX(CalcContext& context, int personNumber);

    int Steuerjahr() const override;

    // Gross wage and income-related expenses of persons 1 and 2, kept with the household inputs
    // so that every object of the same person sees them.
    double Bruttolohn() const;
    void SetBruttolohn(double value);
    int Werbungskosten() const;
    void SetWerbungskosten(int value);

    bool AltersrenteFlag() const override;
    bool AltersvorsorgeFlag() const override;
    bool SozialversFlag() const override;
    double LohnsteuerEingabe() const override;
    int ArbeitgeberRVEingabe() const override;
    int BruttolohnEingabe() const override;
    int WerbungskostenEingabe() const override { return Werbungskosten(); }
    int ProgressionEingabe() const override;

private:
    int slot() const;  // 0 or 1 for persons 1 and 2, else -1
    bool flag(int bit) const;

    CalcContext& m_context;
};

} // namespace px::taxcalc
