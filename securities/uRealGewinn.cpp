/*
 * Turns the realised-gains and fee queries of the depot orders into plain rows and supplies what a
 * grid needs to show them. Loading maps query fields to row members by name; afterwards the rows
 * stand alone. Each list has parallel functions for field name, title, cell text and sort value,
 * all indexed by its column enum, which ties their order together. Sorting uses the raw numbers
 * while the cells show formatted German text. Fee sums are built from amounts already turned into
 * cents, as the cells are.
 */
#include "securities/uRealGewinn.h"

#include "base/NumberDate.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "securities/uPortfolio.h"
#include "securities/uSpaltenSortierung.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <variant>

namespace px::securities {

namespace {

// A negative column index stands for a field the query does not have.
double Zahl(const TVXDataSet* d, int r, int c) { return c < 0 ? 0 : d->FieldAt(r, c).AsFloat(); }
QString Text(const TVXDataSet* d, int r, int c) { return c < 0 ? QString() : d->FieldAt(r, c).AsString(); }

// The rows of a query, each field into its member; a field the query lacks gives 0 or an empty text.
template <typename Zeile>
using TFeldZiel = std::variant<int Zeile::*, double Zeile::*, QString Zeile::*>;

// The overload is picked by the type of the target member. Whole numbers are read as floating
// point too and lose any fraction.
void Lies(const TVXDataSet* d, int r, int c, int& ziel) { ziel = int(Zahl(d, r, c)); }
void Lies(const TVXDataSet* d, int r, int c, double& ziel) { ziel = Zahl(d, r, c); }
void Lies(const TVXDataSet* d, int r, int c, QString& ziel) { ziel = Text(d, r, c); }

// Fills rows from a list of field name and member pointer pairs, whose order is free. A null data
// set gives an empty list. A field the query lacks still writes 0 or an empty text over the
// member's default, so Kursfaktor would become 0 there, not 1.
template <typename Zeile>
std::vector<Zeile> LeseZeilen(const TVXDataSet* d, std::initializer_list<std::pair<const char*, TFeldZiel<Zeile>>> felder)
{
    std::vector<Zeile> zeilen;
    if (!d)
        return zeilen;
    // Field positions are looked up once here, not again for every row.
    std::vector<std::pair<int, TFeldZiel<Zeile>>> spalten;
    for (const auto& [name, ziel] : felder)
        spalten.emplace_back(d->FieldIndex(QString::fromLatin1(name)), ziel);
    for (int r = 0; r < d->RecordCount(); ++r) {
        Zeile z;
        // The visit unpacks the member pointer with its real type, which in turn selects the
        // matching Lies.
        for (const auto& [c, ziel] : spalten)
            std::visit([&](auto glied) { Lies(d, r, c, z.*glied); }, ziel);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// The sort value of a cell. Numbers are handed over raw because formatted text would sort wrongly:
// "10,00" comes before "9,00". The remaining columns sort by what they show, so the transaction
// type goes by its name and not by its code.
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

// The counterpart of RgWert for fees. The date needs no case, as SpZelle already gives it as a day
// number.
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
    using Z = TRealGewinnZeile;
    TDZODepotOrder* orders = DzoDepotOrder();
    // Without the order object a null data set is passed on, which ends as an empty list.
    return LeseZeilen<Z>(orders ? orders->QtRealisierteGewinne(depotId) : nullptr,
                         {{"DoId", &Z::DOID},          {"WpId", &Z::WPID},         {"Datum", &Z::Datum},
                          {"WpName", &Z::WpName},      {"Isin", &Z::Isin},         {"Wkn", &Z::Wkn},
                          {"WpWaehrung", &Z::Waehrung}, {"KursFaktor", &Z::Kursfaktor}, {"Stueckzahl", &Z::Stueckzahl},
                          {"AnzeigeKaufKurs", &Z::AnzeigeKaufKurs}, {"CashFlow", &Z::CashFlow}, {"GewinnEur", &Z::GewinnEur},
                          {"GewinnProzent", &Z::GewinnProzent}, {"OrderTyp", &Z::OrderTyp}});
}

std::vector<TSpesenZeile> LadeSpesen(int depotId)
{
    using Z = TSpesenZeile;
    TDZODepotOrder* orders = DzoDepotOrder();
    // The costs and their percentage come ready from the query; nothing is calculated while
    // loading.
    return LeseZeilen<Z>(orders ? orders->QtSpesen(depotId) : nullptr,
                         {{"DoId", &Z::DOID},           {"WpId", &Z::WPID},           {"Datum", &Z::Datum},
                          {"WpName", &Z::WpName},       {"Isin", &Z::Isin},           {"Wkn", &Z::Wkn},
                          {"WpWaehrung", &Z::Waehrung}, {"Stueckzahl", &Z::Stueckzahl}, {"OrderTyp", &Z::OrderTyp},
                          {"Umsatz", &Z::Umsatz},       {"Courtage", &Z::Courtage},   {"Gebuehren", &Z::Gebuehren},
                          {"Spesen", &Z::Spesen},       {"Fremdspesen", &Z::Fremdspesen}, {"KostenEur", &Z::KostenEur},
                          {"KostenProz", &Z::KostenProz}});
}

const char* RgFeld(int spalte)
{
    // The entries must follow TRgSpalte exactly: rgStueckzahl is 3 and gives "Stueckzahl". A
    // column added to the enum but not here would still compile and leave a null pointer at the
    // end, so extend RgTitel, RgZelle and, for numbers, RgWert with it.
    static const char* const f[rgAnzahl] = {"Datum", "WpName", "Isin", "Stueckzahl", "AnzeigeKaufKurs", "CashFlow", "GewinnEur", "GewinnProzent", "OrderTyp"};
    return spalte >= 0 && spalte < rgAnzahl ? f[spalte] : "";
}

QString RgTitel(int spalte)
{
    // Both gain columns carry the same title; the € or % in their cells tells them apart.
    static const char* const t[rgAnzahl] = {"Datum", "Wertpapier-Name", "ISIN (WKN)", "Stück./Nennw.", "ber. Kaufkurs", "CashFlow", "Gewinn", "Gewinn", "Typ"};
    return spalte >= 0 && spalte < rgAnzahl ? QString::fromUtf8(t[spalte]) : QString();
}

const char* SpFeld(int spalte)
{
    // Tied to TSpSpalte in the same way, with the transaction type in third place here instead of
    // last.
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
    // The date stays a number for the caller to format; an unknown column gives an invalid
    // QVariant.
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

// The column count and the value function are what adapt the shared sort to this list.
void SortiereRealGewinne(std::vector<TRealGewinnZeile>& zeilen, int spalte, int zustand) { SortiereNachSpalte(zeilen, spalte, zustand, rgAnzahl, RgWert); }

void SortiereSpesen(std::vector<TSpesenZeile>& zeilen, int spalte, int zustand) { SortiereNachSpalte(zeilen, spalte, zustand, spAnzahl, SpWert); }

QString IsinAnzeige(const QString& isin, const QString& wkn) { return isin.isEmpty() ? QStringLiteral("(") + wkn + QStringLiteral(")") : isin; }

QString KaufKursAnzeige(double kurs, double kursfaktor, const QString& waehrung)
{
    // Only a factor of exactly 100 marks a quote in per cent: 98.5 with factor 100 in EUR reads
    // "98,5000 %[EUR]", while 12.5 with factor 1 reads "12,5000 EUR".
    return germanLocale().toString(kurs, 'f', 4) + (kursfaktor == 100 ? QStringLiteral(" %[") + waehrung + QStringLiteral("]") : QStringLiteral(" ") + waehrung);
}

// Going through cents, as SpesenSummen does, keeps each cell equal to what it adds to the footer:
// 1234.5 becomes 123450 cents and reads "1.234,50 €".
QString EuroAnzeige(double betrag) { return germanLocale().toString(double(toCents(betrag)) / 100.0, 'f', 2) + QStringLiteral(" €"); }

TSpesenSummen SpesenSummen(const std::vector<TSpesenZeile>& zeilen)
{
    TSpesenSummen s;
    // Each amount becomes whole cents before it is added, so the footer matches the displayed rows
    // and no binary fractions build up: three rows of 0.10 give exactly 30. The percentage has no
    // sum, since percentages of different turnovers do not add up.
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
    // Tested first and returned at once, so that a row whose costs come to zero cents has one
    // colour throughout and its cost columns do not turn bold.
    if (toCents(z.KostenEur) == 0) {
        s.Farbe = QColor(128, 43, 43);
        return s;
    }
    if (spalte == spKostenEur || spalte == spKostenProz) {
        s.Fett = true;
        // The sign is taken from the displayed text, which lets one test serve both the amount and
        // the percentage. With costs of -1.50 the total cell turns bold red while the Courtage
        // cell of that row stays black.
        if (text.contains(QLatin1Char('-')))
            s.Farbe = QColor(192, 0, 0);
    }
    return s;
}

} // namespace px::securities
