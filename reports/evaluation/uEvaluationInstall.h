#pragma once
// The evaluations' part of the reports' install: the evaluation window behind deferred command 3,
// the frame of the booking centre and the start page, and the customising dialog of the booking
// centre's filter and search.

namespace px::reports {

void InstallEvaluation();
// True when every service this part fills is in place.
bool EvaluationInstalliert();

} // namespace px::reports
