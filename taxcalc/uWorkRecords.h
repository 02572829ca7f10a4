#pragma once
// The work records of one assessment run and the run state of the main computation. Dates are
// year * 10000 + month * 100 + day (0 = none); amounts whole units of the year's currency.
#include <QString>

#include <array>

namespace px::taxcalc {

// w010: basic data.
struct TW010 {
    int ZeitraumBeginn = 0;  // assessment period of the person; 0 and 0 = the whole year
    int ZeitraumEnde = 0;
    int GeburtstagStpfl = 0;
    int GeburtstagEhefrau = 0;  // joint assessment only
    int EhefrauJahrBeginn = 0;  // first and last day of the tax year, joint assessment only
    int EhefrauJahrEnde = 0;
    int PersonJahrBeginn = 0;
    int PersonJahrEnde = 0;
};

// w013: deduction input data.
struct TW013 {
    int SpendenWissenschaftlich = 0;
    int SpendenKirchlich = 0;
    int SpendenStiftungNeu = 0;
    int SpendenStiftungAndere = 0;
    bool PflegePbGewaehrt1 = false;  // the two flags that grant the care lump sum
    bool PflegePbGewaehrt2 = false;
    bool PflegeFlag3 = false;
    int EigenheimPosten1 = 0;  // home-ownership item deducted
    bool Unbenutzt = false;
    int PflegeErstattungen = 0;
    int PflegePbTeiler = 0;  // other persons sharing the care lump sum
    int PflegeKosten = 0;
    int EigenheimSumme = 0;
    int EigenheimAbzugJahr = 0;
    int EigenheimPosten2 = 0;
    int Steuerermaessigungen = 0;
    int SonderBasis = 0;  // special-rate income: base, to be shared, reduced-rate and one-fifth share
    int SonderVerteilen = 0;
    int SonderSteuersatzAnteil = 0;
    int SonderFuenftelAnteil = 0;
};

// w070: assessment data.
struct TW070 {
    bool Zusammenveranlagung = false;
    int Steuerjahr = 0;
    bool TabellenStufe = false;  // bring incomes to the table step, read by RoundToTableStep
};

// w086: other-income data; index 0 the taxpayer, 1 the wife.
struct TW086 {
    std::array<int, 2> EinnahmenSonstige{};
    std::array<int, 2> EinnahmenMehrjahr{};
    std::array<int, 2> BasisSonstige{};
};

// The employee record handed to the main computation (AnEm, AnEf).
struct TArbeitnehmerSatz {
    int Arbeitslohn = 0;
    int Reserve = 0;
    bool Sozialversicherungspflichtig = false;
    bool AltersversorgungArbeitgeber = false;
    bool Rentenstatus = false;
    bool Reserve2 = false;
    int Progressionseinnahmen = 0;
};

// The four work records the calculation object owns; zero-filled before every document run.
struct TWorkRecords {
    TW010 w010;
    TW013 w013;
    TW070 w070;
    TW086 w086;
    void Clear() { *this = TWorkRecords(); }
};

// Run state of the main computation, reset at the start of every run.
struct TRunState {
    int TaxYear = 0;
    int PersonCount = 0;   // 2 in joint assessment, else 1
    int SplitDivisor = 0;  // 2 under splitting, else 1
    int ChildCount = 0;
    double TotalIncomeAmount = 0.0;
    int TaxableIncome = 0;
    int AssessedTax = 0;
    double AddedChildBenefit = 0.0;
    double FictitiousAllowances = 0.0;
    double TaxCutByFictitiousAllowances = 0.0;
    std::array<double, 14> ChildTaxSaving{};  // per child number 1..12
    // Tariff and special rates.
    double ProgressionIncome = 0.0;
    double TaxableWithProgression = 0.0;
    double RemainingIncomeTax = 0.0;
    double TotalTariffTax = 0.0;
    double AssessedTariffTax = 0.0;
    // Tax reductions.
    double BuildingChildBenefit = 0.0;
    bool HomeOwnershipIncomeLimit = false;
    // The employee records of the run.
    TArbeitnehmerSatz AnEm;
    TArbeitnehmerSatz AnEf;

    void Reset() { *this = TRunState(); }
};

// Text fragments of the explanation texts, entries 0..24; entry 6 is empty. Entries 9 and 14..19
// take one number, entry 20 two (percent, amount). Unknown entries give an empty text.
QString PasFuncText(int entry, int a = 0, int b = 0);

} // namespace px::taxcalc
