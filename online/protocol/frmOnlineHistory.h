#pragma once
// "Onlinecenter, Onlineprotokoll" (TFormOnlineHistory): one row per online job with date, account,
// job, text and error state; rows can be deleted, the list written to a PDF.
#include "data/sql/uVXSqlBase.h"
#include "shell/global/uPXForm.h"

#include <QList>
#include <QPoint>

class QLabel;

namespace px::controls {
class TOutLookDBGrid;
}

namespace px::online {

class TFormOnlineHistory : public shell::TPXForm {
    Q_OBJECT
public:
    // The protocol belongs to the online centre: its bar button shows as current while the page is.
    static constexpr char kBarButton[] = "btnAusgangskorb";
    explicit TFormOnlineHistory(QWidget* parent = nullptr);
    ~TFormOnlineHistory() override;

    // Drops rows older than the kept days (0 or unset keeps every row), then reads the protocol.
    void ShowPage();
    bool ArbeitsbereichClick(const QString& anchor);
    void LoeschenSelektiert();
    void LoeschenAlles();
    bool ExportPdf();
    void Lade();

    // Header click: ascending, then descending; the order is kept when the page is left.
    void SortiereNach(int spalte);
    void SetSortierung(int spalte, int zustand);
    // Groups the rows by a grid column (-1: no groups); each group starts with a head row.
    void GruppiereNach(int spalte);
    int Gruppe() const { return m_gruppe; }
    void SortierungSpeichern();
    void PageLeaving() { SortierungSpeichern(); }
    void SortierungLaden();

    // Rows of the grid, group heads included; protocol rows only in Eintraege().
    int Zeilen() const;
    int Eintraege() const;
    int IdIn(int zeile) const;
    QString TextIn(int zeile, int spalte) const;
    QList<int> Ausgewaehlt() const;
    void WaehleZeilen(const QList<int>& zeilen);

    QWidget* PanelForm = nullptr;
    controls::TOutLookDBGrid* griddxOnlineHistory = nullptr;
    QLabel* GruppierFeld = nullptr;

private:
    void RegisterPage();
    void BaueArbeitsbereich();
    void GruppierFeldZeigen();
    bool eventFilter(QObject* o, QEvent* e) override;
    TVXDataSet m_daten;
    int m_gruppe = -1;
    int m_eintraege = 0;
    QPoint m_ziehStart;
    int m_ziehSpalte = -1;
};

TFormOnlineHistory* FormOnlineHistory();
// The page as the navigation history builds, frees and shows it.
namespace frmOnlineHistory {
QWidget* generateForm();
void destroyForm();
void showForm(int param);
} // namespace frmOnlineHistory

// The protocol's rows kept: every row for 0 or less.
void BereinigeOnlineProtokoll(int tage);
void InstallOnlineProtokoll();

} // namespace px::online
