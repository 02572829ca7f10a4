#include "reports/uReportsInstall.h"

namespace px::reports {

void InstallReports()
{
    // print and PDF

    // evaluation
}

} // namespace px::reports
