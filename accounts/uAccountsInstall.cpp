#include "accounts/uAccountsInstall.h"

#include "accounts/commands/uKontoBefehleInstall.h"
#include "accounts/frames/uKontoHilfe.h"
#include "accounts/manage/frmKontoverwaltung.h"
#include "accounts/wizard/frmKontoAnlegen.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "data/database/uDzoDatabase.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

namespace px::accounts {

namespace {
// The standard run for the menu, the start page and deferred command 22: the new account then opens
// in the booking centre.
int KontoAnlegenStd(int block)
{
    const int id = ExecKontoAnlegenStd(block);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (id > 0 && konten && konten->GetKontoTypByID(id) < KontoTyp::ErsterDepotTyp)
        shell::RunMainAction(shell::action::ShowBuchungscenter, id);
    return id;
}
} // namespace

void InstallAccounts()
{
    shell::ShellDienste().ExecKontoAnlegenOhneArt = [](int position, bool hideFetch) { return ExecKontoAnlegenOhneArt(position, hideFetch); };
    shell::ShellDienste().ExecKontoAnlegenStd = [](int block) { return ExecKontoAnlegenStd(block); };
    shell::RegisterMainAction(shell::action::KontoAnlegenStd, KontoAnlegenStd);
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mNeuesKonto"), [] { KontoAnlegenStd(-1); });
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mneueshaushaltsbuch"),
                                                        [] { ExecKontoAnlegenArt(-1, KontoTyp::Haushaltsbuch); });
    SetKontoHilfeQuelle(KontoHilfeText, KontoTypListen());
    // Account management: the bar button ("mKontenverwaltung" is its alias) opens it on the account
    // chosen last.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnKontoverwaltung"), [] {
        frmKontoBearbeiten::generateForm();
        frmKontoBearbeiten::showForm(0);
    });
    shell::RegisterMainAction(shell::action::ShowKontoverwaltung, [](int kontoId) {
        frmKontoBearbeiten::generateForm();
        frmKontoBearbeiten::showForm(kontoId);
        return 1;
    });
    // While it is the current page, a pending account change is offered for saving before any command.
    shell::TProgrammbefehle::Instance().AddBeforeCommand([] {
        TFormKontoBearbeiten* f = FormKontoBearbeiten();
        if (f && shell::TObjHistory::Instance().IsCurrentPanel(f->PanelForm))
            f->SaveIfChanged();
    });
    // The commands of account management and the points centre.
    InstallKontoBefehle();
}

} // namespace px::accounts
