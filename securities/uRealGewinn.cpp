#include "securities/uRealGewinn.h"

#include "base/NumberDate.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "securities/uPortfolio.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace px::securities {

namespace {

double Zahl(const TVXDataSet* d, int r, int c) { return c < 0 ? 0 : d->FieldAt(r, c).AsFloat(); }
QString Text(const TVXDataSet* d, int r, int c) { return c < 0 ? QString() : d->FieldAt(r, c).AsString(); }

template <typename Zeile, typename Zelle>
void Sortiere(std::vector<Zeile>& zeilen, int spalte, int zustand, int anzahl, Zelle zelle)
{
    if (zustand == 0 || spalte < 0 || spalte >= anzahl)
        return;
    // Amounts and per cents sort by their value, not by their text.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
        const QVariant x = zelle(a, spalte), y = zelle(b, spalte);
        int c = 0;
        if (x.typeId() == QMetaType::Double) {
            const double p = x.toDouble(), q = y.toDouble();
            c = p < q ? -1 : p > q ? 1 : 0;
        } else {
            c = QString::localeAwareCompare(x.toString(), y.toString());
        }
        return zustand == 2 ? c > 0 : c < 0;
    });
}

QVariant RgWert(const TRealGewinnZeile& z, int spalte)
{
    switch (spalte) {
    case rgDatum: return z.Datum;
    case rgStueckzahl: return z.Stueckzahl;
    case rgKaufKurs: return z.AnzeigeKaufKurs;
    case rgCashFlow: return z.CashFlow;
    case rgGewinnEur: return z.GewinnEur;
    case rgGewinnProzent: return z.GewinnProzent;
    default: return RgZelle(z, spalte);
    }
}

QVariant SpWert(const TSpesenZeile& z, int spalte)
{
    switch (spalte) {
    case spUmsatz: return z.Umsatz;
    case spCourtage: return z.Courtage;
    case spGebuehren: return z.Gebuehren;
    case spSpesen: return z.Spesen;
    case spFremdspesen: return z.Fremdspesen;
    case spKostenEur: return z.KostenEur;
    case spKostenProz: return z.KostenProz;
    default: return SpZelle(z, spalte);
    }
}

QString Prozent(double p) { return germanLocale().toString(RoundTo(2, p), 'f', 2) + QStringLiteral(" %"); }

} // namespace

