#include "planning/uPlanningInstall.h"

namespace px::planning {

void InstallPlanning()
{
}

} // namespace px::planning
