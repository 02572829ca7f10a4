#include "planning/pages/uPagesInstall.h"

#include "planning/pages/frmTerminkalender.h"
#include "shell/commands/uProgrammbefehle.h"

namespace px::planning {

void InstallPlanningPages()
{
    // The bar button; the menu item "mZahlungskalender" is its alias.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnKalender"), [] {
        frmTerminKalender::generateForm();
        frmTerminKalender::showForm(0);
    });
}

bool PlanningPagesInstalliert() { return shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("btnKalender")); }

} // namespace px::planning
