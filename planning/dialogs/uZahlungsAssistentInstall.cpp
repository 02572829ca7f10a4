/*
 * Registers three commands that open the assistant with different start arguments and differ in
 * what follows it: a refresh of the current page, the payments page or the budget page. The query
 * at the end compares the registry with a separate list of names, so a command added here belongs
 * in that list too.
 */
#include "planning/dialogs/uZahlungsAssistentInstall.h"

#include "data/database/uDzoDatabase.h"
#include "entities/schedules/uDzoTermine.h"
#include "planning/dialogs/frmZahlungsAssistent.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

namespace px::planning {

namespace {

const char* const kBefehle[] = {"mRegelmBuch", "mregelmaessigeeinnahmenausgaben", "massistentregelmaessigebuchungen"};

bool KeineTermine()
{
    auto termine = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
    TVXDataSet* ds = termine->QtByWhere(QStringLiteral("1 = 1 LIMIT 1"));
    // One row is enough to decide; a missing data set counts as no schedules.
    return !ds || ds->Eof();
}

} // namespace

void InstallZahlungsAssistent()
{
    auto& befehle = shell::TProgrammbefehle::Instance();
    befehle.RegisterCommand(QStringLiteral("mRegelmBuch"), [] {
        if (ExecZahlungsAssistent(0))
            shell::TObjHistory::Instance().RefreshCurrent();
    });
    // Without any schedule the assistant comes first, from its introduction; then the payments page.
    befehle.RegisterCommand(QStringLiteral("mregelmaessigeeinnahmenausgaben"), [] {
        if (!GlobalDatabase)
            return;
        // The assistant runs only while the table is empty, and if it returns false the payments
        // page stays closed.
        if (KeineTermine() && !ExecZahlungsAssistent(1))
            return;
        shell::RunMainAction(shell::action::ShowTerminverwaltung, 0);
    });
    // The assistant's result is not looked at: "mHaushaltsplan" runs either way.
    befehle.RegisterCommand(QStringLiteral("massistentregelmaessigebuchungen"), [] {
        ExecZahlungsAssistent(3);
        shell::ExecuteProgrammbefehl(shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mHaushaltsplan")));
    });
}

bool ZahlungsAssistentInstalliert()
{
    for (const char* b : kBefehle)
        if (!shell::TProgrammbefehle::Instance().IsRegistered(QString::fromLatin1(b)))
            return false;
    return true;
}

} // namespace px::planning
