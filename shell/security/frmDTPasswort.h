#pragma once
// "Datentresorverwaltung": create a new data vault or choose an existing one (uDTPasswort checks
// and applies).
#include "shell/dialogs/frmBasicFormWindow.h"
#include "shell/security/uDTPasswort.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace px::shell {

class TFormDTPasswort : public TBasicFormWindow {
    Q_OBJECT
public:
    explicit TFormDTPasswort(QWidget* parent = nullptr);

    // 1 new vault, 2 choose an existing one (only when more than one is listed).
    void Init(int mode);
    void LadeDatentresore();
    bool IsNameFrei(const QString& name) const;
    void UpdateKennwortFelder();
    void btnOkClick();
    int Mode() const { return m_mode; }

    QLineEdit* EditDTName = nullptr;
    QComboBox* ComboDTName = nullptr;
    QLabel* lblPasswort1 = nullptr;
    QLineEdit* EditPasswort1 = nullptr;
    QLineEdit* EditPasswort2 = nullptr;
    QRadioButton* RadioNeu = nullptr;
    QRadioButton* RadioUebernehmen = nullptr;
    QCheckBox* CheckPXAblage = nullptr;
    QLabel* AdvPanel2 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowMode(bool neu);
    void RadioNeuClick();
    QStringList m_list;
    int m_mode = 1;
};

void ShowFormDTPasswort(int mode, QWidget* parent = nullptr);

} // namespace px::shell
