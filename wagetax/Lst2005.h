#pragma once
// The wage-tax programme flow 2005 (wage tax, solidarity surcharge and church-tax base of one pay
// period), with the flow's step names and truncations. Pure: every run starts from zero.
#include <cstdint>

namespace px::wagetax {

struct Lst2005Input {
    std::int64_t RE4 = 0;    // pay of the period, cents
    int LZZ = 2;             // 1 year, 2 month
    int STKL = 1;            // tax class 1..6
    double ZKF = 0;          // child allowances
    bool KRV = false;        // no statutory pension insurance
    bool R = false;          // church tax payable
    bool ALTER1 = false;     // old-age relief
    std::int64_t WFUNDF = 0; // tax-card allowance of the period, cents
};

struct Lst2005Result {
    std::int64_t LSTLZZ = 0;  // wage tax of the period, cents
    std::int64_t SOLZLZZ = 0; // solidarity surcharge of the period, cents
    std::int64_t BK = 0;      // church-tax base of the period, cents
    // Intermediates worth looking at from outside.
    std::int64_t ALTE = 0;
    std::int64_t ZRE4 = 0;
    double ZRE4VP = 0;
    std::int64_t ZTABFB = 0; // without the child allowance
    std::int64_t ANP = 0, SAP = 0, EFA = 0, KFB = 0;
    std::int64_t VSPN = 0, VSP = 0; // of the first annual run
    std::int64_t X = 0;             // of the first annual run
    std::int64_t LSTJAHR = 0, JBMG = 0, SOLZFREI = 0;
};

Lst2005Result runLst2005(const Lst2005Input& in);

// UPTAB05: income tax of the 2005 tariff on the taxable income x (euros), split for kztab 2.
std::int64_t tariff2005(std::int64_t x, int kztab = 1);

} // namespace px::wagetax
