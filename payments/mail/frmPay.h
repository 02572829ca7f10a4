#pragma once
// The page "E-Mail-Zahlungsvorlage" of the order dialog: the user asks somebody else to pay him;
// OK writes the template file and hands it to the mail program.
#include <QFrame>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace px::controls {
class TFloatEdit;
}

namespace px::payments {

inline const QString kPayBetragFehlt = QStringLiteral("Sie müssen einen Betrag eingeben!");
inline const QString kPayBankFehlt = QStringLiteral("Sie müssen für den Auftraggeber eine Bankverbindung angeben!");
inline const QString kPayNichtGespeichert =
    QStringLiteral("Die eMail Zahlungsvorlage konnte nicht versendet werden. Die Datei wurde nicht gespeichert.");
// The mail program only opens the message; the user sends it there.
inline const QString kPayMailGeoeffnet = QStringLiteral(
    "Die eMail Zahlungsvorlage wurde gespeichert und Ihrem eMail-Programm übergeben. Bitte senden Sie die Nachricht dort ab.");
inline const QString kPayMailAbgelehnt = QStringLiteral(
    "Die eMail Zahlungsvorlage konnte über Ihren eMail-Client nicht versendet werden. Die Zahlungsvorlage wurde als Datei gespeichert. "
    "Bitte versenden Sie diese manuell.");

class TframePay : public QFrame {
    Q_OBJECT
public:
    explicit TframePay(QWidget* parent = nullptr);

    int KontoID = 0;
    void Init();
    void SetKontoID(int kontoId);
    void ShowAccount();
    void EditInhBankButtonClick();
    // Checks, writes, mails; false when the host stays open.
    bool btnOKClick();
    // The purpose of the template: line 1 filled with blanks to 27, then line 2.
    QString Verwendungszweck() const;
    // Asks for the file to write; empty when cancelled (tests replace it).
    std::function<QString()> DateiWahl;

    QLineEdit* edtName = nullptr;
    QLineEdit* edtEmpfKtNr = nullptr;
    QLineEdit* edtEmpfBLZ = nullptr;
    QLineEdit* edtEmpfBank = nullptr;
    QLineEdit* edtKtNr = nullptr;
    QLineEdit* edtBLZ = nullptr;
    QLineEdit* EditInhBank = nullptr;
    controls::TFloatEdit* edtBetrag = nullptr;
    QLineEdit* LbBetragsw = nullptr;
    QLineEdit* edtWaehrung = nullptr;
    QLineEdit* edtVerwendungszweck1 = nullptr;
    QLineEdit* edtVerwendungszweck2 = nullptr;
    QCheckBox* chRueckInfo = nullptr;
    QLineEdit* edtEMail = nullptr;
    QLineEdit* edtEmpfName = nullptr;
    QLineEdit* edtKundenInfo = nullptr;
    QLineEdit* edtAuftragID = nullptr;
    QLineEdit* edtPartnerID = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

signals:
    // The host closes: with OK after the template was handled, else cancelled.
    void Fertig(bool ok);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace px::payments
