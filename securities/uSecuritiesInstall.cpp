#include "securities/uSecuritiesInstall.h"

#include "securities/uPortfolio.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

namespace px::securities {

void InstallSecurities()
{
    shell::ShellDienste().ShowPortfolioPage = [](int kontoId) { ShowPortfolioPage(kontoId); };
}

bool SecuritiesInstalliert() { return bool(shell::ShellDienste().ShowPortfolioPage); }

} // namespace px::securities
