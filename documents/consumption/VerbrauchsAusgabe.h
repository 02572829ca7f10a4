#pragma once
// What the vehicles and the meters pages put out, one way for both: the work area's sections "Export",
// "Exportieren", "PDF" and "Auswertung" with their commands, and "Seite drucken" of the page's data grid.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace px::shell {
class TObjArbeitsbereich;
}

namespace px::documents {

class TVerbrauchGrid;

// One of the page's own work-area links.
struct TVerbrauchLink {
    int icon;
    QString anker, text;
};
// The page's own sections (title, links), each link enabled by the page's rule for its command: the
// rule the grids' context menus follow too.
void VerbrauchsLinks(shell::TObjArbeitsbereich& w, const QList<std::pair<QString, QList<TVerbrauchLink>>>& abschnitte,
                     const std::function<bool(const QString& befehl)>& aktiv);

// The page's data grid goes to a spreadsheet and, under the text line, with the grids to the PDF.
struct TVerbrauchsAusgabe {
    TVerbrauchGrid* daten = nullptr;
    QString pdfText;
    QList<TVerbrauchGrid*> pdfTabellen;
    QString pdfUeberschrift;
};

// The sections after the page's own: the export (in the menu and in the pane) enabled while the data
// grid has rows, the PDF, and
// one link a report of the evaluation view (8 vehicles, 9 meters) when it has any.
void VerbrauchsAusgabeLinks(shell::TObjArbeitsbereich& w, int ansicht, bool datenDa);
// Runs an anchor of those sections; false for any other anchor.
bool VerbrauchsAusgabeKlick(const QString& anker, const TVerbrauchsAusgabe& ausgabe);
// "Seite drucken": the grid as the list shows it, under the title.
void VerbrauchsSeiteDrucken(const TVerbrauchGrid& grid, const QString& titel, bool quer);

} // namespace px::documents
