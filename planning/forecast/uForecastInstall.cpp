#include "planning/forecast/uForecastInstall.h"

#include "data/database/uDzoDatabase.h"
#include "planning/forecast/uPrognose.h"
#include "shell/main/uMainCommands.h"

namespace px::planning {

void InstallForecast()
{
    shell::ShellDienste().PrognoseSaldo = [](int kontoId, double datum) {
        TPrognose prognose(GlobalDatabase);
        prognose.StandardQuellen();
        return prognose.GetPrognoseSaldo(kontoId, datum);
    };
}

bool ForecastInstalliert() { return bool(shell::ShellDienste().PrognoseSaldo); }

} // namespace px::planning
