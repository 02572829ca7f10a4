#pragma once
// The calculation object of the income-tax library: stores one household's values for one tax
// year, resets the calculation tree, runs the individual or the joint document and answers the
// refund. Errors are thrown as ETaxRunError or EXMLDOMError with a German text.
#include "taxcalc/CalcContext.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace px::taxcalc {

// The values the export takes, in its argument order. Amounts are whole units of the tax
// year's currency; dates are day numbers (days since 30.12.1899); child counts are tenths.
struct SteuerberechEingabe {
    int Familienstand = 1;  // 1 single, 2 married, 3 widowed in the previous year
    bool HaushaltOhneHilfe = false;
    double GeburtstagStpfl = 0.0;
    double GeburtstagEhepartner = 0.0;
    int KiStSatzStpfl = 0;  // 9, 8 or 0 (none)
    int KiStSatzEhepartner = 0;
    int KinderUnter18 = 0;
    int KinderInAusbildung = 0;
    int KinderUeber18Andere = 0;
    bool AltersrenteStpfl = false;
    bool AltersrenteEhepartner = false;
    bool SVPflichtigStpfl = false;
    bool SVPflichtigEhepartner = false;
    bool AltersvorsorgeStpfl = false;
    bool AltersvorsorgeEhepartner = false;
    int BruttolohnStpfl = 0;
    int BruttolohnEhepartner = 0;
    int WerbungskostenStpfl = 0;
    int WerbungskostenEhepartner = 0;
    int KapitalertraegeStpfl = 0;
    int KapitalertraegeEhepartner = 0;
    int AusgabenKapitalStpfl = 0;
    int AusgabenKapitalEhepartner = 0;
    int SonstigeEinkuenfteStpfl = 0;
    int SonstigeEinkuenfteEhepartner = 0;
    int AgBUnbeschraenkt = 0;
    int AgBZumutbar = 0;
    int Parteispenden = 0;
    int SpendenKirchlich = 0;
    int SpendenWissenschaftlich = 0;
    int Pflegeversicherung = 0;
    int RiesterBeitraege = 0;
    int RiesterZulage = 0;
    int VersicherungMitKapitalwahl = 0;
    int VersicherungOhneKapitalwahl = 0;
    int Schulgeld = 0;
    int SonderausgabenUnbeschraenkt = 0;
    int Progressionsvorbehalt = 0;
    double Vorauszahlungen = 0.0;
    int Berechnungsjahr = TTaxConsts::kDefaultYear;
    double RuerupBeitraege = 0.0;
    bool KVSteuerfreiStpfl = false;
    bool KVSteuerfreiEhepartner = false;
    double ArbeitgeberbeitraegeRV = 0.0;
};

// The values every field held right after the tree was loaded; restoring them makes every
// call start from the same tree. Only the fields stored into since are touched.
class TCalcTreeSnapshot {
public:
    void Take(TFNS& fns);
    void Restore() const;
    bool TakenOf(const TFNS* fns) const { return m_fns == fns && fns != nullptr; }

private:
    TFNS* m_fns = nullptr;
};

class TBerechPX {
public:
    static constexpr int kMaxKinder = 12;
    // Largest amount taken, in either sign.
    static constexpr int kMaxBetrag = 99999999;
    // Day numbers of 1 January 1800 and 31 December 9999, the range a birthday may take.
    static constexpr double kErsterGeburtstag = -36522.0;
    static constexpr double kLetzterGeburtstag = 2958465.0;

    TBerechPX();

    CalcContext& Context() { return *m_ctx; }

    // One estimate: checks and stores the values, computes, and returns `ErstattungEStUndAnnex`.
    double Steuerberech(const SteuerberechEingabe& e);

    // The stages of a run, for callers that set the inputs themselves.
    void ResetForCall(int taxYear);
    void Store(const SteuerberechEingabe& e);
    void Execute();

    // Throws ETaxRunError for values that cannot be computed as asked (marital status, tax
    // year, more than 12 children, negative counts, a number that is not finite, a birthday that
    // is no date, an amount above kMaxBetrag).
    static void CheckInput(const SteuerberechEingabe& e);

private:
    void ComputeDocument(int stepFlag);
    void FinishDocument();

    std::unique_ptr<CalcContext> m_ctx;
    TCalcTreeSnapshot m_snapshot;
};

} // namespace px::taxcalc
