#pragma once
// The year constants of the travel and meal allowances and the three computations that use them.
// The values are those of the law of 2004 to 2006, the years the preview computes.
#include <QString>
#include <cstdint>

namespace px::taxview {

// The tax years these rules are the law of: the distance allowance of 0.30 euros from the first
// kilometre, the meal allowances of 24, 12 and 6 euros, the low-value limit of 410 euros net.
inline constexpr int kRegelnErstesJahr = 2004;
inline constexpr int kRegelnLetztesJahr = 2006;

struct TSteuerKonstanten {
    double kontofuehrung = 16.00;     // account-fee flat rate
    double gwgGrenze = 475.60;        // low-value asset limit
    double maxSonstige = 4500.00;     // cap for days with another means of transport
    double kmSatzPkw = 0.30;
    double kmSatzSonstige = 0.30;
    double verpflegung24 = 24.00;
    double verpflegung14 = 12.00;
    double verpflegung8 = 6.00;
};

struct TFahrzeug {
    std::uint8_t code = 0;
    QString name;
    double satz = 0;
};

void InitSteuerKonstanten(int steuerjahr);
const TSteuerKonstanten& SteuerKonstanten();
// The vehicle row of a code 0..5; other codes give rate 0 and an empty name.
TFahrzeug GetFahrzeug(int code);

// Each writes its lines into the calculation report.
double CalcFahrtkosten(int km, int tagePkw, int tageSonstige, double tatsaechlich);
double CalcDienstreise(int fahrzeug, int km);
double CalcVerpflegung(int tage24, int tage14, int tage8);

} // namespace px::taxview
