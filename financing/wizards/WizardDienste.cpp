/*
 * Connects the shell to the financing dialogs and page without the shell calling them directly.
 * InstallFinanzWizards fills four function hooks of the shell's service object and registers one
 * command; FinanzWizardsInstalliert checks for the same five entries. The hooks have to be
 * installed before the shell uses them.
 */
#include "financing/wizards/WizardDienste.h"

#include "data/database/uDzoDatabase.h"
#include "data/financing/uDBModule.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "financing/wizards/frmKredit.h"
#include "financing/wizards/frmLVAssi.h"
#include "financing/wizards/frmLebensver.h"
#include "financing/wizards/frmTilgFrei.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>

namespace px {

void InstallFinanzWizards()
{
    shell::TShellDienste& d = shell::ShellDienste();
    // The active window is asked for at each call, not at installation, so the dialog gets the
    // window in front at that moment as parent.
    d.ExecHypoTilgFrei = [](std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clear, double max) {
        return ExecHypoTilgFrei(block, plan, clear, max, QApplication::activeWindow());
    };
    d.ExecLebensversicherungsForm = [](std::unique_ptr<TKreditLebenObject>& block, bool plan, bool flag) {
        return ExecLebensversicherungsForm(block, plan, flag, QApplication::activeWindow());
    };
    d.ExecLVAssi = [](std::unique_ptr<TKreditLebenObject>& block) { return ExecLVAssi(block, QApplication::activeWindow()); };

    // The financing page from the bar button (the menu item "mFinanzierungen" is its alias).
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnFinanzierung"), [] {
        frmKredit::generateForm();
        frmKredit::showForm(0);
    });
    // A loan account's page: the blocks of the plan it is linked to, else the overview.
    d.ShowKreditSeite = [](int kontoId) {
        // Stays -1 when the account is not found; no query is run then and the page stays on the
        // overview.
        int plan = -1;
        {
            auto konten = TBaseDzo::Create<TDzoKontoIntern>(GlobalDatabase);
            if (konten->Seek(kontoId))
                plan = konten->GetKreditFPlanId();
        }
        frmKredit::generateForm();
        frmKredit::showForm(0);
        data::financing::TDBMod& mod = data::financing::DBMod();
        // The plan's row leads to its property and on to the person, since the selection needs all
        // three keys. If plan 7 belongs to property 2 of person 1, the call is
        // SelectUserObjectPlan(1, 2, 7).
        const auto rows = plan >= 0 ? mod.Db().Rows(QStringLiteral("SELECT o.UserIndex, o.ObjectIndex FROM FPlan_Master f JOIN Object_Master o "
                                                                   "ON o.ObjectIndex = f.ObjectIndex WHERE f.FPlanIndex = ?"),
                                                    {plan})
                                    : std::vector<QVariantList>{};
        if (!rows.empty() && FormKredit()) {
            // The selection comes before ShowContent, so that the content is shown for the linked
            // plan.
            mod.SelectUserObjectPlan(rows.front().value(0).toInt(), rows.front().value(1).toInt(), plan);
            FormKredit()->ShowContent(0);
        }
    };
}

bool FinanzWizardsInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return bool(d.ExecHypoTilgFrei) && bool(d.ExecLebensversicherungsForm) && bool(d.ExecLVAssi) && bool(d.ShowKreditSeite)
           && shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("btnFinanzierung"));
}

} // namespace px
