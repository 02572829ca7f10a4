#pragma once
// What the reports give the program: the print and PDF layer and the evaluations, with the shell
// services they fill. Called once by the composition root.

namespace px::reports {

void InstallReports();

} // namespace px::reports
