#pragma once
// The frame every portfolio page shares: header, bank and depot chooser ("Ansicht/Depot:"), a grid
// over the page's own rows with the sort kept per page, the work area's popup menu on the grid,
// export to a spreadsheet or HTML file and printing the list.
#include "data/sql/uVXSqlBase.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uPXForm.h"

class QLabel;
class QMenu;
class QPainter;
class QPrinter;
class QPushButton;
class QHBoxLayout;
class QTableWidget;

#include "controls/grids/GridLayouts.h"

#include <functional>
#include <vector>

namespace px::shell {
class TObjArbeitsbereich;
}
namespace px::controls {
class TOutLookDBGrid;
struct TColumn;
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
    // A work-area link: eigen takes the page's own (false: not one of them); "Standardansicht" gives
    // the list its own order back, kept, and reads it again through standard; the rest go to
    // GemeinsamerLink. After a known link nachher runs; an error is logged under the page. False for
    // a link that is not known.
    bool BehandleLink(const QString& anchor, const std::function<bool()>& eigen, const std::function<void()>& standard,
                      const std::function<void()>& nachher = {});
    // The work area's "Portfolio" section with the page's own link disabled, and its closing
    // "Export" and "Ansicht" sections.
    static void PortfolioAbschnitt(shell::TObjArbeitsbereich& w, const QString& eigenerAnker);
    static void ExportUndAnsicht(shell::TObjArbeitsbereich& w);
    // The "Aktualisierung" section: the quote update when kurse, the stock program's with an asset account.
    static void AktualisierungAbschnitt(shell::TObjArbeitsbereich& w, bool kurse, bool assets);
    // The closing sections ("Drucken" with the page's print link, "Export", "Ansicht") and the title; drawn.
    static void Abschluss(shell::TObjArbeitsbereich& w, const QString& druckLink, const QString& titel);
    // The work area emptied for this page; its links go to the page's ArbeitsbereichKlick.
    shell::TObjArbeitsbereich& NeuerArbeitsbereich();
    virtual bool ArbeitsbereichKlick(const QString& anchor) = 0;
    virtual void ShowPage(int depotId) = 0;
    // The page of the current depot again.
    void NeuAnzeigen();
    // As the page history removes the page: its sort is kept for the next showing.
    virtual void PageLeaving() { SpeichereSortierung(); }
    // The keys (the data set's first field) of the selected rows in the grid's order.
    QList<int> AusgewaehlteSchluessel() const;
    // The stock program's update of the shown depot (0: all), then neuLaden and the depot's balance
    // brought up to date; false (the user told) when the program is not there.
    bool BoerseAbgleichen(const std::function<void()>& neuLaden);
    // Whether any depot holds a transaction at all.
    static bool HatTransaktionen();
    // A grid column; a right-aligned one keeps its alignment whatever its field's type.
    static controls::TColumn Spalte(const QString& feld, const QString& titel, int breite, const QString& format, bool rechts);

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
    // The rows again in the new sort through fuelle; the first row selected before is focused again.
    void NeuSortiert(const std::function<void()>& fuelle, const std::function<bool(int schluessel)>& fokussiere);
    // The rows anew: fuelle adds them to the page's data set, whose fields stay; nothing selected after.
    void ZeigeZeilen(const std::function<void(TVXDataSet&)>& fuelle);
    // Redraws a cell the grid has drawn already, in another colour or weight.
    void ZeichneZellText(QPainter* p, int col, int row, const QRect& rect, const QColor& farbe, bool fett) const;
    // A negative figure in one of these columns stands out in red.
    void VerlustInRot(std::vector<int> spalten);
    // The depot menu's choice: nothing when the depot is shown already; a depot of another kind than
    // kontoTyp opens through andereArt, any other this page shows.
    void WechsleDepot(int depot, int kontoTyp, const std::function<void(int)>& andereArt);
    // The selected transactions deleted after the question headed liste; the list is read again through
    // neuLaden with the focus where the deletion left it. A refusal or an error (headed fehlerKopf) is shown.
    void LoescheAusgewaehlteOrders(const QString& liste, const QString& fehlerKopf, const std::function<void(int fokus)>& neuLaden);
    // The page's entry in the page history under name, for the current depot: made, removed and
    // shown again through Page, refreshed and printed on the living form.
    template <class Page>
    static void TrageInVerlaufEin(const QString& name, int depotId)
    {
        shell::TObjHistory& h = Page::BeginEntry(name, [](qintptr p) { Page::Show(int(p)); });
        h.SetParam(depotId);
        h.SetRefreshProc(Page::OnForm(&TFormPfBasis::NeuAnzeigen));
        h.SetPrintProc(Page::OnForm(&TFormPfBasis::DruckeListe));
    }
    QHBoxLayout* Kopfzeile = nullptr;
    TVXDataSet m_daten;

private:
    int m_sortSpalte = -1;
    int m_sortZustand = 0;
};

} // namespace px::securities
