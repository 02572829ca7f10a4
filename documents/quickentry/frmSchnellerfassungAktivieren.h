#pragma once
// The set-up dialog of the quick-entry link ("Schnellerfassung aktivieren"): where the quick-entry
// program goes with its launchers, where the transfer file lies, a warning when another database
// holds the link; OK installs, names the file and links the open database.
#include "shell/global/uPXForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace px::documents {

class TFormSchnellerfassungAktivieren : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormSchnellerfassungAktivieren(QWidget* parent = nullptr);
    void OkClick();
    void btnDetailsClick();
    // The file dialogs' choice, put into its field in display form (tests call them directly).
    void ProgrammPfadGewaehlt(const QString& pfad);
    void TransferdateiGewaehlt(const QString& pfad);

    QLabel* lblEinleitung = nullptr;
    QWidget* pnlWarning = nullptr;
    QWidget* pnlDetails = nullptr;
    QWidget* pnlInstall = nullptr;
    QLineEdit* dfProgrammPfad = nullptr;
    QToolButton* btnProgrammPfad = nullptr;
    QCheckBox* cbCreateStartFolder = nullptr;
    QCheckBox* cbCreateDesktopIcon = nullptr;
    QLineEdit* dfTransferdatei = nullptr;
    QToolButton* btnTransferdatei = nullptr;
    QPushButton *pbOk = nullptr, *pbAbbrechen = nullptr, *btnDetails = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Shows the dialog; true when the link was set up for the open database.
bool ExecSchnellerfassungAktivieren();

// The transfer file's name with the extension ".bse" (any other replaced, one appended when none).
QString MitBseEndung(const QString& pfad);

} // namespace px::documents
