#include "reports/uReportsInstall.h"

#include "reports/print/uExportToPdf.h"

namespace px::reports {

void InstallReports()
{
    // print and PDF
    InstallPdfExport();

    // evaluation
}

} // namespace px::reports
