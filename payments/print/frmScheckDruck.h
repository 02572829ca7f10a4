#pragma once
// The cheque dialog "Scheck": a cheque drawn on an own account, printed onto a pre-printed cheque
// form or as a picture for the records; it is neither booked nor stored.
#include "payments/print/uScheckDruck.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace px::controls {
class TFloatEdit;
}

namespace px::payments {

inline const QString kScheckNurUnterlagen = QStringLiteral(
    "Die von Ihnen gewählte Druckvorlage ist nicht für die Abgabe bei Ihrer Bank,\r\nsondern ausschließlich für Ihre Unterlagen "
    "bestimmt.\r\nVon der Bank akzeptierte Formulare erhalten Sie im Fachhandel.\r\nWählen Sie die entsprechende Vorlage im folgenden "
    "Druckdialog über Optionen aus.");

class TFormScheckDruck : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormScheckDruck(QWidget* parent = nullptr);

    int KontoID = 0;
    bool GrosseSchrift = false;
    void NeuerScheck(bool weiter);
    void InhaberWaehlen();
    void InhaberAnzeigen(int kontoId);
    // The print texts of the dialog now; the currency only when printed.
    TScheckTexte Texte(bool mitWaehrung) const;
    // The print flow; true when a page was printed.
    bool btnDruckenClick();
    void EditBetragExit();
    void GrossSchreiben(QWidget* feld);

    QFrame* Scheck = nullptr;
    QLineEdit* EditInhBLZ = nullptr;
    QLineEdit* EditInhBank = nullptr;
    QLineEdit* EditInhKonto = nullptr;
    QLineEdit* EditScheckNummer = nullptr;
    QComboBox* ComboWaehrung = nullptr;
    controls::TFloatEdit* EditBetrag = nullptr;
    QLabel* LblBetragsZahl = nullptr;
    QLabel* LblBetragsZahl2 = nullptr;
    QLabel* LblMarkerBetrag = nullptr;
    QLabel* LblMarkerText = nullptr;
    QLineEdit* edVonName = nullptr;
    QLineEdit* edVonOrt = nullptr;
    QDateEdit* DPDatePicker = nullptr;
    QPlainTextEdit* memoAnAdresse = nullptr;
    QLineEdit* EditZweck = nullptr;
    QPushButton* btnDrucken = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QPushButton* btnNeu = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BetragGeaendert();
    // The issuer name the last account choice set.
    QString m_kontoInhaber;
};

// The menu command "mScheck": the dialog when there are own accounts.
void ExecScheckDruck();

} // namespace px::payments
