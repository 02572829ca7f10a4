#pragma once
// The booking centre: the bookings of one account, of a saved view or of all accounts, with the
// balance line, the docked booking details and the infos panel.
#include "bookings/centre/uBuchungscenterWirt.h"
#include "bookings/centre/uBuchungslisteAbfrage.h"
#include "bookings/centre/uBuchungslisteErgebnis.h"
#include "bookings/commands/uBuchungscenterBefehle.h"
#include "entities/reports/uDzoBerichte.h"
#include "shell/global/uPXForm.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabBar;
class QToolButton;

namespace px {
class TVXDatabase;
class TVXSqlBase;
}

namespace px::bookings {

class TBuchungslisteGrid;
class TFrameBuchungsInfos;

class TFormBuchungscenter : public shell::TPXForm, public IBuchungscenterWirt {
    Q_OBJECT
public:
    explicit TFormBuchungscenter(QWidget* parent = nullptr);
    ~TFormBuchungscenter() override;

    static constexpr char kBarButton[] = "btnBuchungscenter";
    void ShowPage(int kontoId, int buchungId);
    // Stores the list's layout and lets go of its query as the page goes.
    void PageLeaving();
    void RefreshPage();
    void RefreshBuchungsliste(bool neuLaden, int buchungId) override;
    void SaveLayout();
    // Lets go of the list's query (before the page goes with the database).
    void FreeListe();
    void SetPanels(bool details, bool infos, bool ausBericht);
    void BuildAnsichtMenus();
    void AnsichtMenuClick(QAction* eintrag);
    bool GetValue(const QString& name, QVariant& value, int& kind) override;

    // The details and infos panels.
    void ShowDetails(bool erzwingen);
    // "mBearbeiten": the details field that belongs to the list's focused column gets the focus.
    void DetailsFeldFokussieren();
    void SelectDetailsTab(int tab) override;
    bool DetailsChanged() const;
    void SaveDetailsIfChanged();
    void ShowBuchungsInfos(bool neu) override;
    void LoadInfoChart() override;
    void UpdateDetailsMultiSelection() override;
    void UpdateArbeitsbereich() override;

    // The chooser labels and buttons; a click within 0.1 s after a chooser menu closed is the click
    // that closed it and opens nothing.
    void btnAuswahlClick();
    void btnFilterClick();
    void PopupEndPopup();
    // The page's commands (keys of the list, the balance line).
    void Befehl(const QString& name);

    // ---- the commands of the menus and the work area (frmBuchungsCenterBefehle.cpp) ----
    // What the enabling of the commands reads from the page.
    TBefehlLage Lage() const;
    void BuildKontextMenu();
    void Loeschen();
    void AssignKategorie(int baum);
    void MarkGelesen(bool gelesen);
    // Selects the bookings again in their order after the list was read anew, the focus on fokus.
    void Wiederwaehlen(const QList<int>& ids, int fokus);
    // The number of bookings the rules changed.
    int ApplyRegeln();
    void Umbuchen();
    void RegelErzeugen();
    void UmsatzAbfrage();
    void FilternZeitraum(bool suche);
    void FelderAuswahl();
    void Standardansicht();
    void AnsichtSpeichern();
    void AnsichtLoeschen();
    void DetailsOnTop();
    void InfosOnTop();
    void GeheKategorie();
    void GeheEmpfaenger();
    // The split, print and export commands (frmBuchungsCenterDruck.cpp); false for any other name.
    bool ZusatzBefehl(const QString& name);
    void Splitten(const QString& befehl);
    // The loan accounts for a booking: one splits at once, several open PopupMenuHypo.
    void HypoMenu(int buchungId);
    void HypoMenuClick(int buchungId, int kreditKontoId);
    // The split menu of the details' split grid ("mSplitUmbuchen", "mSplitAufsplitten").
    void SplitMenuBefehl(const QString& name);
    void KreditMenuClick(int teilId, double betrag, int plan, int kredit, int typ);
    bool DruckBefehl(const QString& name);
    // The receipts of the selected rows ("Komfortausdruck").
    void PrintBelege();
    void ExportPdf();
    QMenu* PopupMenuHypo = nullptr;
    QMenu* PopupMenuBuchungsliste = nullptr;

    // The planned bookings of the one account shown, in their pane below the list.
    void LoadKursiveBuchungen();
    // The future balance: the planned bookings on top of the balance they will be booked against.
    void SetLabelKursive();
    void SetLabelKursive(const struct TSaldoQuelle& quelle);
    void DeleteKursiveBuchungen();
    void AssignKursiveBuchungen();
    void KursivBearbeiten();
    void KursivUebernehmen();
    void KursivAbgleich();
    void SplitterkursiveMoved();
    // The planned rows selected, in the order they were selected.
    QList<int> KursiveAuswahl() const;

    // IBuchungscenterWirt
    void NeuesteBuchungFokussieren() override;
    int KontoID() const override { return m_kontoId; }
    int DetailsSeite() const override { return m_detailsSeite; }
    void SetDetailsSeite(int seite) override { m_detailsSeite = seite; }
    int DetailsTab() const override;
    bool ListeLeer() const override;
    int FokusBuchungID() const override;
    QList<int> MarkierteBuchungIDs() const override;
    void SetListeAktiv(bool aktiv) override;
    bool InfosSichtbar() const override { return m_infos; }
    bool DetailsSichtbar() const { return m_details; }
    void ListeFokussieren() override;
    QMenu* SplitMenu() override { return pmSplitMenu; }
    QAction* SplitMenuAktion(const QString& name) override;

