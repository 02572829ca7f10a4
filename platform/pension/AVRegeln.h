#pragma once
// The rules and demonstration data the stand-in answers from: the allowance figures of the law by
// year, the income-tax tariff for the tax rate, and the fictional providers, tariffs and plans.
#include <QDate>
#include <QString>
#include <vector>

namespace px::pension {

// § 84 EStG basic allowance, § 85 child allowance (born from 2008: bornAb2008), § 10a maximum,
// § 86 minimum own contribution (percent of the previous year's income) and its base amount.
double Grundzulage(int jahr);
double Kinderzulage(int jahr, bool geborenAb2008);
double Hoechstbetrag(int jahr);
double MindestProzent(int jahr);
double Sockelbetrag(int jahr, int kinder);
// The income tax of a taxable income under the tariff of 2005 (§ 32a), splitting doubles the half.
double Einkommensteuer(double zvE, bool splitting);
// The marginal rate in whole percent.
int Grenzsteuersatz(double zvE, bool splitting);

struct TDemoAnbieter {
    int id;
    const char* name;
    int art; // provider kind
    const char* telefon;
    const char* email;
    const char* internet;
};
struct TDemoTarif {
    int id;
    int anbieter;
    int produktCode;
    QString name;
    double prognoseZins; // yearly, forecast
    double garantieZins;
    int fonds;           // 0 without a fund
    int strategie;
    bool aktiv;
};
const std::vector<TDemoAnbieter>& DemoAnbieter();
// Tariffs of every product type (codes 352, 350, 351, 600, 601); perArt tariffs each.
std::vector<TDemoTarif> DemoTarife(int perArt);
int DemoTarifeJeArt();

// Capital of yearly payments at the start of each year after n years at rate z.
double Endkapital(const std::vector<double>& zahlungen, double z);
// Monthly pension paid for 25 years in advance from a capital at rate z.
double Monatsrente(double kapital, double z);

} // namespace px::pension
