#pragma once
// Calculation routines shared by the computation steps. Dates are year * 10000 + month * 100 + day.
#include "taxcalc/uBaseHinweis.h"
#include "taxcalc/uWorkRecords.h"

namespace px::taxcalc {

class TFNS;

// Sum of incomes of the spouse in the document; the joint document adds the wife's.
double SummeEinkuenfteVeranlagung(const TFNS& fns, int spouse, int document);

// Completed years of life in month M of year J (at its start or end); -1 before the birth month.
// A year of life is completed at the end of the day before the birthday.
int AlterAm(int birthDate, int month, int year, bool atMonthStart);
bool MonatGanzImZeitraum(int start, int end, int month);
bool MonatImZeitraum(int start, int end, int month);
// Whether the date lies in the person's assessment period (0 and 0 = the whole year).
bool ImPersonZeitraum(const TW010& w010, int date);

double Aufrunden(double x);
// Truncates to a multiple of divisor * TableStep(year), adding half a step on request from 2001
// (2000's law adds none); from 2004 only when the assessment record asks for table steps.
int RoundToTableStep(int amount, int divisor, int year, bool addHalfStep, const TW070* w070);
void Abrunden4(double& x);
double Runden2(double x);
double RundenStellen(int decimals, bool bankers, double x);

// Stored result of earlier years; this library keeps none.
int GespeichertesErgebnis();

// Numbered hints of the computation steps; no hint reaches an output here, so they are dropped.
int Hinweis(int number, const THinweisArgs& args);
int HinweisOhneArgumente(int number);
void EinkuenfteTextHinweis(int number, const QString& text);

// Day number (days since 30.12.1899) to year * 10000 + month * 100 + day; -1 when not above 0.
int DateToYMD(double date);
// And back; -693594.0 (the day before 1 January of year 1) when day or month is 0 or invalid.
double YMDToDate(int ymd);

// An income-replacement benefit of a period; the library has none, so it answers 0.
class TEBTypProZtr {
public:
    virtual ~TEBTypProZtr() = default;
    virtual double BetragA() const { return 0.0; }
    virtual double BetragB() const { return 0.0; }
    virtual double BetragC() const { return 0.0; }
};

class TEinkBezProZtr : public TEBTypProZtr {};

} // namespace px::taxcalc
