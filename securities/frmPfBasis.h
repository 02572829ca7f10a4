#pragma once
// The frame every portfolio page shares: header, bank and depot chooser ("Ansicht/Depot:"), a grid
// over the page's own rows with the sort kept per page, the work area's popup menu on the grid,
// export to a spreadsheet or HTML file and printing the list.
#include "data/sql/uVXSqlBase.h"
#include "shell/global/uPXForm.h"

class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QHBoxLayout;
class QTableWidget;

#include "controls/grids/GridLayouts.h"

namespace px::shell {
class TObjArbeitsbereich;
}
namespace px::controls {
class TOutLookDBGrid;
}

namespace px::securities {

class TFormPfBasis : public shell::TPXForm {
    Q_OBJECT
public:
    TFormPfBasis(const QString& formName, const QString& kopf, QWidget* parent);

    QWidget* PanelForm = nullptr;
    QLabel* Kopf = nullptr;
    QLabel* ImageBank = nullptr;
    QPushButton* cbAuswahl = nullptr;
    QMenu* PopupMenuDepots = nullptr;
    controls::TOutLookDBGrid* Grid = nullptr;
    QLabel* LabelFooter = nullptr;
    // The sums under their columns, kept in step with the grid's column widths and scrolling.
    QTableWidget* FooterZeile = nullptr;
    // One text per grid column (empty: no sum there); negative sums in red.
    void SetzeFooterZeile(const QStringList& zellen);

    // The depot menu: the fixed portfolio reports and one report per depot.
    void FuelleDepotMenu();
    // By the item's report: the page of a fixed report, else the page of the chosen depot.
    virtual void DepotMenuKlick(int berichtId);
    void btnAuswahlClick();
    void SpeichereSortierung();
    int SortSpalte() const { return m_sortSpalte; }
    int SortZustand() const { return m_sortZustand; }
    void SetSortierung(int spalte, int zustand);
    // The file dialog and the opening of the written file unless the hooks say otherwise.
    void ExportGrid(bool html, const controls::TExportHooks& hooks = {});
    // The printer chooser first; false when cancelled.
    bool DruckeListe();
    void DruckeAuf(QPrinter& drucker);
    // The title of the printout: header text, the depot shown and the reference date.
    virtual QString DruckTitel() const;
    // The links to the other portfolio pages, the export and print links; false for any other anchor.
    bool GemeinsamerLink(const QString& anchor);
    // The work area's "Portfolio" section with the page's own link disabled, and its closing
    // "Export" and "Ansicht" sections.
    static void PortfolioAbschnitt(shell::TObjArbeitsbereich& w, const QString& eigenerAnker);
    static void ExportUndAnsicht(shell::TObjArbeitsbereich& w);

protected:
    // The grid's sort key in the sort memory.
    virtual QString TabellenName() const = 0;
    // Fills the rows again in the current sort.
    virtual void SortiertNeuLaden() = 0;
    // The column of a stored field name, -1 when the grid has none.
    int SpalteVon(const QString& feld) const;
    void LadeSortierung();
    void ZeigeDepot(int depotId);
    void TitelKlick(int spalte);
    QHBoxLayout* Kopfzeile = nullptr;
    TVXDataSet m_daten;

private:
    int m_sortSpalte = -1;
    int m_sortZustand = 0;
};

} // namespace px::securities
