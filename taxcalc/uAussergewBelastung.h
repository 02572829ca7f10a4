#pragma once
// Extraordinary burdens of the current person and document: the reasonable burden, the other
// burdens reduced by it, home care against the care lump sum, nursing home and household help,
// car costs of disabled persons and the disability and survivor lump sums.
namespace px::taxcalc {

class CalcContext;

// The other burdens entered for the household (the same for either spouse).
class TSonstAGB {
public:
    explicit TSonstAGB(const CalcContext& context) : m_context(context) {}
    int SonstAgbBetrag(int spouse) const;

private:
    const CalcContext& m_context;
};

class TPflegAltHeimKlasseBase {
public:
    static constexpr double kLeeresDatum = -693594.0;
    TPflegAltHeimKlasseBase() = default;
    virtual ~TPflegAltHeimKlasseBase() = default;

    double HeimVon = kLeeresDatum;  // day numbers
    double HeimBis = kLeeresDatum;
    double HilfeVon = kLeeresDatum;
    double HilfeBis = kLeeresDatum;
    bool Ehegatte1 = false;
    bool Ehegatte2 = false;
    double Jahresbetrag = 0.0;
};

class TPflegAltHeimKlasse : public TPflegAltHeimKlasseBase {};

void ZumutbareBelastung(CalcContext& context, double& betrag);
int SonstigeAgbBerechnen(CalcContext& context);
void PflegekostenPruefen(CalcContext& context, int& sonstige, int& pauschbetrag, double zumutbar);
int KfzKostenBehinderteSumme(CalcContext& context);
// The household has no nursing-home data; a caller with such data passes it.
void PflegeheimBerechnen(CalcContext& context, const TPflegAltHeimKlasse* daten = nullptr);
void BehindertenPauschbetraege(CalcContext& context, bool& fehlt, int& behindert, int& hinterblieben);

} // namespace px::taxcalc
