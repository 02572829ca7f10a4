#include "planning/uPlanningInstall.h"

#include "planning/engine/uFaelligeTermine.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"

namespace px::planning {

void InstallPlanning()
{
    shell::ShellDienste().ProcessFaelligeTermine = [] { ProcessFaelligeTermine(); };
    // The start page brings the schedules up to date each time it is shown or refreshed.
    shell::TFormSchaltzentrale::SetDueProcessor([] { ProcessFaelligeTermine(); });
}

} // namespace px::planning
