#include "household/uHouseholdInstall.h"

#include "household/addresses/frmAdressDialoge.h"
#include "household/addresses/frmAdressenDetails.h"
#include "household/addresses/frmListeAdressen.h"
#include "household/pension/frmAltersvorsorge.h"
#include "household/pension/frmTarifvergleichPX.h"
#include "household/salary/frmGehaltsAssistent.h"
#include "household/taxinfo/frmHtmlInfoSteu.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

namespace px::household {

void InstallHousehold()
{
    shell::TProgrammbefehle& b = shell::TProgrammbefehle::Instance();
    // The bar button; the menu item "mAdressuebersicht" is its alias.
    b.RegisterCommand(QStringLiteral("btnEmpfaenger"), [] { ShowAdressListe(0); });
    b.RegisterCommand(QStringLiteral("mNeueAdresse"), [] { ExecNeueAdresse(shell::MainWindow()); });
    shell::ShellDienste().ShowAdressDetails = [](int adressId) {
        frmAdressenDetails::generateForm();
        frmAdressenDetails::showForm(adressId);
    };
    shell::RegisterMainAction(shell::action::SteuerHinweis, [](int nichtZeigen) {
        ShowSteuervorschauInfo(nichtZeigen != 0);
        return 1;
    });
    // The salary assistant: calculator mode from the menu, split mode on a booking of the centre.
    b.RegisterCommand(QStringLiteral("mGehaltsrechner"), [] { ExecGehaltsAssistent(0, false); });
    shell::ShellDienste().ExecGehaltsAssistent = [](int buchungId) { return ExecGehaltsAssistent(buchungId, true); };
    // The pension overview page with the gap calculator.
    b.RegisterCommand(QStringLiteral("mAltersvorsorge"), [] {
        frmAltersvorsorge::generateForm();
        frmAltersvorsorge::showForm();
    });
    // The pension subsidy page "Förderrente" (menu "Förder&rente").
    b.RegisterCommand(QStringLiteral("mFoerderrechner"), [] {
        frmTarifvergleichPX::generateForm();
        frmTarifvergleichPX::showForm();
    });
}

bool GehaltsAssistentInstalliert()
{
    return shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mGehaltsrechner")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mAltersvorsorge")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mFoerderrechner")) &&
           bool(shell::ShellDienste().ExecGehaltsAssistent);
}

bool HouseholdInstalliert()
{
    const shell::TProgrammbefehle& b = shell::TProgrammbefehle::Instance();
    return b.IsRegistered(QStringLiteral("btnEmpfaenger")) && b.IsRegistered(QStringLiteral("mNeueAdresse")) &&
           shell::HasMainAction(shell::action::SteuerHinweis) && bool(shell::ShellDienste().ShowAdressDetails);
}

} // namespace px::household
