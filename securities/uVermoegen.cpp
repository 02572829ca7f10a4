#include "securities/uVermoegen.h"

#include "base/NumberDate.h"
#include "securities/uSpaltenSortierung.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace px::securities {

namespace {

const char* const kFelder[vsAnzahl] = {"Wertpapiername", "ISIN",     "WKN",          "Stueckzahl",  "MittKaufkurs", "KursDatum", "AktuellerKurs",
                                       "KaufWert",       "Kurswert", "GewinnAbsolut", "ZinsUndDivi", "GewinnProzent", "Tendenz"};
const char* const kTitel[vsAnzahl] = {"Wertpapiername", "ISIN", "WKN", "Stückzahl", "mittl. Kaufkurs", "KursDatum", "aktueller Kurs",
                                      "Kaufwert [€]", "akt. Kurswert [€]", "Gewinn [€]", "Zinsen/Divid. [€]", "Gewinn [%]", "Tendenz"};

double Zahl(const TVermoegensZeile& z, int spalte)
{
    switch (spalte) {
    case vsStueckzahl: return z.Stueckzahl;
    case vsMittKaufkurs: return z.MittKaufkurs;
    case vsKursDatum: return z.KursDatum;
    case vsAktuellerKurs: return z.AktuellerKurs;
    case vsKaufWert: return z.KaufWert;
    case vsKursWert: return z.KursWert;
    case vsGewinnAbsolut: return z.GewinnAbsolut;
    case vsZinsUndDivi: return z.ZinsUndDivi;
    case vsGewinnProzent: return z.GewinnProzent;
    case vsTendenz: return z.Tendenz;
    default: return 0;
    }
}

const QString& Text(const TVermoegensZeile& z, int spalte)
{
    return spalte == vsIsin ? z.Isin : spalte == vsWkn ? z.Wkn : z.Wertpapiername;
}

} // namespace

const char* SpaltenFeld(int spalte) { return spalte >= 0 && spalte < vsAnzahl ? kFelder[spalte] : ""; }
QString SpaltenTitel(int spalte) { return spalte >= 0 && spalte < vsAnzahl ? QString::fromUtf8(kTitel[spalte]) : QString(); }

TVermoegen BerechneVermoegen(int depotId, double datum)
{
    TVermoegen v;
    if (TDZODepotOrder* orders = DzoDepotOrder())
        v.Gesamtwert = orders->FillVermoegensListe(depotId, &v.Zeilen, std::floor(datum));
    return v;
}

void SortiereZeilen(std::vector<TVermoegensZeile>& zeilen, int spalte, int zustand)
{
    const bool text = spalte == vsName || spalte == vsIsin || spalte == vsWkn;
    SortiereNachSpalte(zeilen, spalte, zustand, vsAnzahl,
                       [text](const TVermoegensZeile& z, int s) { return text ? QVariant(Text(z, s)) : QVariant(Zahl(z, s)); });
}

TVmSummen Summen(const std::vector<TVermoegensZeile>& zeilen)
{
    TVmSummen s;
    for (const TVermoegensZeile& z : zeilen) {
        s.KaufWert += toCents(z.KaufWert);
        s.KursWert += toCents(z.KursWert);
        s.Gewinn += toCents(z.GewinnAbsolut);
        s.ZinsUndDivi += toCents(z.ZinsUndDivi);
    }
    return s;
}

QString KursText(double kurs, double kursfaktor, const QString& waehrung)
{
    return germanLocale().toString(kurs, 'f', 4) + (kursfaktor == 100 ? QStringLiteral(" [%]") : QStringLiteral(" ") + waehrung);
}

QString BetragText(double betrag) { return germanLocale().toString(RoundTo(2, betrag), 'f', 2); }

QString EuroText(std::int64_t cent) { return germanLocale().toString(double(cent) / 100.0, 'f', 2) + QStringLiteral(" €"); }

QString ProzentText(double prozent) { return germanLocale().toString(RoundTo(2, prozent), 'f', 2) + QStringLiteral(" %"); }

} // namespace px::securities
