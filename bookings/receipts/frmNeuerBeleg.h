#pragma once
// Receipt entry: the dialog "Neuen Beleg erstellen" (TFormNeuerBeleg) with its frame of fields
// (TFrameBeleg), and ExecNeuerBeleg, which finds an account that takes receipts and runs it.
#include "shell/dialogs/frmBasicFormWindow.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace px::controls {
class TFrameIEAutovervollstaendigung;
class TVeltrumEdit;
class TVeltrumPopupCalendar;
} // namespace px::controls

namespace px::bookings {

class TFrameBeleg : public QFrame {
    Q_OBJECT
public:
    explicit TFrameBeleg(QWidget* parent = nullptr);

    // The amount, negated for an expense.
    double GetBetrag() const;
    double GetDatum() const;
    QString GetEmpfaenger() const;
    double GetMwSt() const;
    QString GetVerwendung() const;
    // Amount 0, purpose and payee empty.
    void Clear();
    void rbEingabeChange();

    QLineEdit* dfKategorie = nullptr;
    QRadioButton *rbAusgabe = nullptr, *rbEingabe = nullptr;
    QLineEdit* dfEmpfaenger = nullptr;
    // A transfer to an own account: the account becomes the payee.
    QPushButton* btnUmbuchung = nullptr;
    controls::TVeltrumPopupCalendar* dfDatum = nullptr;
    controls::TVeltrumEdit* dfMwSt = nullptr;
    controls::TVeltrumEdit* dfBetrag = nullptr;
    QRadioButton *rbBar = nullptr, *rbECKarte = nullptr, *rbKreditkarte = nullptr, *rbRechnung = nullptr, *rbBankeinzug = nullptr;
    QLineEdit* dfVerwendung = nullptr;
    QLineEdit* dfKonto = nullptr;
};

class TFormNeuerBeleg : public shell::TBasicFormWindow {
    Q_OBJECT
public:
    explicit TFormNeuerBeleg(QWidget* parent = nullptr);

    void InitBeleg(int kontoId, int art, double datum);
    // Shows the message of the last failing check; true when the receipt is complete.
    bool CheckEingaben();
    // Shows the account (from its name's start) and presets the payment way its kind usually takes.
    void KontoZeigen(int kontoId);
    // Whether receipts may be booked on the account (asks when it takes none).
    static bool CheckKursiveErzeugen(int kontoId);
    // The receipt as it stands, written (what OK and "Übernehmen" do); the result of SaveBelegBuchung.
    int Speichern();

    void btnOKClick();
    void btnUebernehmenClick();
    void FrameBelegdfKategorieButtonClick();
    void FrameBelegdfKategorieExit();
    void FrameBelegdfKategorieKeyUp(int key);
    void FrameBelegdfEmpfaengerButtonClick();
    void FrameBelegUmbuchungClick();
    void FrameBelegdfEmpfaengerExit();
    void FrameBelegdfEmpfaengerKeyUp(int key);
    void FrameBelegdfKontoButtonClick();

    int KontoID = 0;
    int GegenKontoID = 0;
    int KategorieID = 0;
    int EmpfAdressID = 0;

    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr, *btnUebernehmen = nullptr;
    controls::TVeltrumEdit* dxCurrencyEdit1 = nullptr;
    controls::TFrameIEAutovervollstaendigung* FrameIEAutovervollstaendigung1 = nullptr;
    TFrameBeleg* FrameBeleg = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KategorieSetzen(int id, bool ohneAuswahl);
};

// Runs the dialog on the account (types 401, 402, 501, 502 are replaced by a suitable account);
// art 1 presets an expense, datum 0 is today. True when the user closed it with OK.
bool ExecNeuerBeleg(int kontoId, int art, double datum);

} // namespace px::bookings
