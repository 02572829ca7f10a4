#pragma once
// The two surcharges on the income tax: the solidarity surcharge and the church tax of the
// sixteen states (rates, capping, minimum amounts, the special church levy for couples where only
// one spouse belongs to a taxing church, and the share of each spouse), and the church-tax sums
// the special-expense deduction reads.
#include <array>

namespace px::taxcalc {

class CalcContext;

// --- solidarity surcharge

struct SolidaritySurchargeResult {
    double Base = 0.0;           // BMG_fuer_Zuschlagsteuern_ab_1996
    double Surcharge = 0.0;      // festzusetzender_SolZ
    double Cap = 0.0;            // MaxBetSoli: 20 % (from 2021 11.9 %) of the base above the limit
    double FullSurcharge = 0.0;  // SoliBMGMalProz: 5.5 % of the base, cut to cents
};

// Exemption limit of the surcharge per tariff unit.
int SolidaritySurchargeLimit(int year);
SolidaritySurchargeResult SolidaritySurcharge(double assessedTax, double fictitiousCut, double addedChildBenefit,
                                              double refundedCorporationTax, double creditableCorporationTax,
                                              bool withHints, int year, int splitDivisor);

// --- church tax

// Federal states, alphabetical.
enum : int {
    blBadenWuerttemberg, blBayern, blBerlin, blBrandenburg, blBremen, blHamburg, blHessen,
    blMecklenburgVorpommern, blNiedersachsen, blNordrheinWestfalen, blRheinlandPfalz, blSaarland,
    blSachsen, blSachsenAnhalt, blSchleswigHolstein, blThueringen
};

// The community codes of a state that mean no church tax ("Keine", "Sonstige"); 255 is none too.
int NoChurchCode(int state);     // "Keine"
int OtherChurchCode(int state);  // "Sonstige"
bool IsNoChurchCode(int state, int community);

struct ChurchTaxRates {
    bool Liable = false;
    double Rate = 0.0;              // percent of the income tax
    double Minimum = 0.0;           // per year
    double Cap = 100.0;             // percent of the capping base; 100 = no capping
    bool CapOnApplication = false;  // the capped amount is only reported
    bool ExtraMonth = false;        // liability lasts one month beyond the month of leaving
    double IncomeThreshold = 0.0;   // a capping base below it suppresses the minimum
};

// Rates of a community of a state. income is the person's `Einkommen` (the Hamburg Mennonite
// minimum); amounts are euros, doubled for the Mark years 2000 and 2001.
ChurchTaxRates ChurchTaxParams(int persons, int state, int community, int liableMonths, int year,
                               double income = 0.0, bool withHints = false);

// Annual special church levy of a capping base.
double ChurchLevyForIncome(double base, int year);
// 0 none, 2 special church levy, 3 the Hamburg Mennonite levy.
int ChurchLevyKind(int state, int community, int otherCommunity, int year);
double ChurchLevy(int& kind, int state, int differingMonths, double base, int otherCommunity, int community,
                  int year);
double SpouseShare(bool isFirst, int& method, double m, int state, double H, double u, double taxSum, double l);

struct ChurchTaxArgs {
    int Persons = 1;             // 2 in joint assessment
    int Year = 0;
    double SumOfIncomes = 0.0;   // of the current person (the husband in joint assessment)
    double SpouseBase = 0.0;     // sum of incomes less age relief and farming allowance
    double OwnBase = 0.0;
    int SpouseEnd = 0, OwnEnd = 0;  // last and first day of liability, year * 10000 + month * 100 + day
    int SpouseStart = 0, OwnStart = 0;
    int SpouseCommunity = 0, OwnCommunity = 0;
    int SpouseState = 0, OwnState = 0;
    double SpouseSumOfIncomes = 0.0;
};

// Liability of one run, month by month (index 0 = January).
struct ChurchTaxMonths {
    std::array<bool, 12> Person{};
    std::array<bool, 12> Spouse{};
    std::array<bool, 12> Differing{};
    int DifferingCount = 0;
};

// The church tax of the run of (spouse, document): writes `FestzusetzendeKiSt`, `BMG_fuerKiSt`,
// `Steuersatz_KiSt`, `Monate_KiStPflicht`, `Darin_Kirchgeld` and `KiStWennGekapptWuerde` of the
// person and, in joint assessment, of the wife (spouse 1, joint document).
void ChurchTax(CalcContext& ctx, int spouse, int document, const ChurchTaxArgs& args);

struct ChurchTaxPersonArgs {
    int Persons = 1;
    int Year = 0;
    bool IsFirst = true;         // the current person; cleared for the wife's call
    double WifeBase = 0.0, HusbandBase = 0.0;
    int LiableMonths = 12;
    int EndMonth = 12;
    double WifeSumOfIncomes = 0.0, HusbandSumOfIncomes = 0.0;
    int OtherCommunity = 0, Community = 0, State = 0;
};

// Church tax of one person; base receives the yearly base of the tax.
double ChurchTaxOfPerson(CalcContext& ctx, int spouse, int document, const ChurchTaxPersonArgs& args,
                         const ChurchTaxMonths& months, double& base);

// --- church-tax sums read by the special-expense deduction

class TKiStSummen {
public:
    TKiStSummen() { MarkDirty(); }
    virtual ~TKiStSummen() = default;

    double Paid();
    int Refunded();
    double Deductible();
    double Prepayments();

    // Sources; this library has no input for them.
    virtual double GezahltTeilA() { return 0.0; }
    virtual double GezahltTeilB() { return 0.0; }
    virtual double VorauszErstattet() { return 0.0; }
    virtual double VorauszFestgesetzt() { return 0.0; }
    virtual int Erstattet() { return 0; }

protected:
    void MarkDirty() { m_dirty.fill(true); }

private:
    double cached(int slot, double (TKiStSummen::*source)());
    std::array<bool, 5> m_dirty{};
    std::array<double, 5> m_values{};
};

class TKiStSummenSteuerber : public TKiStSummen {
public:
    explicit TKiStSummenSteuerber(int personNumber) : m_personNumber(personNumber) {}
    int PersonNumber() const { return m_personNumber; }

private:
    int m_personNumber;
};

class TKiStSummenZusammenVa : public TKiStSummenSteuerber {
public:
    using TKiStSummenSteuerber::TKiStSummenSteuerber;
};

class TKiStSummenEinzelVa : public TKiStSummenSteuerber {
public:
    using TKiStSummenSteuerber::TKiStSummenSteuerber;
};

} // namespace px::taxcalc
