#pragma once
// The login dialog: which data file and its password.
#include "shell/dialogs/frmBasicFormWindow.h"
#include "shell/dbfile/uDBLogin.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace px::shell {

class TFormDBLogin : public TBasicFormWindow {
    Q_OBJECT
public:
    explicit TFormDBLogin(QWidget* parent = nullptr);
    void Prepare(const TLoginRequest& request);
    TLoginAnswer Answer() const;

    void LetzteGeoeffneteDBsauslesen();
    void PopupDBListClick(const QString& caption);
    void dfPXDateinameDialogExecute();

    QLineEdit* dfPXDateiname = nullptr;
    QToolButton* btnBrowse = nullptr;
    QToolButton* btnRecent = nullptr;
    QLineEdit* dfKennwort = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbruch = nullptr;
    QPushButton* btnNeu = nullptr;
    QMenu* PopupDBListe = nullptr;

private:
    void DateiGewaehlt();
};

// The prompter the program installs: shows TFormDBLogin modally.
TLoginAnswer ShowLoginDialog(const TLoginRequest& request);

} // namespace px::shell
