#include "reports/uReportsInstall.h"

#include "reports/print/frmKontoauszugPdf.h"
#include "reports/print/frmPDFExport.h"
#include "reports/print/uExportToPdf.h"

#include "shell/main/uMainCommands.h"
#include "reports/evaluation/uEvaluationInstall.h"

namespace px::reports {

void InstallReports()
{
    // print and PDF
    InstallPdfExport();
    InstallPdfZielDialog();
    shell::ShellDienste().ExecKontoauszugPdf = ExecKontoauszugPdf;

    // evaluation
    InstallEvaluation();
}

} // namespace px::reports
