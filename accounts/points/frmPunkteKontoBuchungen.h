#pragma once
// The points centre "Punktecenter" (TFormPunkteKontoBuchungen): the bookings of one bonus-points
// account up to now with their sum in points; bookings can be deleted and the list written to a PDF.
#include "data/sql/uVXSqlBase.h"
#include "shell/global/uPXForm.h"

#include <QList>

class QComboBox;
class QLabel;

namespace px::controls {
class TOutLookDBGrid;
}

namespace px::accounts {

class TFormPunkteKontoBuchungen : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormPunkteKontoBuchungen(QWidget* parent = nullptr);
    ~TFormPunkteKontoBuchungen() override;

    // Shows the centre on a points account (0: the first one listed).
    void ShowPage(int kontoId);
    // "mLoeschen" deletes the selected bookings, "mPdfAusgabe" writes the PDF.
    bool ArbeitsbereichClick(const QString& anchor);
    // Asks first; nothing happens without a selected row.
    void DeleteBuchungen();
    // False when the user cancelled the file choice.
    bool ExportPdf();
    void cbAuswahlChange();

    int KontoID() const { return m_kontoId; }
    int Zeilen() const;
    int BuchungIdIn(int zeile) const;
    QList<int> Ausgewaehlt() const;
    void WaehleZeilen(const QList<int>& zeilen);

    QWidget* PanelForm = nullptr;
    QComboBox* cbAuswahl = nullptr;
    controls::TOutLookDBGrid* dbgPunkte = nullptr;
    QLabel* LabelSaldo = nullptr;

private:
    void RegisterPage();
    void BaueArbeitsbereich();
    void LadeBuchungen();
    void TitelKlick(int spalte);
    int m_kontoId = 0;
    int m_sortSpalte = 0;
    int m_sortZustand = 0;
    bool m_fuellen = false;
    TVXDataSet m_punkte;
};

TFormPunkteKontoBuchungen* FormPunkteKontoBuchungen();
namespace frmPunkteKontoBuchungen {
QWidget* generateForm();
void destroyForm();
void showForm(int kontoId);
} // namespace frmPunkteKontoBuchungen

} // namespace px::accounts
