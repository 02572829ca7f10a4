#pragma once
// The vehicles page (TFormVerbrauchsdaten, history name "Verbrauchsdaten"): the vehicles, the chosen
// vehicle's fuel receipts and their statistics, with the commands of the work area.
#include "shell/global/uPXForm.h"

class QLineEdit;
class QMenu;
class QStandardItemModel;

namespace px::documents {

class TVerbrauchGrid;

class TFormVerbrauchsdaten : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormVerbrauchsdaten(QWidget* parent = nullptr);
    ~TFormVerbrauchsdaten() override;

    void ShowPage(int autoId);
    void ZeigeFahrzeugDetails();
    void ZeigeVerbrauchsDetails();
    void ArbeitsbereichAufbauen();
    // The page's work-area anchors; false for an anchor that is not the page's.
    bool ArbeitsbereichClick(const QString& anker);
    // Whether a command of the work area and the grids' menus can run now.
    bool BefehlAktiv(const QString& befehl) const;

    int AktuellesFahrzeug() const;
    QList<int> MarkierteBelege() const;
    void FahrzeugeLaden(int autoId);

    QWidget* pnlFormWindow = nullptr;
    TVerbrauchGrid* grdFahrzeuge = nullptr;
    TVerbrauchGrid* grdBenzin = nullptr;
    QMenu* PopupMenuFahrzeuge = nullptr;
    QMenu* PopupMenuBenzin = nullptr;
    QStandardItemModel* Fahrzeuge = nullptr;
    QStandardItemModel* Belege = nullptr;
    QLineEdit *edAutoName = nullptr, *edBeschreibung = nullptr, *edTrip = nullptr, *edNotiz = nullptr, *edLiter = nullptr, *edBetrag = nullptr,
              *edPreis = nullptr;
    QLineEdit *edtGesamtausgaben = nullptr, *edtGesamtsrecke = nullptr, *edtGesamtliter = nullptr, *edtAvgPreisLiter = nullptr,
              *edtMinPreisLiter = nullptr, *edtMaxPreisLiter = nullptr, *edtAvgPreiskm = nullptr, *edtMinPreiskm = nullptr,
              *edtMaxPreiskm = nullptr, *edtL100Avg = nullptr, *edtL100Min = nullptr, *edtL100max = nullptr;

private:
    void BelegeLaden();
};

TFormVerbrauchsdaten* FormVerbrauchsdaten();

namespace frmVerbrauchsdaten {
QWidget* generateForm();
void destroyForm();
void showForm(int autoId);
} // namespace frmVerbrauchsdaten

// "mNeuBenzin": the page, then a new receipt (a new vehicle first when there is none).
void NeueBenzinquittung();

} // namespace px::documents
