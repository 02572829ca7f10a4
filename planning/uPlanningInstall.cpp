#include "planning/uPlanningInstall.h"

#include "planning/engine/uFaelligeTermine.h"
#include "planning/dialogs/uZahlungsAssistentInstall.h"
#include "planning/period/frmAuswahlZeitraum.h"
#include "planning/overview/frmPlanungUebersicht.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"

namespace px::planning {

void InstallPlanning()
{
    shell::ShellDienste().ProcessFaelligeTermine = [] { ProcessFaelligeTermine(); };
    // The start page brings the schedules up to date each time it is shown or refreshed.
    shell::TFormSchaltzentrale::SetDueProcessor([] { ProcessFaelligeTermine(); });
    // The regular-payments assistant and the commands that open it.
    InstallZahlungsAssistent();
    // The period dialog the tax evaluations open.
    InstallAuswahlZeitraum();
    // The planning area's entry page.
    InstallPlanungUebersicht();
}

} // namespace px::planning
