#pragma once
// The online centre's menus without widgets: display texts of kinds and states, which builder the
// selection calls for, and the popup items and work-area links it shows and enables.
#include <QList>
#include <QString>

namespace px::payments {

// One listed outbox row as the menu rules see it.
struct TAkZeile {
    int akId = 0;
    int vorgang = 0;
    int akAktiv = 0;
    int sammlerId = 0;
    int ursprung = 0;
    int kontoId = 0;
    int buchungId = 0;
};

// The rows of every single order of the kind and account of `wie` (results and collective orders
// left out), in grid order.
QList<int> GleicheEinzelauftraege(const QList<TAkZeile>& zeilen, const TAkZeile& wie);

// The column "Auftrag": the kind's text, with the internal origin of payments-management orders.
QString VorgangText(int vorgang, int ursprung = 0);
// The column "Status".
QString StatusText(int akAktiv);

enum class TBuilder { Auftraege, Umsaetze, Bestand };
struct TMenueWahl {
    TBuilder builder = TBuilder::Auftraege;
    int subModus = 1; // orders builder: 1 orders, 2 statements, 3 scheduled, 4 standing, 5 members
};

// The grid whose event asks for the rebuild.
enum class TRaster { Ausgangskorb = 0, Sammler = 1, Eingangskorb = 2 };

struct TMenueLage {
    QList<TAkZeile> zeilen;    // all rows of the outbox grid in grid order
    QList<int> auswahl;        // selected rows (indices into zeilen)
    bool buchungExistiert = false; // the booking of the current row exists
    bool fokusZeile = false;   // the outbox grid has a focused row
    TRaster raster = TRaster::Ausgangskorb;
    // The member grid (sub-mode 5).
    bool mitgliederZeilen = false, mitgliedFokus = false, mitgliedStatus4 = false, mitgliedStatus2 = false;
};

struct TMenuePunkt {
    QString name, caption;
    bool sichtbar = true, enabled = false;
};
// A work-area entry: a section heading (no anchor) or a link.
struct TArbeitsLink {
    QString anchor, caption;
    bool enabled = true;
    bool abschnitt = false;
};

struct TMenueZustand {
    TMenueWahl wahl;
    QList<TMenuePunkt> popup;
    QList<TArbeitsLink> arbeitsbereich;
    QString titel;
    const TMenuePunkt* Punkt(const QString& name) const;
    bool Enabled(const QString& name) const;
    bool Sichtbar(const QString& name) const;
    // The links shown and enabled, by anchor.
    QStringList AktiveLinks() const;
};

TMenueWahl WaehleBuilder(const TMenueLage& lage);
TMenueZustand BaueMenue(const TMenueLage& lage);

// All selected rows single transfers (20) or all single debits (30) of one account.
bool EinheitlicheEinzelauftraege(const QList<TAkZeile>& zeilen, const QList<int>& auswahl);

} // namespace px::payments
