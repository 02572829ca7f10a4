#pragma once
// An employee: the wage and expense inputs of one person and the employee amounts derived from
// them (wage total, pension allowance, employee lump sum, deductible income-related expenses).
#include "taxcalc/uWorkRecords.h"

namespace px::taxcalc {

class TArbNehmerBase {
public:
    TArbNehmerBase(int personNumber, int taxYear) : m_taxYear(taxYear) { InitPerson(personNumber); }
    virtual ~TArbNehmerBase() = default;

    int PersonNumber() const { return m_personNumber; }
    virtual int Steuerjahr() const { return m_taxYear; }
    virtual void InitPerson(int personNumber);
    virtual void SetGemeinsam(bool /*joint*/) {}
    void SetFlags(bool altersrente, bool altersvorsorge, bool sozialvers)
    {
        m_altersrente = altersrente;
        m_altersvorsorge = altersvorsorge;
        m_sozialvers = sozialvers;
    }

    // Inputs; the base answers with its stored flags and nothing else.
    virtual int VerpflegungEingabe() const { return 0; }
    virtual int DoppHaushaltEingabe() const { return 0; }
    virtual int FahrtkostenEingabe() const { return 0; }
    virtual int EinsatzstellenEingabe() const { return 0; }
    virtual bool AltersrenteFlag() const { return m_altersrente; }
    virtual bool AltersvorsorgeFlag() const { return m_altersvorsorge; }
    virtual bool SozialversFlag() const { return m_sozialvers; }
    virtual double KiStAufLohnEingabe() const { return 0.0; }
    virtual double LohnsteuerEingabe() const { return 0.0; }
    virtual double SchweizSteuerEingabe() const { return 0.0; }
    virtual double SolZAufLohnEingabe() const { return 0.0; }
    virtual int ArbeitgeberRVEingabe() const { return 0; }
    virtual int ANAnteilRVEingabe() const { return 0; }
    virtual int SoziVersOhneRVEingabe() const { return 0; }
    virtual int LohnersatzA() const { return 0; }
    virtual int LohnMehrjahrEingabe() const { return 0; }
    virtual int LohnersatzB() const { return 0; }
    virtual int LohnersatzC() const { return 0; }
    virtual int LohnTeilC() const { return 0; }
    virtual int LohnersatzD() const { return 0; }
    virtual int VersorgungEingabe() const { return 0; }
    virtual int LohnTeilA() const { return 0; }
    virtual int VersorgungMehrjahrEingabe() const { return 0; }
    // Year of the first pension payment; 0 when unknown, taken as 2005 or earlier.
    virtual int VersorgungsbeginnEingabe() const { return 0; }
    virtual int BruttolohnEingabe() const { return 0; }
    virtual int LohnTeilB() const { return 0; }
    virtual int HaerteTeilEingabe() const { return 0; }
    virtual int ArbeitszimmerEingabe() const { return 0; }
    virtual int BerufsverbandEingabe() const { return 0; }
    virtual int WeitereWkA() const { return 0; }
    virtual int WeitereWkB() const { return 0; }
    virtual int WeitereWkC() const { return 0; }
    virtual int WeitereWkD() const { return 0; }
    virtual int WerbungskostenEingabe() const { return 0; }
    virtual int WeitereWkE() const { return 0; }
    virtual int ArbeitsmittelEingabe() const { return 0; }
    virtual int WeitereWkG() const { return 0; }
    virtual int WeitereWkH() const { return 0; }
    virtual int WeitereWkI() const { return 0; }
    virtual int ZugeordneteWkEingabe(int /*kind*/) const { return 0; }
    virtual int ProgressionEingabe() const { return 0; }

    // Derived amounts.
    int Arbeitslohn() const;
    int LaufenderLohn() const;
    // Pension allowance of s. 19 (2) EStG, from 2005 with its supplement, by the first year of pension.
    int VersorgungsfreibetragBerechnen() const;
    // The same allowance by the law of 2004 (40 %, at most 3,072 euros), which the comparisons of
    // the 2005 law still ask for.
    int VersorgungsfreibetragAltBerechnen() const;
    int ArbeitnehmerPbAnsetzbar() const;
    // From 2005 the lump sum for pensions (s. 9a sentence 1 no. 1 b EStG): 102 euros, at most
    // what the allowances leave of the pensions.
    int VersorgungsPbAnsetzbar() const;
    int TatsWerbungskosten() const;
    void WerbungskostenAbzug(int& amount, bool& lumpSumUsed) const;
    // The expenses of the wage (actual or its lump sum) plus the pensions' lump sum.
    int AbziehbareWerbungskosten() const;
    bool PauschbetragAngesetzt() const;
    int EinkuenfteNichtselbst() const;
    int PbFuerProgression() const;
    int ProgressionLohnersatz() const;
    int HaerteBetrag(int limit) const;
    void ArbeitnehmerSatz(TArbeitnehmerSatz& record) const;

    int Fahrtkosten() const { return nonNegative(FahrtkostenEingabe()); }
    int WechselndeEinsatzstellen() const { return nonNegative(EinsatzstellenEingabe()); }
    int Verpflegungsmehraufwand() const { return nonNegative(VerpflegungEingabe()); }
    int DoppelteHaushaltsfuehrung() const { return nonNegative(DoppHaushaltEingabe()); }

private:
    static int nonNegative(int v) { return v < 0 ? 0 : v; }

    int m_personNumber = 0;
    int m_taxYear;
    bool m_altersrente = false;
    bool m_altersvorsorge = false;
    bool m_sozialvers = false;
};

} // namespace px::taxcalc
