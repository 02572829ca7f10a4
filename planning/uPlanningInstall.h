#pragma once
// What planning gives the program: the due-schedule run, its dialogs, pages and commands.
// Called once by the composition root.

namespace px::planning {

void InstallPlanning();

} // namespace px::planning
