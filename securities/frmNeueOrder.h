#pragma once
// The securities order dialog "Neue Order erstellen" (TFormNeueOrder): one transaction of a depot,
// or in its coupon mode a dividend or interest payment, with its offset booking.
#include "securities/uNeueOrder.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace px::controls {
class TFloatEdit;
class TFrameIEAutovervollstaendigung;
}

namespace px::securities {

class TFormNeueOrder : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormNeueOrder(QWidget* parent = nullptr);
    ~TFormNeueOrder() override;

    void InitOrder(int modus, int depotId);
    void Zuruecksetzen();
    void LadeDepot();
    void OrdnePanels();
    // Shows the security with that WPID (forced) or looks up what WKN, ISIN or name hold. A security
    // chosen anew starts without price; one found or created for what the user typed keeps the
    // price, quantity and accrued interest typed for it.
    void ZeigeWertpapier(int wpid, bool eingabenBehalten = false);
    bool SucheWertpapier(bool eingabenBehalten = false);
    bool PruefeWertpapierVorhanden();
    void Neuberechnen();
    void SchlusstagChange();
    void TransaktionstypChange();
    void DepotWahlClick();
    void btnWertpapierListeClick();
    bool PruefenUndSpeichern();
    void btnUebernehmenClick();
    // The entry as shown.
    TOrderEingabe Eingabe() const;

    int Modus() const { return m_modus; }
    int DepotID() const { return m_depotId; }
    int WPID() const { return m_wpid; }
    int Ergebnis() const { return m_ergebnis; }
    void SetRefresh(bool on) { m_refresh = on; }
    void SetVorbelegt(bool on) { m_vorbelegt = on; }
    bool KursBerechnet() const { return m_kursBerechnet; }

    QWidget *PanelDepot = nullptr, *PanelDaten = nullptr, *PanelGebuehren = nullptr, *PanelSonstiges = nullptr, *PanelSumme = nullptr,
            *PanelDividende = nullptr, *PanelSplitting = nullptr, *PanelSteuer = nullptr, *PanelNavigation = nullptr;
    QWidget *SubWechselkurs = nullptr, *SubStueck = nullptr, *SubKurs = nullptr, *SubStueckzinsen = nullptr, *SubWpSumme = nullptr,
            *SubValuta = nullptr, *SubVerrechnung = nullptr;
    QLineEdit *EditDepot = nullptr, *EditBLZ = nullptr, *ButtonEditBank = nullptr;
    QToolButton* btnDepot = nullptr;
    QComboBox* peTransaktionstyp = nullptr;
    QLineEdit *edWKN = nullptr, *edISIN = nullptr, *btnedWertpapier = nullptr, *edBemerkung = nullptr;
    // The list of matching securities under the WKN, ISIN or name being typed.
    controls::TFrameIEAutovervollstaendigung* FrameIEAutovervollstaendigung1 = nullptr;
    QToolButton* btnWertpapierListe = nullptr;
    controls::TFloatEdit *cyedKursfaktor = nullptr, *cyedWechselkurs = nullptr, *cyedStueckzahl = nullptr, *cyedKurs = nullptr,
                         *cyedStueckzinsen = nullptr, *cyedWpSumme = nullptr;
    controls::TFloatEdit *cyedCourtage = nullptr, *cyedGebuehren = nullptr, *cyedSpesen = nullptr, *cyedFremdspesen = nullptr,
                         *cyedGebuehrenSumme = nullptr;
    controls::TFloatEdit *cyedKOSt = nullptr, *cyedKESt = nullptr, *cyedZASt = nullptr, *cyedSolZ = nullptr, *cyedQStAnr = nullptr,
                         *cyedQStErst = nullptr;
    controls::TFloatEdit *cyedDivStueck = nullptr, *cyedDivProStueck = nullptr, *cyedDivGesamt = nullptr;
    controls::TFloatEdit *cyedAnzahlAlte = nullptr, *cyedAnzahlNeue = nullptr, *cyedSplitGesamt = nullptr;
    controls::TFloatEdit* cyedGesamtsumme = nullptr;
    QDateEdit *deSchlusstag = nullptr, *deValuta = nullptr;
    QComboBox* cbVerrechnungskonto = nullptr;
    QLabel *lblSchlusstag = nullptr, *lblStueck = nullptr, *lblKurs = nullptr, *lblDivStueck = nullptr, *lblWaehrung = nullptr;
    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr, *btnUebernehmen = nullptr;

private:
    void ErtragAusProStueck();
    void ErtragAusGesamt();
    void SteuerNachErtrag();
    void SolZNeu();
    void SetzeBemerkung();
    void LeseWechselkurs();
    bool DepotOnline() const;

    int m_modus = OrderModus::Order;
    int m_depotId = 0;
    int m_verrechnungId = 0;
    int m_wpid = -1;
    int m_ergebnis = 0;
    int m_wpTyp = 1;
    QString m_waehrung = QStringLiteral("EUR");
    bool m_refresh = false;
    bool m_kursBerechnet = false;
    bool m_vorbelegt = false;
    bool m_setzt = false;
};

// Opens the dialog for the depot (mode 0 order, 1 coupon); the DOID of the last row stored, 0 when none.
int ExecNeueOrder(int modus, int depotId, const QString& wkn, const QString& isin, bool refresh);
// Tests and the end-to-end runs reach the open dialog through this.
TFormNeueOrder* FormNeueOrder();

} // namespace px::securities
