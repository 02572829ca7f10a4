#pragma once
// Year-dependent amounts, rates and limits of the income tax, and the date and rounding
// routines every computation step shares. Amounts are whole units of the year's currency:
// Deutsche Mark for the tax years 2000 and 2001, euros from 2002.
#include <QString>

namespace px::taxcalc {

class TTaxConsts {
public:
    static constexpr int kDefaultYear = 2005;

    explicit TTaxConsts(int taxYear = kDefaultYear) : m_year(taxYear) {}
    int Steuerjahr() const { return m_year; }
    // Whether amounts of the tax year are Deutsche Mark.
    static bool IstDMJahr(int year) { return year < 2002; }

    // --- incomes
    int ArbeitnehmerPb() const { return ArbeitnehmerPb(m_year); }
    static int ArbeitnehmerPb(int year);
    int WkPbKapital() const;
    int Sparerfreibetrag() const;
    int SparerfreibetragMitWkPb() const { return Sparerfreibetrag() + WkPbKapital(); }
    int Freibetrag17() const;
    int Grenze17() const;
    int VersorgungsfreibetragMax() const;
    int FreibetragLuF() const;

    // --- age relief. The percentage and the cap are fixed once for good by the taxpayer's cohort:
    // the calendar year after the one in which the taxpayer completed the 64th year of life.
    static int AltersentlastungJahrgang(int birthYmd);
    double AltersentlastungMax(int cohort) const;
    double AltersentlastungProzent(int cohort) const;
    double AltersentlastungMaxFuerGeburtstag(int birthYmd) const
    {
        return AltersentlastungMax(AltersentlastungJahrgang(birthYmd));
    }
    double AltersentlastungProzentFuerGeburtstag(int birthYmd) const
    {
        return AltersentlastungProzent(AltersentlastungJahrgang(birthYmd));
    }

    // --- children
    int GrenzbetragKind() const;
    int GrenzbetragZuschlag() const { return 624; }
    int Kinderfreibetrag() const;
    int KinderfreibetragMonat() const;
    int Betreuungsfreibetrag() const;
    int BetreuungsfreibetragMonat() const;
    int KindergeldMonat(int order) const;
    int EntlastungAlleinerziehende() const;
    int AusbildungFbMonat() const;
    int AusbildungEigeneEinkuenfte() const;

    // --- extraordinary burdens
    int ZumutbarGrenze1() const;
    int ZumutbarGrenze2() const;
    int AgbWert52() const;
    int AgbWert77() const;
    int AgbWert3700() const { return 3700; }
    // Care lump sum for helpless persons cared for at home; its own amount, not the education allowance.
    int PflegePauschbetrag() const { return IstDMJahr(m_year) ? 1800 : 924; }

    // --- special expenses and provident expenses
    int SonderausgabenPb(bool joint) const;
    int Grundhoechstbetrag(bool joint) const { return Grundhoechstbetrag(m_year, joint); }
    static int Grundhoechstbetrag(int year, bool joint);
    int HalberHoechstbetrag(bool joint) const;
    static int Vorwegabzug(int year, bool joint);
    static int VorsorgepauschaleMax(int year, bool joint);
    int ParteispendenMax(bool joint) const;
    int SpendenHalbMax() const;
    int PflegeversicherungMax() const;
    int UnterhaltGrenze() const;
    int AusbildungskostenMax() const;
    int AltersvorsorgeMax() const;
    int StiftungNeuMax() const;
    int StiftungAndereMax() const;
    int EigenheimEinkGrenze() const;
    int BBGRentenversicherung() const;
    int KuerzungBMGMax() const { return 52800; }
    double BeitragssatzRV() const;
    static double AbzugProzentRV(int year);
    static double AbzugProzentBasis(int year);
    int Hoechstbetrag10_3(bool joint) const { return joint ? 40000 : 20000; }
    static double Hoechstbetrag10_4(bool kvSteuerfrei) { return kvSteuerfrei ? 1500.0 : 2400.0; }

    // --- main computation
    int Obergrenze5Mio() const { return 5000000; }
    int HaerteausgleichGrenze() const;

    // --- capital-forming payments
    int SparzulageEinkGrenze() const;
    int BeteiligungMax() const;
    static int BeteiligungSatz(bool flag, int year) { return year < 2005 && flag ? 22 : 18; }
    int BausparSatz() const;
    int BausparMax() const;

    // --- dates (year * 10000 + month * 100 + day)
    static int DayOf(int date) { return date % 100; }
    static int MonthOf(int date) { return (date / 100) % 100; }
    static int YearOf(int date) { return date / 10000; }
    // Sets text to the German month name; any other month leaves it unchanged.
    static void MonatsName(int month, QString& text);
    static int TageImMonat(int month, int year, int pivot);
    static int TageImMonatKurz(int month, int year);
    static int DatumAddieren(int date, int days, int months, int years);
    static void ZeitraumVereinigen(int start1, int end1, int start2, int end2, int& start, int& end);

    // --- whole units: first to cents (halves to even), then down or up.
    static int AbrundenEuro(double x);
    static int AufrundenEuro(double x);

    // Religion entry `index` of state `state` (0..15); returns its number, 11 with empty
    // texts for an entry that does not exist.
    static int Religion(int state, int index, QString& code, QString& name);

private:
    int m_year;
};

// The currency symbol written into the tree (the euro sign).
QString EuroSymbol();

// Table step of the tariff: 54 up to 2001, 36 for 2002 and 2003, 1 from 2004.
int TableStep(int year);

} // namespace px::taxcalc
