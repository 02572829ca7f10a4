#pragma once
// The dialog "Neue Regelmäßige Zahlung erstellen": a booking repeated as a scheduled payment, with
// interval, amount, payee, first and last date and payment kind.
#include "bookings/receipts/uRegelmMarkieren.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace px::controls {
class TVeltrumEdit;
class TVeltrumPopupCalendar;
} // namespace px::controls

namespace px::bookings {

class TFormRegelmMarkieren : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormRegelmMarkieren(QWidget* parent = nullptr);

    // Fills the fields from the booking's values.
    void Fuellen(const TRegelmZahlung& z);
    // The values as the fields hold them.
    TRegelmZahlung Werte() const;

    void FrameZahlungmIntervallClick(int intervall);
    void FrameZahlungdfDatumEnter();
    void dfKategorieButtonClick();

    bool DatumEingegeben = false;
    QComboBox* cbIntervall = nullptr;
    QRadioButton *rbAusgabe = nullptr, *rbEinnahme = nullptr;
    controls::TVeltrumEdit* dfBetrag = nullptr;
    QComboBox* cbGenau = nullptr;
    QLineEdit* dfEmpfaenger = nullptr;
    controls::TVeltrumPopupCalendar* dfDatum = nullptr;
    controls::TVeltrumPopupCalendar* dfEndDatum = nullptr;
    QComboBox* cbZahlungsArt = nullptr;
    QLineEdit* dfKategorie = nullptr;
    QLineEdit* dfVerwendung = nullptr;
    QLabel* lblKonto = nullptr;
    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRegelmZahlung m_basis;
};

// Runs the dialog for the booking until a payment is created or the user cancels; true when created.
bool ExecRegelmMarkieren(int buchungId);

} // namespace px::bookings
