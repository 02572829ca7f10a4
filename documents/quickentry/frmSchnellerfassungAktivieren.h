#pragma once
// The set-up dialog of the quick-entry link: the transfer file's place, then the link for the open
// database with the master lists written.
#include "shell/global/uPXForm.h"

class QLineEdit;
class QPushButton;

namespace px::documents {

class TFormSchnellerfassungAktivieren : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormSchnellerfassungAktivieren(QWidget* parent = nullptr);
    void OkClick();

    QLineEdit* edTransferdatei = nullptr;
    QPushButton *pbDurchsuchen = nullptr, *pbOk = nullptr, *pbAbbrechen = nullptr;
};

// Shows the dialog; true when the link was set up for the open database.
bool ExecSchnellerfassungAktivieren();

} // namespace px::documents
