#include "accounts/uAccountsInstall.h"

#include "accounts/commands/uKontoBefehleInstall.h"
#include "accounts/frames/uKontoHilfe.h"
#include "accounts/manage/frmKontoverwaltung.h"
#include "accounts/wizard/frmKontoAnlegen.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "online/queue/uOnlineAuftraege.h"
#include "online/update/frmKontenauswahl.h"
#include "base/MsgBox.h"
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

// "Kontoauszüge holen": the update chooser over the online accounts, or first a current account that
// can fetch them.
void KontoauszuegeHolen()
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    shell::TProgrammbefehle& befehle = shell::TProgrammbefehle::Instance();
    const auto befehl = [&befehle](const char* name) { befehle.ExecuteProgrammbefehl(befehle.FindComponent(QString::fromLatin1(name)), {}); };
    if (!konten)
        return;
    if (konten->HasKonten(true, false)) {
        const int ergebnis = online::ExecKontenAktualisieren(false, 0);
        if (ergebnis == 0)
            befehl("btnAusgangskorb");
        else if (ergebnis == 1)
            befehl("btnBuchungscenter");
        return;
    }
    if (MsgBox(QStringLiteral("Bevor Sie Ihre Kontoauszüge holen können müssen Sie zuerst ein onlinefähiges Girokonto anlegen.\r\n\r\n"
                              "Möchten Sie jetzt ein Konto einrichten?"),
               mtConfirmation, mbYesNoCancel)
        != mrYes)
        return;
    const int id = ExecKontoAnlegen(-1, KontoTyp::Girokonto, true);
    if (id <= 0 || !konten->HasKonten(true, false))
        return;
    if (!konten->SupportsKAZ(id)
        && MsgBox(QStringLiteral("Für dieses Konto und diese Zugangsart wird die Umsatzabfrage nach unseren Informationen nicht unterstützt!\r\n"
                                 "Möchten Sie trotzdem die Umsatzabfrage erstellen?"),
                  mtConfirmation, mbYesNo)
               != mrYes)
        return;
    if (auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb))
        korb->ResetDirektSenden();
    if (!online::QueueKontoAbfrage(id, true))
        return;
    const auto& senden = shell::ShellDienste().SendAusgangskorb;
    if (senden && senden())
        shell::RunMainAction(shell::action::ShowBuchungscenter, id);
    else
        shell::RunMainAction(shell::action::ShowOnlineHistory, 1);
}
} // namespace

void InstallAccounts()
{
    shell::ShellDienste().ExecKontoAnlegenOhneArt = [](int position, bool hideFetch) { return ExecKontoAnlegenOhneArt(position, hideFetch); };
    shell::ShellDienste().ExecKontoAnlegenStd = [](int block) { return ExecKontoAnlegenStd(block); };
    shell::RegisterMainAction(shell::action::KontoAnlegenStd, KontoAnlegenStd);
    // The start page's "Neues Depot": the wizard starts on the securities depot's pages.
    shell::RegisterMainAction(shell::action::KontoAnlegenDepot,
                              [](int block) { return ExecKontoAnlegenArt(block, KontoTyp::Wertpapierdepot); });
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mNeuesKonto"), [] { KontoAnlegenStd(-1); });
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("kontoauszügeholen"), KontoauszuegeHolen);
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
