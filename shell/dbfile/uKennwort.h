#pragma once
// Setting or changing the password of the open data file. The file keeps the installation's
// data-file password; the user's password lives only as its one-way hash in the user settings.
#include "shell/global/uPXForm.h"

#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

namespace px::shell {

// 0 changed, 1 old password wrong, 2 new one shorter than 8, 3 longer than 23, 4 the vault could
// not follow (then nothing changed).
int ChangeDateiKennwort(const QString& oldPassword, const QString& newPassword, bool silent);
QString KennwortFehlerText(int code);

class TFormPasswort : public TPXForm {
    Q_OBJECT
public:
    explicit TFormPasswort(bool altKennwortGesperrt, QWidget* parent = nullptr);
    void btnOkClick();
    void FormActivate();

    QLineEdit* EditPasswortOld = nullptr;
    QLineEdit* EditPasswort1 = nullptr;
    QLineEdit* EditPasswort2 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbrechen = nullptr;
};

// The don't-show-again notice of a vault that keeps its password (tests replace it).
using HinweisAnzeige = std::function<void(const QString& bereich, const QString& text)>;
void SetHinweisAnzeige(HinweisAnzeige show);
QString KennwortHinweisText();

// Shows the dialog modally; the program's answer is its modal result. Tests replace the dialog.
using PasswortDialogRunner = std::function<int(bool altKennwortGesperrt)>;
void SetPasswortDialogRunner(PasswortDialogRunner runner);
int ExecPasswortDialog(bool altKennwortGesperrt);

} // namespace px::shell
