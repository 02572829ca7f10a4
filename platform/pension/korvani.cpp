// The savings-plan stand-in "Korvani": bank and fund savings plans on the packed records of the
// pension calculator binding (2944 and 2528 bytes in, 3320 bytes out).
#include "platform/pension/AVRegeln.h"
#include "platform/pension/AVStandin.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <vector>

using namespace px::pension;

namespace {

struct TVorgabe {
    int fehler = 0; // calls still to refuse
    bool aktiv = false;
    double garantiert = 0, prognose = 0;
};
TVorgabe& Vorgabe()
{
    static TVorgabe v;
    return v;
}

template <class T>
T Wert(const char* p, int pos)
{
    T v;
    std::memcpy(&v, p + pos, sizeof(T));
    return v;
}
template <class T>
void Setze(char* p, int pos, T v)
{
    std::memcpy(p + pos, &v, sizeof(T));
}

// The yearly payments: own contribution and allowance of each contract year of the block at 16.
std::vector<double> Zahlungen(const char* ein)
{
    const int jahre = std::clamp(Wert<std::int32_t>(ein, 8), 0, 56);
    std::vector<double> z;
    for (int j = 0; j < jahre; ++j)
        z.push_back(Wert<double>(ein, 16 + j * 8) + Wert<double>(ein, 16 + (56 + j) * 8));
    return z;
}

void Ergebnis(char* aus, double garantiert, double prognose, double zinsGarantie, double zinsPrognose, const char* hinweis)
{
    std::memset(aus, 0, 3320);
    if (Vorgabe().aktiv) {
        garantiert = Vorgabe().garantiert;
        prognose = Vorgabe().prognose;
        Vorgabe().aktiv = false;
    }
    std::strncpy(aus + 2688, hinweis, 127);
    Setze(aus, 2824, garantiert);
    Setze(aus, 2872, prognose);
    Setze(aus, 2880, Monatsrente(garantiert, zinsGarantie));
    Setze(aus, 2928, Monatsrente(prognose, zinsPrognose));
    Setze(aus, 3288, zinsPrognose * 100);
    Setze(aus, 3296, zinsPrognose * 100);
}

} // namespace

extern "C" {

PX_AV_EXPORT std::int32_t rkTestErgebnis(double garantiert, double prognose)
{
    Vorgabe().aktiv = true;
    Vorgabe().garantiert = garantiert;
    Vorgabe().prognose = prognose;
    return 1;
}

PX_AV_EXPORT std::int32_t rkTestFehler(std::int32_t anzahl)
{
    Vorgabe().fehler = anzahl;
    return 1;
}

// Bank plan: the plan's rate (Wert1) guaranteed, its yearly bonus series (Reihe1, percent of the
// year's payment) on top in the forecast.
PX_AV_EXPORT std::int32_t rk_bank(const char* ein, char* aus)
{
    if (!ein || !aus || (Vorgabe().fehler > 0 && Vorgabe().fehler-- > 0))
        return 0;
    const std::vector<double> z = Zahlungen(ein);
    const double zins = Wert<double>(ein, 2288);
    std::vector<double> mitBonus = z;
    for (size_t j = 0; j < mitBonus.size(); ++j)
        mitBonus[j] *= 1 + Wert<double>(ein, 2496 + int(j) * 8) / 100;
    Ergebnis(aus, Endkapital(z, zins), Endkapital(mitBonus, zins), zins, zins, "Zinssatz fest, Bonus laut Staffel (Demonstrationsdaten)");
    return 1;
}

// Fund plan: the sum paid in guaranteed, the expected performance less the plan's yearly costs (Wert1).
PX_AV_EXPORT std::int32_t rk_fonds(const char* ein, char* aus)
{
    if (!ein || !aus || (Vorgabe().fehler > 0 && Vorgabe().fehler-- > 0))
        return 0;
    const std::vector<double> z = Zahlungen(ein);
    const double wertentwicklung = Wert<double>(ein, 2264);
    const double kosten = Wert<double>(ein, 2280);
    const double zins = wertentwicklung - kosten;
    double summe = 0;
    for (double p : z)
        summe += p;
    Ergebnis(aus, summe, Endkapital(z, zins), 0.0, std::max(zins, 0.0), "Wertentwicklung angenommen, nicht garantiert (Demonstrationsdaten)");
    return 1;
}
}
