#pragma once
// The merge dialog, in which the user picks the address that survives a merge, and the new-address
// dialog (designation, bank code, account number).
#include "shell/global/uPXForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace px::household {

class TFormAdressMerge : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAdressMerge(QWidget* parent = nullptr);
    void SetEintraege(const QStringList& namen);
    QString Gewaehlt() const;
    // "&Ok": ends with OK only for a text of the list.
    void btnOKClick();

    QComboBox* dxPickEditMergeAdressen = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    QStringList m_namen;
};

// The caller's runner of the merge dialog: the chosen designation, empty when cancelled.
QString ExecAdressMerge(const QStringList& namen, QWidget* parent);

class TFormNeueAdresse : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormNeueAdresse(QWidget* parent = nullptr);
    // "&Ok": checks, creates the address and closes; a refusal keeps the dialog open.
    void dxButtonOkClick();

    bool Bestaetigt() const { return m_bestaetigt; }
    // The created address; 0 when none was created.
    int AdressID() const { return m_adressId; }

    QLineEdit* dxEditBezeichnung = nullptr;
    QLineEdit* dxEditBLZ = nullptr;
    QPushButton* btnBankSuche = nullptr;
    QLineEdit* dxEditKontonummer = nullptr;
    QCheckBox* cbKontoInhaber = nullptr;
    QPushButton* dxButtonOk = nullptr;
    QPushButton* dxButtonAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_bestaetigt = false;
    int m_adressId = 0;
};

// Runs the new-address dialog; the new AdressID, 0 when none was created.
int ExecNeueAdresse(QWidget* parent);

// A bank code the bank directory knows.
bool BlzGueltig(const QString& blz);

} // namespace px::household
