#pragma once
// Capital-forming payments of employees and the savings premium on them: the payments and
// premiums of each spouse go into the tree during the run, the premium is granted afterwards
// when the taxable income stays within the limit.

namespace px::taxcalc {

class CalcContext;

class TAnlageArtBase {
public:
    explicit TAnlageArtBase(int personNumber);
    virtual ~TAnlageArtBase() = default;

    // Clears every amount and the flag; the library has no source of payments.
    virtual void Calculate();

    int PersonNumber = 0;  // 1 husband, 2 wife
    bool NeueLaender = false;
    double BausparJahr = 0.0;
    double BausparZeitraum = 0.0;
    double BeteiligungJahr = 0.0;
    double BeteiligungZeitraum = 0.0;
    int ZulageBausparJahr = 0;  // premiums for payments within the maximum
    int ZulageBausparZeitraum = 0;
    int ZulageBeteiligungJahr = 0;
    int ZulageBeteiligungZeitraum = 0;
};

class TAnlageArt : public TAnlageArtBase {
public:
    using TAnlageArtBase::TAnlageArtBase;
};

int BuildingSavingsPremium(int year, int stored, double payment);
int EquityPremium(int year, bool newStates, int stored, double payment);

// Writes `VWLBauspar`, `VWLBeteili`, the four premium fields and `VWL` of the current person
// and, in the joint document, of the wife.
void WriteCapitalFormingPayments(CalcContext& ctx);
// Grants or refuses the premium by the taxable income of the run.
void SavingsPremiumPayout(CalcContext& ctx);

} // namespace px::taxcalc
