#pragma once
// The dialog "Neue Regelmäßige Zahlung erstellen": a booking repeated as a scheduled payment, shown
// in the payment frame's sentence (interval, amount, payee, first and last date, payment kind).
#include "bookings/receipts/uRegelmMarkieren.h"
#include "shell/global/uPXForm.h"

class QLineEdit;
class QPushButton;

namespace px::payments {

class TFrameZahlung;

class TFormRegelmMarkieren : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormRegelmMarkieren(QWidget* parent = nullptr);

    // Fills the frame from the booking's values.
    void Fuellen(const bookings::TRegelmZahlung& z);
    // The values as the frame holds them.
    bookings::TRegelmZahlung Werte() const;

    // The frame takes the interval; the first date follows it until the user entered the date field.
    void FrameZahlungmIntervallClick(int intervall);
    void FrameZahlungdfDatumEnter();
    void dfKategorieButtonClick();

    bool DatumEingegeben = false;
    TFrameZahlung* FrameZahlung = nullptr;
    QLineEdit* dfKategorie = nullptr;
    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bookings::TRegelmZahlung m_basis;
};

// Runs the dialog for the booking until a payment is created or the user cancels; true when created.
bool ExecRegelmMarkieren(int buchungId);

} // namespace px::payments
