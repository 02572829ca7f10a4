#include "planning/uPlanningInstall.h"

#include "planning/engine/uFaelligeTermine.h"
#include "shell/main/uMainCommands.h"

namespace px::planning {

void InstallPlanning()
{
    shell::ShellDienste().ProcessFaelligeTermine = [] { ProcessFaelligeTermine(); };
}

} // namespace px::planning
