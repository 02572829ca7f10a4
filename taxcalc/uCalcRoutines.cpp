/*
 * Supplies helpers that the computation steps share: ages and month tests on dates held as
 * year-month-day integers, rounding rules, and conversion between such dates and day numbers. No
 * helper keeps state between calls. Dates that can't be used are answered with marker values such
 * as -1, so callers test or clamp the result.
 */
#include "taxcalc/uCalcRoutines.h"

#include "base/NumberDate.h"
#include "taxcalc/uFNS.h"
#include "taxcalc/utaxConsts.h"

#include <QDate>
#include <cmath>

namespace px::taxcalc {

// For the joint document the caller passes spouse 0; slot 1 is added here, so passing 1 would
// count the wife twice.
double SummeEinkuenfteVeranlagung(const TFNS& fns, int spouse, int document)
{
    double sum = fns.Summe_der_Einkuenfte->GetFloat(spouse, document);
    if (document == docZusammenVA)
        sum += fns.Summe_der_Einkuenfte->GetFloat(1, docZusammenVA);
    return sum;
}

int AlterAm(int birthDate, int month, int year, bool atMonthStart)
{
    const int by = TTaxConsts::YearOf(birthDate);
    const int bm = TTaxConsts::MonthOf(birthDate);
    const int bd = TTaxConsts::DayOf(birthDate);
    if (birthDate <= 0 || !(year > by || (year == by && month >= bm)))
        return -1;
    // The birthday of this year is left out at first; the branches add it once the day before has
    // passed. Born 1 May 1940, end of April 2005: 2005 - 1940 - 1 = 64, then 65.
    int age = year - by - 1;
    if (bm == 1 && bd == 1) {
        ++age;
        if (month == 12 && !atMonthStart)
            ++age;
    } else if (month > bm) {
        ++age;
    } else if (month == bm) {
        if (!atMonthStart || bd == 1)
            ++age;
    } else if (month == bm - 1) {
        if (!atMonthStart && bd == 1)
            ++age;
    }
    return age;
}

// Years are ignored, so both dates must lie in the same year. From 15 March to 30 June the whole
// months are 4, 5 and 6.
bool MonatGanzImZeitraum(int start, int end, int month)
{
    const int endMonth = TTaxConsts::MonthOf(end);
    if (month == endMonth) {
        if (TTaxConsts::DayOf(end) != TTaxConsts::TageImMonat(endMonth, TTaxConsts::YearOf(end), 0))
            return false;
    } else if (month > endMonth) {
        return false;
    }
    const int startMonth = TTaxConsts::MonthOf(start);
    return startMonth < month || (startMonth == month && TTaxConsts::DayOf(start) == 1);
}

bool MonatImZeitraum(int start, int end, int month)
{
    return !(start <= 0 || month < TTaxConsts::MonthOf(start) || month > TTaxConsts::MonthOf(end));
}

bool ImPersonZeitraum(const TW010& w010, int date)
{
    if (w010.ZeitraumBeginn == 0 && w010.ZeitraumEnde == 0)
        return true;
    return (w010.ZeitraumBeginn == 0 || date >= w010.ZeitraumBeginn)
           && (w010.ZeitraumEnde == 0 || date <= w010.ZeitraumEnde);
}

double Aufrunden(double x)
{
    return std::ceil(x);
}

int RoundToTableStep(int amount, int divisor, int year, bool addHalfStep, const TW070* w070)
{
    if (year > 2003 && !(w070 && w070->TabellenStufe))
        return amount;
    const int unit = divisor * TableStep(year);
    if (unit <= 0)
        return amount;
    // With a unit of 36, 100 becomes 72, or 90 with the half step; an amount below one unit stays
    // 0.
    int a = amount / unit * unit;  // truncates toward zero
    // The law of 2000 takes the step's lower border as it is; 2001 adds 27 Mark, 2002/2003 18 euros.
    if (addHalfStep && a > 0 && year >= 2001)
        a += TTaxConsts::AbrundenEuro(unit / 2.0);
    return a;
}

void Abrunden4(double& x)
{
    x = std::floor(x * 10000.0) / 10000.0;
}

// Halves go up, for negative values too: 0.125 gives 0.13, -0.125 gives -0.12. Large values keep
// fewer decimals so that the scaled number stays below 2147483647.
double Runden2(double x)
{
    constexpr double kMax = 2147483647.0;
    if (x * 100.0 < kMax)
        return std::floor(x * 100.0 + 0.5) / 100.0;
    if (x * 10.0 < kMax)
        return std::floor(x * 10.0 + 0.5) / 10.0;
    if (x < kMax)
        return std::floor(x + 0.5);
    return x;
}

double RundenStellen(int decimals, bool bankers, double x)
{
    const double p = std::pow(10.0, decimals);
    const double c = decimals > 0 ? std::trunc(x) : 0.0;
    const double d = p * (x - c);
    const double t = std::trunc(d);
    if (bankers)
        return c + std::nearbyint(d) / p;
    const double r = std::nearbyint(10.0 * (d - t));
    if (std::fabs(r) >= 5.0)
        return d - t > 0 ? c + (t + 1.0) / p : c + (t - 1.0) / p;
    return c + t / p;
}

int GespeichertesErgebnis()
{
    return 0;
}

int Hinweis(int /*number*/, const THinweisArgs& /*args*/)
{
    return 0;
}

int HinweisOhneArgumente(int /*number*/)
{
    return 0;
}

void EinkuenfteTextHinweis(int /*number*/, const QString& /*text*/) {}

int DateToYMD(double date)
{
    if (!(date > 0.0))
        return -1;
    const QDate d = dateFromDayNumber(date);
    // Years beyond four digits have no YYYYMMDD form in an int.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return -1;
    return d.year() * 10000 + d.month() * 100 + d.day();
}

double YMDToDate(int ymd)
{
    const QDate d(TTaxConsts::YearOf(ymd), TTaxConsts::MonthOf(ymd), TTaxConsts::DayOf(ymd));
    // DateToYMD answers -1 for this marker, so a bad date stays recognizable on the way back.
    if (TTaxConsts::DayOf(ymd) == 0 || TTaxConsts::MonthOf(ymd) == 0 || !d.isValid())
        return -693594.0;
    return toDayNumber(d);
}

} // namespace px::taxcalc
