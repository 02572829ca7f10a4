#pragma once
// The forecast properties of a schedule: whether it takes part in the balance forecast, and a
// yearly change of its amount by a percentage or a sum, with a start and an optional end.
#include "shell/global/uPXForm.h"

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

namespace px::planning {

// The five forecast columns of a schedule row.
struct TLiquiditaet {
    bool Ausgeschlossen = false; // LiquidActive: true leaves the payment out
    double Prozent = 0, Betrag = 0;
    double Start = 0, Ende = 0;
};

class TFormLiquiditaetEdit : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormLiquiditaetEdit(QWidget* parent = nullptr);
    void Fuellen(const TLiquiditaet& l);
    TLiquiditaet Werte() const;

    QCheckBox* CBLiquidAktive = nullptr;
    QRadioButton* RBLiquidProz = nullptr;
    QRadioButton* RBLiquidBetrag = nullptr;
    QDoubleSpinBox* edLiquidProzent = nullptr;
    QDoubleSpinBox* edLiquidBetrag = nullptr;
    QDateEdit* dtLiquidStart = nullptr;
    QCheckBox* cbEnde = nullptr;
    QDateEdit* dtLiquidEnde = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    void CBLiquidAktiveChange();
    void RBLiquidProzChange();
    void cbEndeChange();
    void dtLiquidStartChange();
    void dtLiquidEndeChange();

private:
    bool m_ohneEnde = true;
};

// The command of the payments page for the schedule: nothing for a reminder or a vanished row;
// true when the dialog ended with OK and the values were stored.
bool ExecLiquiditaetEdit(int terminId);

} // namespace px::planning
