#pragma once
// The entry dialog for meters, tariff values and readings (modes 1 "Neuer Zähler", 2 "Zähler
// Bearbeiten", 3 "Neue Grundwerte", 4 "Grundwerte bearbeiten", 5 "Neue Verbrauchsdaten",
// 6 "Verbrauchsdaten Bearbeiten").
#include "shell/global/uPXForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace px::documents {

class TFormNeueVbdaSWH : public shell::TPXForm {
    Q_OBJECT
public:
    // zaehlerId: the current meter; satzId: the tariff row of mode 4 or the reading of mode 6.
    TFormNeueVbdaSWH(int modus, int zaehlerId, int satzId, QWidget* parent = nullptr);

    int Modus() const { return m_modus; }
    int ZaehlerID() const { return m_zaehlerId; }
    int GespeicherteID() const { return m_gespeichert; }
    void OkClick();
    void TypGewaehlt();
    void EinheitGewaehlt();
    void ZaehlerGewaehlt();
    void StandValidiert();
    void VerbrauchVerlassen();

    QComboBox *cmbZaehlerTyp = nullptr, *cmbBeschreibung = nullptr, *coboxEinheiten = nullptr;
    QDateEdit* dateEdtDatum = nullptr;
    QCheckBox* chboxVersorgerablese = nullptr;
    QDoubleSpinBox *edGrundpreis = nullptr, *edAbschlag = nullptr, *edPreisProEinheit = nullptr, *edZaehlerstand = nullptr;
    QLabel *lblGrundpreis = nullptr, *lblPreisProEinheit = nullptr;
    QPushButton *pbOk = nullptr, *pbAbbrechen = nullptr;

private:
    double Datum() const;
    int m_modus;
    int m_zaehlerId = 0, m_satzId = 0, m_gespeichert = 0;
    bool m_fuellen = false;
};

// Shows the dialog modally; true when it closed with OK.
bool ExecNeueVbdaSWH(int modus, int zaehlerId = 0, int satzId = 0, int* gespeichert = nullptr);

} // namespace px::documents
