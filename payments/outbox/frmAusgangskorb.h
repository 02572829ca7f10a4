#pragma once
// The online centre "Onlinecenter" (TFormAusgangskorb): the outbox with its orders, queries,
// collective orders and result rows; below it the members of a collective order, the received
// held orders of a result row, or the log of a send run.
#include "data/sql/uVXSqlBase.h"
#include "payments/outbox/uAusgangskorbMenue.h"
#include "shell/global/uPXForm.h"

#include <QList>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;

namespace px::controls {
class TOutLookDBGrid;
}

namespace px::payments {

class TFormAusgangskorb : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnAusgangskorb";
    explicit TFormAusgangskorb(QWidget* parent = nullptr);
    ~TFormAusgangskorb() override;

    void ShowPage(int param = 0);
    void RefreshIntern();
    // A work-area link or popup item by its anchor; false when unknown.
    bool OnAnchor(const QString& anchor);
    // The menu and work-area rebuild for a grid, at once.
    void UpdateMenus(TRaster raster);
    // The send run of the page command.
    bool AkAuftraegeAbschicken();

    // ---- what tests read and drive ----
    int Zeilen() const { return m_zeilen.size(); }
    const TAkZeile& Zeile(int i) const { return m_zeilen.at(i); }
    QString TextIn(int zeile, int spalte) const;
    int ZeileVon(int akId) const;
    QList<int> AusgewaehlteZeilen() const;
    // Selects the rows of these AkIDs (the last one focused) and handles the selection as a click.
    void WaehleAkIds(const QList<int>& akIds, bool alsKlick = true);
    void WaehleMitglieder(const QList<int>& akIds);
    QList<int> MitgliedIds() const;
    int EingangZeilen() const { return m_eingang.RecordCount(); }
    const TMenueZustand& Menue() const { return m_menue; }
    bool MitgliederSichtbar() const;
    bool EingangSichtbar() const;
    int MenueNeubauten() const { return m_neubauten; }
    // A grid event asking for the rebuild: one queued rebuild however many come in a burst.
    void PostUpdateMenus(TRaster raster);
    // The outbox grid's sort: the column and 1 ascending, 2 descending; -1 and 0 unsorted.
    void SetSortierung(int spalte, int richtung);
    // The grid's sort kept under "OnlineCenter" (also when the page goes).
    void SortSpeichern();
    void PageLeaving() { SortSpeichern(); }

    QWidget* PanelForm = nullptr;
    controls::TOutLookDBGrid* dbGridAusgangskorb = nullptr;
    controls::TOutLookDBGrid* dbGridSammler = nullptr;
    controls::TOutLookDBGrid* dbGridEingangskorb = nullptr;
    // What the booking rules made of the focused statement entry (shown with the statements after
    // "Regeln anwenden").
    QLabel* panelRegelErgebnis = nullptr;
    QString RegelErgebnisText(int zeile) const;
    QPlainTextEdit* memoLog = nullptr;
    QLabel* apBottomGridUeberschrift = nullptr;
    QWidget* PanelBottomGrid = nullptr;
    QSplitter* Splitter = nullptr;
    QMenu* PopupMenuAusgangskorb = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void RegisterPage(int param);
    void Lade();
    void LadeMitglieder(int kopf);
    void LadeEingang(const TAkZeile& z);
    // The selection decides the lower area; a click on a statement result opens reconciliation.
    void AuswahlAnzeigen(bool oeffneErgebnis);
    void UnterenBereich(int modus); // 0 none, 1 members, 2 received entries, 3 log, 4 ruled statements
    // The account's statement entries with the rules' results, the entry ekFokus (else the last) focused.
    void LadeUmsaetze(int kontoId, int akId, int ekFokus);
    void ZeigeRegelErgebnis();
    // A double click: the entry's rule result used or not.
    void RegelUmschalten(int zeile);
    // "Regeln anwenden" on the selected statement results.
    void UmsatzRegeln();
    QList<TAkZeile> Auswahl() const;
    TMenueLage Lage(TRaster raster) const;
    void BaueArbeitsbereich();
    void BauePopup();
    void StatusSetzen(int wert);
    void Loeschen();
    void Bearbeiten();
    void TerDauUebernahme();
    void SammlerBefehl(const QString& anchor);
    void DtaExport();
    void DtaImport();
    void Drucken();
    bool ExportPdf(bool mitglieder);
    void AktuelleAuswahlMerken(QList<int>& ids, int& fokus) const;
    void SortierenNach(int spalte);

    TVXDataSet m_liste, m_mitglieder, m_eingang;
    struct TRegelZeile {
        int ekId = 0;
        bool anwenden = false, arbeitszeile = false, geaendert = false, umbuchen = false, splitten = false;
        int gegenKonto = 0;
        QString bankName, regelName, kategorie;
    };
    QList<TRegelZeile> m_regeln;
    int m_umsatzKonto = 0, m_umsatzAk = 0;
    QList<TAkZeile> m_zeilen;
    TMenueZustand m_menue;
    int m_kopf = 0;
    bool m_pending = false;
    TRaster m_pendingRaster = TRaster::Ausgangskorb;
    int m_neubauten = 0;
    bool m_befehlLaeuft = false;
    // A rebuild asked for while a direct run worked, made up once the run has ended.
    bool m_nachDirektLauf = false;
    TRaster m_nachDirektRaster = TRaster::Ausgangskorb;
    void NachDirektLauf();
};

TFormAusgangskorb* FormAusgangskorb();

// The page as the navigation history builds, frees and shows it.
namespace frmAusgangskorb {
QWidget* generateForm();
void destroyForm();
void showForm(int param);
} // namespace frmAusgangskorb

// The command "btnAusgangskorb" (alias "mAusgangskorb"), the main window's question whether the
// page is open, and the start page's online jobs.
void InstallOnlinecenter();
bool OnlinecenterInstalliert();
// The inbox object of the open file shows its progress in the waiting window and its notices as
// notices the user can switch off; called after each opening.
void SetEingangskorbAnzeige();
bool EingangskorbAnzeigeGesetzt();

} // namespace px::payments
