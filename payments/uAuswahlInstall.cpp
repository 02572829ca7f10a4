/*
 * Fills the chooser slots of the shell's service table with small forwarding functions and
 * registers the bank lookup as a menu command, so callers reach these dialogs through the table.
 * The check looks at the same three slots and the command for presence and opens nothing.
 */
#include "payments/uAuswahlInstall.h"

#include "payments/choosers/frmBankAuswahl.h"
#include "payments/choosers/frmVielKontos.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

#include <QLineEdit>

namespace px::payments {

void InstallAuswahlDienste()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.ExecVielKontos = [](bool eigene, int filter, int adressId, bool mitUnbekannt) {
        return ExecVielKontos(eigene, filter, adressId, mitUnbekannt);
    };
    d.ChooseBankverbindung = [](bool eigene, int filter, int adressId) { return ChooseBankverbindung(eigene, filter, adressId); };
    d.ExecBankAuswahl = [](const QString& blz) {
        // The bank code travels in a local line edit that is destroyed on return, so only the
        // call's result reaches the caller.
        QLineEdit feld;
        feld.setText(blz);
        return ExecBankAuswahl(&feld, nullptr);
    };
    // The menu's bank lookup: the search alone, its choice goes nowhere.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mBankauswahl"), [] { ExecBankAuswahl(); });
}

bool AuswahlDiensteInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return d.ExecVielKontos && d.ChooseBankverbindung && d.ExecBankAuswahl &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mBankauswahl"));
}

} // namespace px::payments
