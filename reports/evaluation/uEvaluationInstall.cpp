#include "reports/evaluation/uEvaluationInstall.h"

#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmBerichtAnpassen.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/evaluation/uAuswertungDienste.h"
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
    shell::RegisterMainAction(shell::action::ShowAuswertung, [](int berichtId) {
        // Consumption evaluations (views 8 and 9) have pages of their own.
        int typ = 0;
        if (GlobalDatabase) {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(QStringLiteral("SELECT BerichtTyp FROM Berichte WHERE BerichtID = :id"));
            q->SetParam(QStringLiteral("id"), berichtId, TFieldType::ftInteger);
            q->Open();
            if (q->GetDataSet()->RecordCount() > 0)
                typ = q->GetDataSet()->Field(0).AsInteger();
        }
        const bool fahrzeuge = (typ >= 40 && typ <= 43) || typ == 49 || typ == 60;
        if (fahrzeuge || (typ >= 44 && typ <= 48)) {
            const auto& seite = fahrzeuge ? shell::ShellDienste().AuswertungFahrzeuge : shell::ShellDienste().AuswertungWohnnebenkosten;
            if (!seite) {
                MsgBox(QStringLiteral("Diese Auswertung ist in dieser Ausgabe nicht verfügbar."), mtInformation, mbOk);
                return 0;
            }
            seite(berichtId);
            return 1;
        }
        frmAuswertung::generateForm();
        frmAuswertung::showForm(berichtId);
        return 1;
    });
}

bool EvaluationInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return bool(d.AuswertungsFrame) && bool(d.ExecBerichtAnpassen) && shell::HasMainAction(shell::action::ShowAuswertung);
}

} // namespace px::reports
