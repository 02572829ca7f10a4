#include "reports/evaluation/uEvaluationInstall.h"

#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmBerichtAnpassen.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/evaluation/uAuswertungDienste.h"
#include "reports/selection/uAuswertungsAuswahl.h"
#include "shell/main/uMainCommands.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"

#include <memory>

namespace px::reports {

TAuswertungsDienste& AuswertungsDienste()
{
    static TAuswertungsDienste d;
    return d;
}

void InstallEvaluation()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.AuswertungsFrame = AuswertungsFrame;
    // The search (11) opens the dialog as search; any other mode edits the row of its own type.
    d.ExecBerichtAnpassen = [](int berichtId, int berichtTyp, int modus) {
        QString filter;
        if (!ExecBerichtAnpassen(berichtId, modus == 11 ? 11 : berichtTyp, 0, -1, filter))
            return QString();
        return filter;
    };
    // Deferred command 3 (start-page blocks, the booking centre, the window's own reset).
    shell::RegisterMainAction(shell::action::ShowAuswertung, [](int berichtId) { return ShowAuswertung(berichtId); });
}

bool EvaluationInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return bool(d.AuswertungsFrame) && bool(d.ExecBerichtAnpassen) && shell::HasMainAction(shell::action::ShowAuswertung);
}

} // namespace px::reports
