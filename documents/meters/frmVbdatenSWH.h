#pragma once
// The housing-costs page (TFormVbdatenSWH, history name "VerbrauchsdatenSWH"): meters, the chosen
// meter's tariff rows and readings, and the figures since the last reading and the last supplier
// reading.
#include "shell/global/uPXForm.h"

class QGroupBox;
class QLineEdit;
class QMenu;
class QStandardItemModel;

namespace px::documents {

class TVerbrauchGrid;

class TFormVbdatenSWH : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormVbdatenSWH(QWidget* parent = nullptr);
    ~TFormVbdatenSWH() override;

    void ShowPage(int zaehlerId);
    void ZeigeZaehler();
    void ZeigeDetails();
    void ArbeitsbereichAufbauen();
    bool ArbeitsbereichClick(const QString& anker);
    // Whether a command of the work area and the grids' menus can run now.
    bool BefehlAktiv(const QString& befehl) const;
    void ZaehlerLaden(int zaehlerId);
    int AktuellerZaehler() const;
    int AktuelleAblesung() const;
    int AktuellerGrundwert() const;

    QWidget* pnlFormWindow = nullptr;
    QWidget* pnlGrundwerte = nullptr;
    TVerbrauchGrid *grdZaehler = nullptr, *grdGrundwerte = nullptr, *grdDaten = nullptr;
    QMenu *PopupMenuZaehler = nullptr, *PopupMenuGrundwerte = nullptr, *PopupMenuDaten = nullptr;
    QStandardItemModel *Zaehler = nullptr, *Grundwerte = nullptr, *Daten = nullptr;
    QLineEdit *edTyp = nullptr, *edName = nullptr, *edZaehlerstand = nullptr, *edKostenSeitAblese = nullptr, *edVerbrauchAblese = nullptr,
              *edDurchschnitt = nullptr;
    QLineEdit *edKosten = nullptr, *edAbschlaege = nullptr, *edVerbrauch = nullptr, *edNachzahlung = nullptr, *edGrundkosten = nullptr;

private:
    void TabellenLaden();
    QString m_einheit;
};

TFormVbdatenSWH* FormVbdatenSWH();

namespace frmVbdatenSWH {
QWidget* generateForm();
void destroyForm();
void showForm(int zaehlerId);
} // namespace frmVbdatenSWH

} // namespace px::documents