std::vector<TRealGewinnZeile> LadeRealGewinne(int depotId)
{
    std::vector<TRealGewinnZeile> zeilen;
    TDZODepotOrder* orders = DzoDepotOrder();
    const TVXDataSet* d = orders ? orders->QtRealisierteGewinne(depotId) : nullptr;
    if (!d)
        return zeilen;
    const int cDo = d->FieldIndex(QStringLiteral("DoId")), cWp = d->FieldIndex(QStringLiteral("WpId")), cDat = d->FieldIndex(QStringLiteral("Datum")),
              cName = d->FieldIndex(QStringLiteral("WpName")), cIsin = d->FieldIndex(QStringLiteral("Isin")), cWkn = d->FieldIndex(QStringLiteral("Wkn")),
              cWae = d->FieldIndex(QStringLiteral("WpWaehrung")), cFak = d->FieldIndex(QStringLiteral("KursFaktor")),
              cStk = d->FieldIndex(QStringLiteral("Stueckzahl")), cKurs = d->FieldIndex(QStringLiteral("AnzeigeKaufKurs")),
              cCf = d->FieldIndex(QStringLiteral("CashFlow")), cGew = d->FieldIndex(QStringLiteral("GewinnEur")),
              cProz = d->FieldIndex(QStringLiteral("GewinnProzent")), cTyp = d->FieldIndex(QStringLiteral("OrderTyp"));
    for (int r = 0; r < d->RecordCount(); ++r) {
        TRealGewinnZeile z;
        z.DOID = int(Zahl(d, r, cDo));
        z.WPID = int(Zahl(d, r, cWp));
        z.Datum = Zahl(d, r, cDat);
        z.WpName = Text(d, r, cName);
        z.Isin = Text(d, r, cIsin);
        z.Wkn = Text(d, r, cWkn);
        z.Waehrung = Text(d, r, cWae);
        z.Kursfaktor = Zahl(d, r, cFak);
        z.Stueckzahl = Zahl(d, r, cStk);
        z.AnzeigeKaufKurs = Zahl(d, r, cKurs);
        z.CashFlow = Zahl(d, r, cCf);
        z.GewinnEur = Zahl(d, r, cGew);
        z.GewinnProzent = Zahl(d, r, cProz);
        z.OrderTyp = int(Zahl(d, r, cTyp));
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

std::vector<TSpesenZeile> LadeSpesen(int depotId)
{
    std::vector<TSpesenZeile> zeilen;
    TDZODepotOrder* orders = DzoDepotOrder();
    const TVXDataSet* d = orders ? orders->QtSpesen(depotId) : nullptr;
    if (!d)
        return zeilen;
    const int cDo = d->FieldIndex(QStringLiteral("DoId")), cWp = d->FieldIndex(QStringLiteral("WpId")), cDat = d->FieldIndex(QStringLiteral("Datum")),
              cName = d->FieldIndex(QStringLiteral("WpName")), cIsin = d->FieldIndex(QStringLiteral("Isin")), cWkn = d->FieldIndex(QStringLiteral("Wkn")),
              cWae = d->FieldIndex(QStringLiteral("WpWaehrung")), cStk = d->FieldIndex(QStringLiteral("Stueckzahl")),
              cTyp = d->FieldIndex(QStringLiteral("OrderTyp")), cUms = d->FieldIndex(QStringLiteral("Umsatz")),
              cCou = d->FieldIndex(QStringLiteral("Courtage")), cGeb = d->FieldIndex(QStringLiteral("Gebuehren")),
              cSpe = d->FieldIndex(QStringLiteral("Spesen")), cFre = d->FieldIndex(QStringLiteral("Fremdspesen")),
              cKos = d->FieldIndex(QStringLiteral("KostenEur")), cProz = d->FieldIndex(QStringLiteral("KostenProz"));
    for (int r = 0; r < d->RecordCount(); ++r) {
        TSpesenZeile z;
        z.DOID = int(Zahl(d, r, cDo));
        z.WPID = int(Zahl(d, r, cWp));
        z.Datum = Zahl(d, r, cDat);
        z.WpName = Text(d, r, cName);
        z.Isin = Text(d, r, cIsin);
        z.Wkn = Text(d, r, cWkn);
        z.Waehrung = Text(d, r, cWae);
        z.Stueckzahl = Zahl(d, r, cStk);
        z.OrderTyp = int(Zahl(d, r, cTyp));
        z.Umsatz = Zahl(d, r, cUms);
        z.Courtage = Zahl(d, r, cCou);
        z.Gebuehren = Zahl(d, r, cGeb);
        z.Spesen = Zahl(d, r, cSpe);
        z.Fremdspesen = Zahl(d, r, cFre);
        z.KostenEur = Zahl(d, r, cKos);
        z.KostenProz = Zahl(d, r, cProz);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

const char* RgFeld(int spalte)
{
    static const char* const f[rgAnzahl] = {"Datum", "WpName", "Isin", "Stueckzahl", "AnzeigeKaufKurs", "CashFlow", "GewinnEur", "GewinnProzent", "OrderTyp"};
    return spalte >= 0 && spalte < rgAnzahl ? f[spalte] : "";
}

QString RgTitel(int spalte)
{
    static const char* const t[rgAnzahl] = {"Datum", "Wertpapier-Name", "ISIN (WKN)", "Stück./Nennw.", "ber. Kaufkurs", "CashFlow", "Gewinn", "Gewinn", "Typ"};
    return spalte >= 0 && spalte < rgAnzahl ? QString::fromUtf8(t[spalte]) : QString();
}

const char* SpFeld(int spalte)
{
    static const char* const f[spAnzahl] = {"Datum", "WpName", "OrderTyp", "Umsatz", "Courtage", "Gebuehren", "Spesen", "Fremdspesen", "KostenEur", "KostenProz"};
    return spalte >= 0 && spalte < spAnzahl ? f[spalte] : "";
}

QString SpTitel(int spalte)
{
    static const char* const t[spAnzahl] = {"Datum", "Wertpapier-Name", "Typ", "Umsatz", "Courtage", "Gebühren", "Spesen", "Fremdspesen", "Ges.Kosten", "Ges.Kosten"};
    return spalte >= 0 && spalte < spAnzahl ? QString::fromUtf8(t[spalte]) : QString();
}

QVariant RgZelle(const TRealGewinnZeile& z, int spalte)
{
    switch (spalte) {
    case rgDatum: return z.Datum;
    case rgWpName: return z.WpName;
    case rgIsin: return IsinAnzeige(z.Isin, z.Wkn);
    case rgStueckzahl: return germanLocale().toString(RoundTo(2, z.Stueckzahl), 'f', 2);
    case rgKaufKurs: return KaufKursAnzeige(z.AnzeigeKaufKurs, z.Kursfaktor, z.Waehrung);
    case rgCashFlow: return EuroAnzeige(z.CashFlow);
    case rgGewinnEur: return EuroAnzeige(z.GewinnEur);
    case rgGewinnProzent: return Prozent(z.GewinnProzent);
    case rgOrderTyp: return OrderTypAnzeige(z.OrderTyp);
    default: return {};
    }
}

QVariant SpZelle(const TSpesenZeile& z, int spalte)
{
    switch (spalte) {
    case spDatum: return z.Datum;
    case spWpName: return z.WpName;
    case spOrderTyp: return OrderTypAnzeige(z.OrderTyp);
    case spUmsatz: return EuroAnzeige(z.Umsatz);
    case spCourtage: return EuroAnzeige(z.Courtage);
    case spGebuehren: return EuroAnzeige(z.Gebuehren);
    case spSpesen: return EuroAnzeige(z.Spesen);
    case spFremdspesen: return EuroAnzeige(z.Fremdspesen);
    case spKostenEur: return EuroAnzeige(z.KostenEur);
    case spKostenProz: return Prozent(z.KostenProz);
    default: return {};
    }
}

void SortiereRealGewinne(std::vector<TRealGewinnZeile>& zeilen, int spalte, int zustand) { Sortiere(zeilen, spalte, zustand, rgAnzahl, RgWert); }

void SortiereSpesen(std::vector<TSpesenZeile>& zeilen, int spalte, int zustand) { Sortiere(zeilen, spalte, zustand, spAnzahl, SpWert); }

QString IsinAnzeige(const QString& isin, const QString& wkn) { return isin.isEmpty() ? QStringLiteral("(") + wkn + QStringLiteral(")") : isin; }

QString KaufKursAnzeige(double kurs, double kursfaktor, const QString& waehrung)
{
    return germanLocale().toString(kurs, 'f', 4) + (kursfaktor == 100 ? QStringLiteral(" %[") + waehrung + QStringLiteral("]") : QStringLiteral(" ") + waehrung);
}

QString EuroAnzeige(double betrag) { return germanLocale().toString(double(toCents(betrag)) / 100.0, 'f', 2) + QStringLiteral(" €"); }

TSpesenSummen SpesenSummen(const std::vector<TSpesenZeile>& zeilen)
{
    TSpesenSummen s;
    for (const TSpesenZeile& z : zeilen) {
        s.Umsatz += toCents(z.Umsatz);
        s.Courtage += toCents(z.Courtage);
        s.Gebuehren += toCents(z.Gebuehren);
        s.Spesen += toCents(z.Spesen);
        s.Fremdspesen += toCents(z.Fremdspesen);
        s.KostenEur += toCents(z.KostenEur);
    }
    return s;
}

TZellStil SpesenZellStil(const TSpesenZeile& z, int spalte, const QString& text)
{
    TZellStil s;
    s.Farbe = Qt::black;
    if (toCents(z.KostenEur) == 0) {
        s.Farbe = QColor(128, 43, 43);
        return s;
    }
    if (spalte == spKostenEur || spalte == spKostenProz) {
        s.Fett = true;
        if (text.contains(QLatin1Char('-')))
            s.Farbe = QColor(192, 0, 0);
    }
    return s;
}

} // namespace px::securities
