#pragma once
// "Drucken": the program's print dialog with printer, status, type and place, the page range or a
// page list, copies, and an extra button for the caller (preview, options).
#include "shell/global/uPXForm.h"
#include "shell/main/uMainCommands.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace px::reports {

class TFormDruDlg : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormDruDlg(QWidget* parent = nullptr);
    ~TFormDruDlg() override;

    void EnablePageChoice(bool an);
    void SetUserButton(const QString& text, std::function<void()> rueckruf);
    void ShowDialog(const shell::TDruckDlgArray& druck, int druckerIndex);
    void ShowPrinterInfo();
    const shell::TDruckDlgArray& Druck() const { return m_druck; }

    QComboBox* CBName() const { return m_name; }
    QRadioButton* RbAlles() const { return m_alles; }
    QRadioButton* RbSeiten() const { return m_seiten; }
    QLineEdit* EditSeiten() const { return m_seitenText; }
    QSpinBox* Anzahl() const { return m_anzahl; }
    QPushButton* BtnUserDef() const { return m_user; }
    QLabel* LblStatus() const { return m_status; }
    QLabel* LblTyp() const { return m_typ; }
    QLabel* LblOrt() const { return m_ort; }
    // Shown when the system has no printer: where the print goes instead.
    QLabel* LblKeinDrucker() const { return m_keinDrucker; }
    QPrinter* Drucker() const { return m_drucker.get(); }
    void BtnOKClick();

private:
    std::unique_ptr<QPrinter> m_drucker;
    shell::TDruckDlgArray m_druck;
    std::function<void()> m_rueckruf;
    QComboBox* m_name;
    QLabel* m_status;
    QLabel* m_typ;
    QLabel* m_ort;
    QLabel* m_kommentar;
    QLabel* m_keinDrucker;
    QRadioButton* m_alles;
    QRadioButton* m_aktuell;
    QRadioButton* m_seiten;
    QLineEdit* m_seitenText;
    QSpinBox* m_anzahl;
    QPushButton* m_user;
};

// The dialog for one call (see ShellDienste().ExecDruckDialog) and the page walk of its list.
bool ExecDruckDialog(shell::TDruckDlgArray& druck, bool seitenWahl, int druckerIndex, const QString& knopf,
                     std::function<void()> rueckruf);
bool NextPrintPage(int& seite);

} // namespace px::reports
