/*
 * Plugs this module's job routines into the hook table that ShellDienste() hands out, so the shell
 * can call them without including the online headers. Installing fills the hooks and removing
 * empties the same ones. The query reads that shared table afresh and keeps no flag, so it also
 * notices a hook cleared elsewhere.
 */
#include "online/queue/uOnlineDienste.h"

#include "online/admin/uKontoAdmin.h"
#include "online/dialogs/frmSicherheitsAgb.h"
#include "online/geldkarte/uGeldkarte.h"
#include "online/queue/uOnlineAuftraege.h"
#include "shell/main/uMainCommands.h"

namespace px::online {

void InstallOnlineAuftraege()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.QueueKontostandAbfrage = QueueKontostandAbfrage;
    d.QueueKontoAbfrage = QueueKontoAbfrage;
    d.QueueBestandsabfrage = QueueBestandsabfrage;
    d.QueueMitteilungAnBank = QueueMitteilungAnBank;
    d.ExecPinAendern = ExecPinAendern;
    d.ExecPinTanTransaktion = ExecPinTanTransaktion;
    // The lambda fixes the hook's shape: just the account goes in, and nothing the import returns
    // reaches the shell.
    d.ImportGeldkarteUmsaetze = [](int kontoId) { ImportGeldkarteUmsaetze(kontoId); };
    d.ExecSicherheitsAgb = ExecSicherheitsAgb;
}

void RemoveOnlineAuftraege()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.QueueKontostandAbfrage = {};
    d.QueueKontoAbfrage = {};
    d.QueueBestandsabfrage = {};
    d.QueueMitteilungAnBank = {};
    d.ExecPinAendern = {};
    d.ExecPinTanTransaktion = {};
    d.ImportGeldkarteUmsaetze = {};
    d.ExecSicherheitsAgb = {};
}

bool OnlineAuftraegeInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return d.QueueKontostandAbfrage && d.QueueKontoAbfrage && d.QueueBestandsabfrage && d.QueueMitteilungAnBank && d.ExecPinAendern &&
           d.ExecPinTanTransaktion && d.ImportGeldkarteUmsaetze;
}

} // namespace px::online
