/*
 * Connects the balance forecast to the shell: a registered command opens the forecast page, and a
 * service function computes a forecast balance without any page.
 */
#include "planning/forecast/uForecastInstall.h"

#include "data/database/uDzoDatabase.h"
#include "planning/forecast/frmPrognoseKontostand.h"
#include "planning/forecast/uPrognose.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

namespace px::planning {

void InstallForecast()
{
    // The bar button; the menu item "mPrognose" and the payments page's link are its aliases.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnPrognose"), [] {
        frmPrognoseKontostand::generateForm();
        frmPrognoseKontostand::showForm(0, 12);
    });
    shell::ShellDienste().PrognoseSaldo = [](int kontoId, double datum) {
        // Each call works on its own object and leaves the page's rows alone; StandardQuellen has
        // to run first, or the loan instalments would be missing.
        TPrognose prognose(GlobalDatabase);
        prognose.StandardQuellen();
        return prognose.GetPrognoseSaldo(kontoId, datum);
    };
}

bool ForecastInstalliert()
{
    return bool(shell::ShellDienste().PrognoseSaldo) && shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("btnPrognose"));
}

} // namespace px::planning
