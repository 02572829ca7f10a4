#pragma once
// The entry dialog for vehicles and fuel receipts (modes 1 "Neues Fahrzeug", 2 "Fahrzeugdaten
// Bearbeiten", 3 "Neue Benzindaten", 4 "Benzindaten Bearbeiten").
#include "documents/vehicles/uFahrzeugLogik.h"
#include "shell/global/uPXForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace px::documents {

class TFormNeueVerbrauchsdaten : public shell::TPXForm {
    Q_OBJECT
public:
    // autoId: the current vehicle (modes 2, 3); belegId: the receipt of mode 4; bseKey: a held
    // quick-entry fuel receipt that prefills mode 3.
    TFormNeueVerbrauchsdaten(int modus, int autoId, int belegId, int bseKey, QWidget* parent = nullptr);

    int Modus() const { return m_modus; }
    int AutoID() const { return m_autoId; }
    // The receipt or vehicle stored by OK.
    int GespeicherteID() const { return m_gespeichert; }

    void OkClick();
    // Field validations as the user's leaving them runs them.
    void TripVerlassen();
    void StandValidiert();
    void BetragValidiert(TTankBetraege::Feld feld);
    void ZeitGeaendert();
    void FahrzeugGewaehlt();

    QLineEdit *edAutoName = nullptr, *edBeschreibung = nullptr, *edNotizen = nullptr;
    QComboBox* cmbFahrzeug = nullptr;
    QGroupBox *pnlFahrleistung = nullptr, *pnlTanken = nullptr;
    QSpinBox *dfKilometerstand = nullptr, *dfLaufleistungPA = nullptr;
    QDateEdit *dtStandAm = nullptr, *dtedDatum = nullptr;
    QTimeEdit* edTime = nullptr;
    QDoubleSpinBox *edGesamtstrecke = nullptr, *edTrip = nullptr, *edLiter = nullptr, *edPreis = nullptr, *edRechnungsbetrag = nullptr;
    QCheckBox* cbVollgetankt = nullptr;
    QPushButton *pbOk = nullptr, *pbAbbrechen = nullptr;

private:
    double Zeitpunkt() const;
    double Letzter() const;
    void BseVorbelegen(int bseKey);
    int m_modus;
    int m_autoId = 0, m_belegId = 0, m_gespeichert = 0;
    double m_vorher = 0;
    TTankBetraege m_betraege;
    bool m_fuellen = false;
};

// Shows the dialog modally; true when it closed with OK. The stored key goes to gespeichert.
bool ExecNeueVerbrauchsdaten(int modus, int bseKey = 0, int autoId = 0, int belegId = 0, int* gespeichert = nullptr);

} // namespace px::documents
