#pragma once
// The receipt pad "Quittungsblock" and its print dialog: a receipt for money received, printed
// twice on one sheet; only the running number is kept.
#include "payments/print/uQuittung.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QSpinBox;

namespace px::payments {

class TFormQuittungMain : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormQuittungMain(QWidget* parent = nullptr);

    TQuittungBetraege b;
    void FormActivate();
    void Edit1Exit();
    void Edit2Exit();
    void SpinEdit1Change();
    void DatumGeaendert();
    // The receipt as the fields hold it.
    TQuittung Quittung() const;
    // Prints through the print dialog; true when a page was printed (the number then advances).
    bool TransparentButton3Click(bool mitDialog = true);

    QLineEdit* label6 = nullptr;
    QLineEdit* edSteuerNr = nullptr;
    QLineEdit* Edit1 = nullptr; // net euros
    QLineEdit* Edit3 = nullptr; // net cents
    QSpinBox* SpinEdit1 = nullptr;
    QLineEdit* Edit7 = nullptr; // VAT euros
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit2 = nullptr; // total euros
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit9 = nullptr; // words
    QComboBox* Edit5 = nullptr; // payer
    QLineEdit* Edit6 = nullptr; // purpose
    QLabel* Label25 = nullptr;  // place
    QDateEdit* DateEdit1 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QPushButton* TransparentButton3 = nullptr;
    QPushButton* TransparentButton1 = nullptr;
    QLabel* Label4 = nullptr; // the unlabelled spot that shows or hides the form picture
    bool BildSichtbar() const { return m_bild; }
    void Label4Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Anzeigen();
    // Euros and cents of one amount; false with the message for an invalid whole number.
    bool LeseBetrag(const QLineEdit* euro, const QLineEdit* cent, std::int64_t& cents) const;
    bool m_bild = true;
    bool m_imExit = false;
    int m_regelsatz = 0;
    QSpacerItem* m_nummerVersatz = nullptr;
    TAussteller m_aussteller;
};

// The menu command "mQuittung".
void ExecQuittungsblock();

} // namespace px::payments
