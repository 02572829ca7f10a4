#include "accounts/uAccountsInstall.h"

#include "accounts/commands/uKontoBefehleInstall.h"
#include "accounts/frames/uKontoHilfe.h"
#include "accounts/wizard/frmKontoAnlegen.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "data/database/uDzoDatabase.h"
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
    // The commands of account management and the points centre.
    InstallKontoBefehle();
}

} // namespace px::accounts
