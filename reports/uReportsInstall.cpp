#include "reports/uReportsInstall.h"

#include "reports/evaluation/uEvaluationInstall.h"

namespace px::reports {

void InstallReports()
{
    // print and PDF

    // evaluation
    InstallEvaluation();
}

} // namespace px::reports
