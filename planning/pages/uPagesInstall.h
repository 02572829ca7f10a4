#pragma once
// What the planning pages give the program: the payment calendar and the payments pages behind their
// bar buttons and menu items, and the frames other pages show. Called once by the composition root.

namespace px::planning {

void InstallPlanningPages();
// True when every command and service of the pages is registered.
bool PlanningPagesInstalliert();

} // namespace px::planning
