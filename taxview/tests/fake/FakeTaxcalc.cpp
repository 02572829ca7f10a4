// A stand-in for the income-tax library with the same exports: it records the 44 arguments of the
// last call and answers what the test set, so the tests see exactly what the calculation passes.
#include "taxcalc/Steuerberech.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {
double g_args[44];
int g_calls = 0;
int g_mode = 0; // 0 answer g_result, 1 NaN with an error text, 2 throw
double g_result = 0;
const char* const kFehler = "Testfehler der Steuerberechnung";
} // namespace

extern "C" {

PX_TAXCALC_EXPORT double Steuerberech(std::int32_t a1, std::uint8_t a2, double a3, double a4, std::int32_t a5,
                                      std::int32_t a6, std::int32_t a7, std::int32_t a8, std::int32_t a9,
                                      std::uint8_t a10, std::uint8_t a11, std::uint8_t a12, std::uint8_t a13,
                                      std::uint8_t a14, std::uint8_t a15, std::int32_t a16, std::int32_t a17,
                                      std::int32_t a18, std::int32_t a19, std::int32_t a20, std::int32_t a21,
                                      std::int32_t a22, std::int32_t a23, std::int32_t a24, std::int32_t a25,
                                      std::int32_t a26, std::int32_t a27, std::int32_t a28, std::int32_t a29,
                                      std::int32_t a30, std::int32_t a31, std::int32_t a32, std::int32_t a33,
                                      std::int32_t a34, std::int32_t a35, std::int32_t a36, std::int32_t a37,
                                      std::int32_t a38, double a39, std::int32_t a40, double a41, std::uint8_t a42,
                                      std::uint8_t a43, double a44)
{
    const double v[44] = {double(a1),  double(a2),  a3,          a4,          double(a5),  double(a6),  double(a7),
                          double(a8),  double(a9),  double(a10), double(a11), double(a12), double(a13), double(a14),
                          double(a15), double(a16), double(a17), double(a18), double(a19), double(a20), double(a21),
                          double(a22), double(a23), double(a24), double(a25), double(a26), double(a27), double(a28),
                          double(a29), double(a30), double(a31), double(a32), double(a33), double(a34), double(a35),
                          double(a36), double(a37), double(a38), a39,         double(a40), a41,         double(a42),
                          double(a43), a44};
    std::memcpy(g_args, v, sizeof g_args);
    ++g_calls;
    if (g_mode == 1)
        return std::numeric_limits<double>::quiet_NaN();
    if (g_mode == 2)
        throw std::runtime_error("Testausnahme");
    return g_result;
}

PX_TAXCALC_EXPORT std::int32_t SteuerberechFehlertext(char* puffer, std::int32_t groesse)
{
    const std::int32_t n = g_mode == 1 ? std::int32_t(std::strlen(kFehler)) : 0;
    if (puffer && groesse > 0) {
        const std::int32_t k = n < groesse - 1 ? n : groesse - 1;
        std::memcpy(puffer, kFehler, std::size_t(k));
        puffer[k] = '\0';
    }
    return n;
}

// The years of the real library.
PX_TAXCALC_EXPORT std::int32_t SteuerberechJahre(std::int32_t* von, std::int32_t* bis)
{
    if (von)
        *von = kSteuerberechErstesJahr;
    if (bis)
        *bis = kSteuerberechLetztesJahr;
    return kSteuerberechLetztesJahr - kSteuerberechErstesJahr + 1;
}

// Test controls.
PX_TAXCALC_EXPORT void FakeTaxcalcSetze(int mode, double result)
{
    g_mode = mode;
    g_result = result;
    g_calls = 0;
    std::memset(g_args, 0, sizeof g_args);
}
PX_TAXCALC_EXPORT int FakeTaxcalcAufrufe() { return g_calls; }
PX_TAXCALC_EXPORT const double* FakeTaxcalcArgumente() { return g_args; }
}
