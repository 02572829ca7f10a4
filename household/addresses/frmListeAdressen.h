#pragma once
// The address list page (TFormListeAdressen, history name "Adressliste "): every address in one
// multi-select grid with new, edit, delete, merge, payee activation, the letterhead and the
// overviews in print, spreadsheet, HTML and PDF.
#include "controls/grids/GridLayouts.h"
#include "household/addresses/uAdressLogik.h"
#include "shell/global/uPXForm.h"

#include <functional>

class QLabel;

namespace px::controls {
class TOutLookDBGrid;
}

namespace px::household {

class TFormListeAdressen : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr int kLayoutZeile = 25;
    static constexpr char kBarButton[] = "btnEmpfaenger";

    explicit TFormListeAdressen(QWidget* parent = nullptr);
    ~TFormListeAdressen() override;

    void ShowPage(int adressId);
    void ArbeitsbereichGenerieren();
    // The page's links and popup items; false for an anchor that is not the page's.
    bool OnAnchor(const QString& anchor);

    // The selected rows in selection order; the focused row's address (0: none).
    QList<TAdressEintrag> Ausgewaehlt() const;
    int FokusID() const;
    bool Locate(int adressId);
    void RefreshBehalteFokus();

    void NeueAdresse();
    void Bearbeiten();
    void LoescheAdresseClick();
    void ZusammenfuehrenClick();
    void EmpfAktivierenClick(bool aktiv);
    void ImportOutlookClick();
    void ExportOutlookClick();
    void ExportWordClick();
    void DruckenClick();
    void ExportDatei(bool html);
    void PdfAusgabe();
    void FelderAuswaehlen();
    void Standardansicht();
    void SpeichereLayout();
    void PageLeaving() { SpeichereLayout(); }

    QWidget* FormPanel = nullptr;
    controls::TOutLookDBGrid* dbGridAdressen = nullptr;

    // Where the letterhead document goes and how it is shown (tests write and read it back).
    static std::function<QString()>& BriefkopfDatei();
    static std::function<void(const QString&)>& BriefkopfOeffnen();
    // How the spreadsheet and HTML files ask for their name and open (the grid export's own by default).
    static controls::TExportHooks& ExportHooks();

private:
    void RegisterPage();
    void Einfaerben();
    int m_aktuell = 0;
};

TFormListeAdressen* FormListeAdressen();

namespace frmListeAdressen {
QWidget* generateForm();
void destroyForm();
void showForm(int adressId);
} // namespace frmListeAdressen

// The letterhead of an address as an ODF text document, opened through the desktop.
void BriefkopfErstellen(int adressId);

// Opens the address list on an address (0: the first row).
void ShowAdressListe(int adressId);

} // namespace px::household
