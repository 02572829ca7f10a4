#pragma once
// The order history without widgets: which parts of the details panel a transaction shows, the
// values of a row and of the panel, whether they differ, the edit and delete requests and the depot's
// report row that stands for its view.
#include <QList>
#include <QString>
#include <vector>

namespace px::securities {

struct TOrderDetailLayout {
    bool Gebuehren = true, Steuern = false, Konto = true, Valuta = true, Kurs = true, Gesamt = true, Waehrung = true;
    // Bonds and quotes in per cent show a nominal value and take accrued interest.
    bool Nennwert = false, StueckzinsenEditierbar = false;
    QString KursHinweis; // "%" for quotes in per cent
    QString DatumTitel = QStringLiteral("Orderdatum:"), GesamtTitel = QStringLiteral("Gesamtbetrag:"), KursTitel = QStringLiteral("Kaufkurs:"),
            MengeTitel = QStringLiteral("Stückzahl:");
};
TOrderDetailLayout DetailLayout(int orderTyp, int wpTyp, double kursfaktor);

// One transaction as the panel edits it; quantity and accrued interest as absolute values.
struct TOrderWerte {
    int WPID = 0, KontoID = 0;
    double OrderDatum = 0, Valuta = 0;
    QString Bemerkung, Waehrung;
    double Menge = 0, Stueckzinsen = 0, Kurs = 0, Kursfaktor = 1, Wechselkurs = 1, Gesamt = 0;
    double Courtage = 0, Gebuehren = 0, Spesen = 0, Fremdspesen = 0;
    double Kost = 0, Kest = 0, Zast = 0, Solz = 0, QStAnrechenbar = 0, QStErstattbar = 0;
    double GebuehrenSumme() const { return Courtage + Gebuehren + Spesen + Fremdspesen; }
    double SteuerSumme() const { return Kost + Kest + Zast + Solz + QStAnrechenbar + QStErstattbar; }
};
// One row of the order history.
struct TOrderHistZeile {
    int DOID = 0, DepotID = 0, OrderTyp = 0, WpTyp = 0;
    QString Wertpapiername, Isin, Wkn, Depotname;
    TOrderWerte Werte;
};
// The transactions of the depot (0: every securities depot) by order date; futures left out.
std::vector<TOrderHistZeile> LadeOrderHistorie(int depotId);
// The values as the panel shows them: groups the layout hides read as 0.
TOrderWerte SichtbareWerte(const TOrderWerte& w, const TOrderDetailLayout& l);
bool HatAenderungen(const TOrderWerte& zeile, const TOrderWerte& panel, const TOrderDetailLayout& l);
// The total as the panel recomputes it while editing.
double BerechneGesamt(int orderTyp, const TOrderWerte& w, const TOrderDetailLayout& l);
// Sales, redemptions and subscription-right discounts store a negative nominal value.
double GespeicherterNennwert(int orderTyp, double menge);

// Stores the panel's values on the transaction, its taxes included; false with the reason.
bool SpeichereOrder(int doid, int depotId, int orderTyp, const TOrderWerte& w, const TOrderDetailLayout& l, QString& fehler);
// Deletes the transactions and recomputes the balance (of every asset account for depot 0) in one go;
// neuFokus is the row current afterwards (0 when none).
bool LoescheOrders(int depotId, const QList<int>& doids, int& neuFokus, QString& fehler);

// The report row of type 4 that stands for the depot, found by its account and created when missing;
// 21 (all depots) without a depot.
int DepotBerichtID(int depotId);

} // namespace px::securities
