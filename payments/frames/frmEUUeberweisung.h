#pragma once
// The entry frame of an EU standard transfer (IBAN and BIC) and its own small host dialog
// "EU-Überweisung". The frame checks and saves by itself; a host dialog gets OK after a save.
#include "payments/frames/uEUUeberweisung.h"

#include <QDialog>
#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace px::controls {
class TVeltrumEdit;
}

namespace px::payments {

class TFrameEUUeberweisung : public QFrame {
    Q_OBJECT
public:
    explicit TFrameEUUeberweisung(QWidget* parent = nullptr);
    ~TFrameEUUeberweisung() override;

    // KontoID and BuchungID 0, the fields emptied; focuses the name field when the frame has focus.
    void Init();
    void SetKontoID(int kontoId);
    // Loads a stored EU transfer for editing.
    void LoadBuchung(int buchungId);
    int KontoID() const { return m_kontoId; }
    int BuchungID() const { return m_buchungId; }
    // The return information of an answered e-mail payment request (template import).
    TRueckinfo Rueckinfo;

    // Checks, saves and sets the host dialog's result; true when saved.
    bool btnOKClick();
    void btnAbbrechenClick();
    // The current fields as one order (amount, payee, purpose, account, booking).
    TEUAuftrag Auftrag() const;
    // The account chooser of the buttons of the own account fields.
    void EditInhBankButtonClick();

    // Own side.
    QLineEdit* edtName = nullptr;
    QLineEdit* edtKtNr = nullptr;
    QLineEdit* EditInhBank = nullptr;
    QLineEdit* edtBLZ = nullptr;
    QLineEdit* edtKtName = nullptr;
    QLabel* lblKtName = nullptr;
    // Payee, amount, purpose.
    QLineEdit* edtEmpfName = nullptr;
    QLineEdit* edtIBAN = nullptr;
    QLineEdit* edtBIC = nullptr;
    controls::TVeltrumEdit* edtBetrag = nullptr;
    QLineEdit* LbBetragsw = nullptr;
    QLineEdit* edtWaehrung = nullptr;
    QLineEdit* edtVerwendungszweck1 = nullptr;
    QLineEdit* edtVerwendungszweck2 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

signals:
    // After a successful save (the host closes with OK) and after "Abbrechen".
    void Gespeichert(int buchungId);
    void Abgebrochen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAccount();
    void betragChange();
    void setzeHostErgebnis(int r);
    int m_kontoId = 0;
    int m_buchungId = 0;
};

// The host "EU-Überweisung" for the template import and for reopening a stored transfer.
class TfrmEUUeb : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEUUeb(QWidget* parent = nullptr);
    TFrameEUUeberweisung* Frame = nullptr;
};

// Opens the host for an account (0: the default online account) or a stored booking; true when
// a transfer was saved.
bool ExecEUUeberweisung(int kontoId, int buchungId = 0);

} // namespace px::payments
