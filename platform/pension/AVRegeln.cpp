#include "platform/pension/AVRegeln.h"

#include <algorithm>
#include <cmath>

namespace px::pension {

double Grundzulage(int jahr)
{
    if (jahr < 2002)
        return 0;
    if (jahr <= 2003)
        return 38;
    if (jahr <= 2005)
        return 76;
    if (jahr <= 2007)
        return 114;
    return jahr <= 2017 ? 154 : 175;
}

double Kinderzulage(int jahr, bool geborenAb2008)
{
    if (jahr < 2002)
        return 0;
    if (jahr >= 2008 && geborenAb2008)
        return 300;
    if (jahr <= 2003)
        return 46;
    if (jahr <= 2005)
        return 92;
    if (jahr <= 2007)
        return 138;
    return 185;
}

double Hoechstbetrag(int jahr)
{
    if (jahr < 2002)
        return 0;
    if (jahr <= 2003)
        return 525;
    if (jahr <= 2005)
        return 1050;
    if (jahr <= 2007)
        return 1575;
    return 2100;
}

double MindestProzent(int jahr)
{
    if (jahr <= 2003)
        return 1;
    if (jahr <= 2005)
        return 2;
    if (jahr <= 2007)
        return 3;
    return 4;
}

double Sockelbetrag(int jahr, int kinder)
{
    if (jahr <= 2004)
        return kinder == 0 ? 45 : (kinder == 1 ? 38 : 30);
    return 60;
}

double Einkommensteuer(double zvE, bool splitting)
{
    if (splitting)
        return 2 * Einkommensteuer(std::floor(zvE / 2), false);
    const double x = std::floor(zvE);
    double st = 0;
    if (x <= 7664) {
        st = 0;
    } else if (x <= 12739) {
        const double y = (x - 7664) / 10000;
        st = (883.74 * y + 1500) * y;
    } else if (x <= 52151) {
        const double z = (x - 12739) / 10000;
        st = (228.74 * z + 2397) * z + 989;
    } else {
        st = 0.42 * x - 7914;
    }
    return std::floor(st);
}

int Grenzsteuersatz(double zvE, bool splitting)
{
    const double d = Einkommensteuer(zvE + 1000, splitting) - Einkommensteuer(zvE, splitting);
    return int(std::lround(d / 10));
}

const std::vector<TDemoAnbieter>& DemoAnbieter()
{
    static const std::vector<TDemoAnbieter> a{
        {1, "Musterlebens Versicherung AG (Demo)", 1, "0800 1000001", "service@musterlebens.invalid", "https://musterlebens.invalid"},
        {2, "Beispiel Fondsgesellschaft mbH (Demo)", 2, "0800 1000002", "info@beispielfonds.invalid", "https://beispielfonds.invalid"},
        {3, "Demobank Sparkasse (Demo)", 3, "0800 1000003", "kontakt@demobank.invalid", "http://demobank.invalid"},
        {4, "Fiktiva Rentenkasse VVaG (Demo)", 1, "0800 1000004", "post@fiktiva.invalid", "javascript:alert(1)"},
    };
    return a;
}

int DemoTarifeJeArt()
{
    return 8;
}

std::vector<TDemoTarif> DemoTarife(int perArt)
{
    static const int codes[] = {352, 350, 351, 600, 601};
    std::vector<TDemoTarif> t;
    for (int a = 0; a < 5; ++a) {
        const bool fonds = codes[a] >= 600;
        for (int k = 0; k < perArt; ++k) {
            TDemoTarif d;
            d.id = codes[a] * 1000 + k + 1;
            d.anbieter = fonds ? (k % 2 == 0 ? 2 : 4) : (k % 3 == 0 ? 3 : (k % 3 == 1 ? 1 : 4));
            d.produktCode = codes[a];
            d.name = QStringLiteral("Demo-Tarif %1-%2").arg(codes[a]).arg(k + 1);
            d.garantieZins = 0.0225;
            d.prognoseZins = 0.03 + 0.0025 * (k % 8);
            d.fonds = fonds ? 500 + k : 0;
            d.strategie = fonds ? 1 + k % 3 : 0;
            // Every eighth tariff is closed to new contracts.
            d.aktiv = k % 8 != 7;
            t.push_back(d);
        }
    }
    return t;
}

double Endkapital(const std::vector<double>& zahlungen, double z)
{
    double k = 0;
    for (double p : zahlungen)
        k = (k + p) * (1 + z);
    return k;
}

double Monatsrente(double kapital, double z)
{
    const double monatlich = std::pow(1 + z, 1.0 / 12) - 1;
    const int n = 25 * 12;
    if (monatlich <= 0)
        return kapital / n;
    // Annuity due: paid at the start of each month.
    const double faktor = (1 - std::pow(1 + monatlich, -n)) / monatlich * (1 + monatlich);
    return kapital / faktor;
}

} // namespace px::pension
