#pragma once
// The dialog "Spezielle Buchung": a balancing booking or the opening balance of one account.
#include "bookings/receipts/uKorrekturbuchung.h"
#include "shell/global/uPXForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace px::controls {
class TVeltrumEdit;
class TVeltrumPopupCalendar;
} // namespace px::controls

namespace px::bookings {

class TFormKorrekturbuchung : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormKorrekturbuchung(QWidget* parent = nullptr);

    // Positions the accounts object on the account and presets the fields.
    void Vorbereiten(int kontoId);
    void OKButtonClick();
    void RadioButtonKorrekturClick();
    void RadioButtonEroeffnungssaldoClick();
    void BetragEditEnter();
    void BetragEditExit();
    // The picked day with the time of day it was picked.
    double Valuta() const;

    int KontoID = 0;
    KorrekturArt Art = KorrekturArt::Ausgleich;
    // The booking written by OK; 0 before.
    int BuchungID = 0;

    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    controls::TVeltrumPopupCalendar* Korrekturdatum = nullptr;
    controls::TVeltrumEdit* BetragEdit = nullptr;
    QLineEdit* EditVzweck = nullptr;
    QRadioButton *RadioButtonKorrektur = nullptr, *SCRadioButton1 = nullptr;
    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double m_zeit = 0; // time of day the date was picked
};

// Runs the dialog for the account, then refreshes the current page whatever the result.
bool ExecKorrekturbuchung(int kontoId);

} // namespace px::bookings
