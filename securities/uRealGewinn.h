#pragma once
// The realised gains and the fees of the securities depots without widgets: the rows, their order by
// a column, the cell texts, the fee footer sums and how a fee cell is drawn.
#include <QColor>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace px::securities {

// Realised-gains columns in display order.
enum TRgSpalte { rgDatum, rgWpName, rgIsin, rgStueckzahl, rgKaufKurs, rgCashFlow, rgGewinnEur, rgGewinnProzent, rgOrderTyp, rgAnzahl };
struct TRealGewinnZeile {
    int DOID = 0, WPID = 0, OrderTyp = 0;
    double Datum = 0;
    QString WpName, Isin, Wkn, Waehrung;
    double Kursfaktor = 1, Stueckzahl = 0, AnzeigeKaufKurs = 0, CashFlow = 0, GewinnEur = 0, GewinnProzent = 0;
};
// Sales, redemptions and income of the depot (0: every securities depot), newest first; the running
// averages are brought up to today first. Empty after an error (the user was told).
std::vector<TRealGewinnZeile> LadeRealGewinne(int depotId);

// Fee columns in display order.
enum TSpSpalte { spDatum, spWpName, spOrderTyp, spUmsatz, spCourtage, spGebuehren, spSpesen, spFremdspesen, spKostenEur, spKostenProz, spAnzahl };
struct TSpesenZeile {
    int DOID = 0, WPID = 0, OrderTyp = 0;
    double Datum = 0;
    QString WpName, Isin, Wkn, Waehrung;
    double Stueckzahl = 0, Umsatz = 0, Courtage = 0, Gebuehren = 0, Spesen = 0, Fremdspesen = 0, KostenEur = 0, KostenProz = 0;
};
std::vector<TSpesenZeile> LadeSpesen(int depotId);

const char* RgFeld(int spalte);
QString RgTitel(int spalte);
const char* SpFeld(int spalte);
QString SpTitel(int spalte);

// The cell text as the grid shows it; the date column gives its day number.
QVariant RgZelle(const TRealGewinnZeile& z, int spalte);
QVariant SpZelle(const TSpesenZeile& z, int spalte);
// Sorted by the column: 1 ascending, 2 descending, 0 keeps the list's own order.
void SortiereRealGewinne(std::vector<TRealGewinnZeile>& zeilen, int spalte, int zustand);
void SortiereSpesen(std::vector<TSpesenZeile>& zeilen, int spalte, int zustand);

// The ISIN, else the WKN in parentheses.
QString IsinAnzeige(const QString& isin, const QString& wkn);
// The average price with its currency; a quote in per cent (factor 100) as " %[EUR]".
QString KaufKursAnzeige(double kurs, double kursfaktor, const QString& waehrung);
// "#,##0.00 €" with its sign.
QString EuroAnzeige(double betrag);

// Fee footer sums in cents; they keep their sign.
struct TSpesenSummen {
    std::int64_t Umsatz = 0, Courtage = 0, Gebuehren = 0, Spesen = 0, Fremdspesen = 0, KostenEur = 0;
};
TSpesenSummen SpesenSummen(const std::vector<TSpesenZeile>& zeilen);

// How a fee cell is drawn: a row without costs in dark red and never bold; the cost columns bold,
// a negative one red.
struct TZellStil {
    QColor Farbe;
    bool Fett = false;
};
TZellStil SpesenZellStil(const TSpesenZeile& z, int spalte, const QString& text);

} // namespace px::securities
