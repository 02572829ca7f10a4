#include "securities/uSecuritiesInstall.h"

#include "entities/accounts/uDzoKontoIntern.h"
#include "securities/frmPfVermoegen.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

namespace px::securities {

void InstallSecurities()
{
    SetPfSeite(TPfSeite::Portfolio, KontoTyp::Wertpapierdepot, [](int depotId) {
        if (frmPfVermoegen::generateForm())
            frmPfVermoegen::showForm(depotId);
    });
    shell::ShellDienste().ShowPortfolioPage = [](int kontoId) { ShowPortfolioPage(kontoId); };
    shell::TProgrammbefehle& befehle = shell::TProgrammbefehle::Instance();
    // The bar button "Portfolio"; "mNeueOrder" and "mDepotCenter" run it as aliases.
    befehle.RegisterCommand(QStringLiteral("btnDepotCenter"), [] { ShowPortfolioCenter(); });
    befehle.RegisterCommand(QStringLiteral("mKursakt"), [] { StartKursaktualisierung(); });
}

bool SecuritiesInstalliert()
{
    const shell::TProgrammbefehle& befehle = shell::TProgrammbefehle::Instance();
    return bool(shell::ShellDienste().ShowPortfolioPage) && HasPfSeite(TPfSeite::Portfolio, KontoTyp::Wertpapierdepot) &&
           befehle.IsRegistered(QStringLiteral("btnDepotCenter")) && befehle.IsRegistered(QStringLiteral("mKursakt"));
}

} // namespace px::securities
