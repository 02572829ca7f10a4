#pragma once
// "Onlinecenter, Onlineprotokoll" (TFormOnlineHistory): one row per online job with date, account,
// job, text and error state; rows can be deleted, the list written to a PDF.
#include "data/sql/uVXSqlBase.h"
#include "shell/global/uPXForm.h"

#include <QList>

namespace px::controls {
class TOutLookDBGrid;
}

namespace px::online {

class TFormOnlineHistory : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormOnlineHistory(QWidget* parent = nullptr);
    ~TFormOnlineHistory() override;

    // Drops rows older than the kept days (0 or unset keeps every row), then reads the protocol.
    void ShowPage();
    bool ArbeitsbereichClick(const QString& anchor);
    void LoeschenSelektiert();
    void LoeschenAlles();
    bool ExportPdf();
    void Lade();

    int Zeilen() const;
    int IdIn(int zeile) const;
    QString TextIn(int zeile, int spalte) const;
    QList<int> Ausgewaehlt() const;
    void WaehleZeilen(const QList<int>& zeilen);

    QWidget* PanelForm = nullptr;
    controls::TOutLookDBGrid* griddxOnlineHistory = nullptr;

private:
    void RegisterPage();
    void BaueArbeitsbereich();
    TVXDataSet m_daten;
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
