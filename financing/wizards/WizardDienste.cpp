#include "financing/wizards/WizardDienste.h"

#include "financing/wizards/frmLVAssi.h"
#include "financing/wizards/frmLebensver.h"
#include "financing/wizards/frmTilgFrei.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>

namespace px {

void InstallFinanzWizards()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.ExecHypoTilgFrei = [](std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clear, double max) {
        return ExecHypoTilgFrei(block, plan, clear, max, QApplication::activeWindow());
    };
    d.ExecLebensversicherungsForm = [](std::unique_ptr<TKreditLebenObject>& block, bool plan, bool flag) {
        return ExecLebensversicherungsForm(block, plan, flag, QApplication::activeWindow());
    };
    d.ExecLVAssi = [](std::unique_ptr<TKreditLebenObject>& block) { return ExecLVAssi(block, QApplication::activeWindow()); };
}

bool FinanzWizardsInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return bool(d.ExecHypoTilgFrei) && bool(d.ExecLebensversicherungsForm) && bool(d.ExecLVAssi);
}

} // namespace px
