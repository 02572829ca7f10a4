#pragma once
// Social contributions of 2005, church tax, net pay and the net-to-gross search around the
// wage-tax flow. Values are cents; nothing is kept between computations.
#include "wagetax/Lst2005.h"

#include <QDate>
#include <cstdint>
#include <optional>

namespace px::wagetax {

inline constexpr int kTaxYear = 2005;

// The inputs of one request, already checked.
struct GehaltInput {
    std::int64_t betrag = 0; // gross, or net for berechnungsart 1
    int zeitraum = 2;        // 1 year, 2 month
    int monat = 1;
    QDate geburtsdatum;
    bool kinderlos = false;
    int bundesland = 11;
    bool religion = false;
    int stklasse = 1;
    bool av = true, pv = true, rv = true;
    bool gzrv = true;
    bool tarif = false; // special tariff without statutory pension insurance
    double kfb = 0;
    float kv = 0; // percent (einheit 0) or cents of the period (einheit 1)
    int einheit = 0;
    std::int64_t freibetrag = 0;
    int berechnungsart = 0;
};

struct GehaltResult {
    std::int64_t brutto = 0, lohnst = 0, soli = 0, kist = 0, kv = 0, pv = 0, pvPauschale = 0,
                 rv = 0, av = 0, abzuege = 0, netto = 0;
};

// Legal area and church-tax rate by state code 1..17.
bool isEastState(int code);
int churchTaxPercent(int code);

// Age in completed years on a day.
int ageOn(const QDate& birth, const QDate& day);
// Old-age relief: 64 completed before the tax year begins.
bool alter1(const QDate& birth, int taxYear = kTaxYear);
// Childless care surcharge in pay month `month` of the tax year: from the month after the 23rd
// birthday on, not for those born before 1940.
bool childlessSurcharge(const QDate& birth, bool kinderlos, int month, int taxYear = kTaxYear);

// Reduced employee base of the monthly sliding zone (pay above 400 and up to 800 euros).
std::int64_t slidingZoneBase(std::int64_t payCents);

class Gehaltsrechner {
public:
    explicit Gehaltsrechner(const GehaltInput& in);

    // Sets the pay (gross candidate) with its bases and sliding-zone flag.
    void setPay(std::int64_t re4);
    std::int64_t pay() const { return m_re4; }
    bool inSlidingZone() const { return m_sliding; }
    std::int64_t employeeBase() const { return m_baseEmployee; }

    Lst2005Input flowInput() const;
    GehaltResult compute() const;

    // Net-to-gross search: leaves the gross whose net pay is the requested one as pay.
    // False when the search does not settle within its bound (the pay is then undefined).
    bool searchGross(std::int64_t net, int maxCandidates = 1000);

private:
    GehaltInput m_in;
    std::int64_t m_re4 = 0;
    std::int64_t m_baseEmployee = 0;
    bool m_sliding = false;
    bool m_alter1 = false;
    bool m_childless = false;
};

} // namespace px::wagetax