    int BerichtID() const { return m_berichtId; }
    bool KontopruefungMoeglich() const { return m_kontopruefung; }
    bool Busy() const { return m_busy; }
    bool SuppressNodeChange() const { return m_suppress; }
    bool ChangedMarker() const;
    // Set by the search command; the next list refresh clears it with the row's free-text filter.
    bool SucheAktiv = false;
    // The number of times the details form was loaded (each load reads the booking).
    int DetailsLadungen() const { return m_detailsLadungen; }
    // The WHERE condition of the list with its bound values.
    const TBerichtFilter& Filter() const { return m_filter; }

    QWidget* PanelForm = nullptr;
    TBuchungslisteGrid* DBGridBuchungsliste = nullptr;
    QPushButton* cbAuswahl = nullptr;
    QPushButton* cbFilter = nullptr;
    QLabel* LabelSaldo = nullptr;
    QLabel* ImageKontowarnung = nullptr;
    QLabel* LabelMaxbuchungen = nullptr;
    QLabel* LabelZukunft = nullptr;
    QWidget* PanelBuchungsdetails = nullptr;
    QTabBar* tsetDetails = nullptr;
    QWidget* PanelBuchungsinfos = nullptr;
    QToolButton* imgCloseDetails = nullptr;
    QToolButton* imgCloseInfos = nullptr;
    QWidget* PanelLinks = nullptr;
    QWidget* Panelrechts = nullptr;
    QMenu* PopupMenuKonten = nullptr;
    QMenu* PopupMenuFilter = nullptr;
    QMenu* pmSplitMenu = nullptr;
    QWidget* PanelBuchungsliste = nullptr;
    QSplitter* Splitterkursive = nullptr;
    QWidget* Panelkursiv = nullptr;
    TBuchungslisteGrid* DBGridkrusiveBuchungsliste = nullptr;
    QLabel* LabelkursiveSumme = nullptr;
    QMenu* PopupMenuKursiv = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RegisterPage(int buchungId);
    // Opens the list's query with the filter and the grid's sort.
    // fokusZeile: the row the list is to show (-1: its end), which decides the end it is read from.
    // anzahl: the list's length when the caller knows it (-1: counted from the kept sums); fokusId:
    // the booking at fokusZeile.
    void LadeListe(int fokusZeile, int anzahl = -1, int fokusId = 0);
    // Ctrl+Home or Ctrl+End on a list read from its other end: read anew from the end asked for.
    bool ZumEnde(bool anfang);
    int NeuesteBuchungID();
    // The row of a booking under the list's order by value date, counted by the database; -1 when
    // the list is ordered otherwise or the booking does not exist.
    int ZeileVon(int buchungId);
    bool Fokussiere(int buchungId);
    // The row of the newest booking when the list is ordered by value date; -1 otherwise.
    int NeuesteZeile() const;
    void ZeigeSalden();
    void FokusGeaendert();
    void AuswahlGeaendert();
    void TabKlick(int tab);

    // The list's statements.
    TBuchungslisteAbfrage m_abfrage;
    std::unique_ptr<TVXSqlBase> m_kursivListe;
    TVXDatabase* m_kursivDb = nullptr;
    // The pane's height as the designer set it, kept while no height is stored.
    int m_kursivHoehe = 120;
    int m_kursivKonto = 0;
    bool m_kursivLaden = false;
    TBerichtFilter m_filter;
    // Where the next refresh finds its booking and how long the list is then, when a deletion of the
    // selected rows alone told it (-1: counted).
    int m_bekannteZeile = -1;
    int m_bekannteAnzahl = -1;
    // A search's bookings, kept while the list shows them.
    TListenErgebnis m_ergebnis;
    // The condition the list is read with: the kept bookings of a search, else the filter.
    const TBerichtFilter& ListenFilter() const;
    QString m_orderBy;
    int m_kontoId = 0;
    int m_berichtId = 0;
    int m_detailsSeite = 0;
    int m_detailsLadungen = 0;
    int m_listenLadungen = 0; // lists drawn: whether a command has redrawn the list itself
    bool m_kontopruefung = false;
    bool m_busy = false;
    bool m_suppress = false;
    bool m_details = false;
    bool m_infos = false;
    bool m_tabWechsel = false;
    QElapsedTimer m_letztesPopupEnde;
    QSplitter* m_senkrecht = nullptr;
    QSplitter* m_unten = nullptr;
    QPointer<TFrameBuchungsInfos> m_infoFrame;
    QPointer<QWidget> m_chart;
};

TFormBuchungscenter* FormBuchungscenter();
// Positions the report object on a row, its filter cleared first; false when the row is missing.
bool SeekBericht(int id);
namespace frmBuchungsCenter {
QWidget* generateForm();
void destroyForm();
void showForm(int kontoId, int buchungId);
} // namespace frmBuchungsCenter

// Command "mBuchungsCenter": the one account, or with several the default account of the user's
// settings; without accounts the question to set one up first.
void BuchungsCenterBefehl();

} // namespace px::bookings
