#pragma once
// "Datenschutzerklärung": the data-protection statement of online banking; accepting it switches the
// online check to the comfort mode, declining it back to the standard mode.
#include "shell/global/uPXForm.h"

class QPushButton;
class QTextBrowser;

namespace px::online {

// Addresses behind the statement's two links (settings, with the program's own defaults).
QString SicherheitsSeiteAdresse();
QString DatenschutzKontaktAdresse();
// The two texts as the dialog shows them (HTML).
QString DatenschutzErklaerungHtml();
QString DatenschutzEinwilligungHtml();

class TFormSicherheitsAgb : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormSicherheitsAgb(QWidget* parent = nullptr);

    QTextBrowser* Erklaerung() const { return apDsAgb0; }
    QTextBrowser* Einwilligung() const { return apDsAgb1; }
    QPushButton* JaKnopf() const { return btnYes; }
    QPushButton* NeinKnopf() const { return btnCancel; }
    QPushButton* DruckKnopf() const { return btnDruck; }

    // Runs the link of an anchor name; false for an unknown name.
    bool LinkClick(const QString& anker);
    void Drucken();

private:
    QTextBrowser *apDsAgb0, *apDsAgb1;
    QPushButton *btnDruck, *btnYes, *btnCancel;
};

// Shows the dialog modally; true when the user accepted.
bool ExecSicherheitsAgb();

} // namespace px::online
