#pragma once
// The dialog "Vorlageauswahl": which pre-printed form lies in the printer for transfers, cheques
// or direct debits, and the correction of the print position (the colour choice for the general sheet).
#include "payments/print/uVorlagenAuswahl.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;

namespace px::payments {

class TUeberAuswahlForm : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TUeberAuswahlForm(QWidget* parent = nullptr);

    TVorlagenAuswahl m;
    // Fills the dialog for the order kind and shows it modally.
    void Execute(int art);
    // Loads the kind without showing (the dialog's state before exec).
    void Fuellen(int art);
    void btnOKClick();

    QComboBox* HerstellerCbox = nullptr;
    QStackedWidget* Seiten = nullptr;
    QSpinBox* EditX = nullptr;
    QSpinBox* EditY = nullptr;
    QSlider* K_TRACKX = nullptr;
    QSlider* K_TRACKY = nullptr;
    QLabel* ImageOffset = nullptr;
    QRadioButton* RBSW = nullptr;
    QRadioButton* RB16F = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SeiteZeigen();
    void Vorschau();
    bool m_fuellen = false;
};

// Opens the dialog for an order kind (1 transfers, 2 cheques, 3 direct debits).
void ExecVorlagenAuswahl(int art, QWidget* owner);

} // namespace px::payments
