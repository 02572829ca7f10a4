#include "taxview/core/uSteuerKonstanten.h"

#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerLog.h"

namespace px::taxview {
namespace {

struct Fahrzeugzeile {
    const char* name;
    double satz;
};
// Index = code = position in the commuting page's vehicle choice.
constexpr Fahrzeugzeile kFahrzeugSaetze[] = {{"PKW", 0.30},  {"Motorrad", 0.13}, {"Motorroller", 0.13},
                                            {"Mofa", 0.08}, {"Moped", 0.08},    {"Fahrrad", 0.05}};
constexpr int kFahrzeuge = 6;

TSteuerKonstanten g_konstanten;
double g_saetze[kFahrzeuge] = {0.30, 0.13, 0.13, 0.08, 0.08, 0.05};

void Report(const QString& line) { WriteLog(line, kLevelReport, false); }
QString Num(int n, int width) { return QString::number(n).rightJustified(width); }
const QString kTrenner = QStringLiteral("  ================================");

} // namespace

void InitSteuerKonstanten(int steuerjahr)
{
    // The law of 2004 to 2006; other years differ (distance allowance from 2007, meal allowances
    // from 2014, the employee lump sum from 2011) and are not computed (TSteuerRechner::JahrBerechnet).
    Q_UNUSED(steuerjahr);
    g_konstanten = TSteuerKonstanten{};
    for (int i = 0; i < kFahrzeuge; ++i)
        g_saetze[i] = kFahrzeugSaetze[i].satz;
}

const TSteuerKonstanten& SteuerKonstanten() { return g_konstanten; }

TFahrzeug GetFahrzeug(int code)
{
    TFahrzeug f;
    if (code < 0 || code >= kFahrzeuge)
        return f;
    f.code = static_cast<std::uint8_t>(code);
    f.name = QString::fromLatin1(kFahrzeugSaetze[code].name);
    f.satz = g_saetze[code];
    return f;
}

double CalcFahrtkosten(int km, int tagePkw, int tageSonstige, double tatsaechlich)
{
    const TSteuerKonstanten& k = g_konstanten;
    double sonstige = (tageSonstige * km) * k.kmSatzSonstige;
    if (sonstige > k.maxSonstige)
        sonstige = k.maxSonstige;
    Report(QStringLiteral("  %1 Tage mit anderem Fahrzeug Entfernung %2 km * %3 = %4")
               .arg(Num(tageSonstige, 3), Num(km, 5), FormatGeld(k.kmSatzSonstige, 6, 2), FormatGeld(sonstige, 12, 2)));
    const double pkw = (tagePkw * km) * k.kmSatzPkw;
    Report(QStringLiteral("  %1 Tage mit PKW              Entfernung %2 km * %3 = %4")
               .arg(Num(tagePkw, 3), Num(km, 5), FormatGeld(k.kmSatzPkw, 6, 2), FormatGeld(pkw, 12, 2)));
    Report(QStringLiteral("  Tatsächliche Fahrtkosten mit öffentl. Verkehrsmittel       = %1").arg(FormatGeld(tatsaechlich, 12, 2)));
    double ergebnis = sonstige + pkw;
    if (tatsaechlich > ergebnis)
        ergebnis = tatsaechlich;
    Report(QStringLiteral("  Fahrtkosten Gesamt: %1").arg(FormatGeld(ergebnis, 12, 2)));
    Report(kTrenner);
    return ergebnis;
}

double CalcDienstreise(int fahrzeug, int km)
{
    const TFahrzeug f = GetFahrzeug(fahrzeug);
    const double kosten = f.satz * km;
    Report(QStringLiteral("  Reise    mit %1 Entfernung %2 km * %3 = %4")
               .arg(f.name.leftJustified(16), Num(km, 5), FormatGeld(f.satz, 6, 2), FormatGeld(kosten, 12, 2)));
    Report(QStringLiteral("  Fahrtkosten Gesamt: %1").arg(FormatGeld(kosten, 12, 2)));
    Report(kTrenner);
    return kosten;
}

double CalcVerpflegung(int tage24, int tage14, int tage8)
{
    const TSteuerKonstanten& k = g_konstanten;
    const struct {
        int tage;
        const char* h;
        double satz;
    } zeilen[] = {{tage24, "24h", k.verpflegung24}, {tage14, "14h", k.verpflegung14}, {tage8, " 8h", k.verpflegung8}};
    double gesamt = 0;
    for (const auto& z : zeilen) {
        const double betrag = z.tage * z.satz;
        gesamt += betrag;
        Report(QStringLiteral("  Verpflegung für %1 Tage mit %2 Abwesenheit * %3 = %4")
                   .arg(Num(z.tage, 3), QLatin1String(z.h), FormatGeld(z.satz, 7, 2), FormatGeld(betrag, 10, 2)));
    }
    Report(QStringLiteral("  Verpflegung Gesamt: %1").arg(FormatGeld(gesamt, 12, 2)));
    Report(kTrenner);
    return gesamt;
}

} // namespace px::taxview
