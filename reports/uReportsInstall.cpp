#include "reports/uReportsInstall.h"

#include "reports/print/frmDruDlg.h"
#include "reports/print/frmDrucken.h"
#include "reports/print/frmDruckereinrichtung.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uShellGlobals.h"
#include "reports/print/frmKontoauszugPdf.h"
#include "reports/print/frmPDFExport.h"
#include "reports/print/uExportToPdf.h"

#include "shell/main/uMainCommands.h"
#include "reports/evaluation/uEvaluationInstall.h"
#include "reports/overview/frmSonderansicht.h"
#include "reports/selection/frmAuswertungsauswahl.h"
#include "reports/tax/frmSteuerSeiten.h"

namespace px::reports {

void InstallReports()
{
    // print and PDF
    InstallPdfExport();
    InstallPdfZielDialog();
    shell::ShellDienste().ExecKontoauszugPdf = ExecKontoauszugPdf;
    shell::ShellDienste().ExecDruckDialog = ExecDruckDialog;
    shell::ShellDienste().NextPrintPage = NextPrintPage;
    shell::ShellDienste().PrintReport = PrintReport;
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mDruckereinrichtung"),
                                                        [] { ExecDruckereinrichtung(shell::MainWindow()); });

    // evaluation
    InstallEvaluation();
    // the special views: asset overview, payment lists, comparisons, closing
    InstallOverview();
    // the evaluation overview and selection pages and their commands
    InstallSelection();
    // the income-surplus statement and the VAT pre-registration
    InstallTax();
}

} // namespace px::reports
