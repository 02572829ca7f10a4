#include "payments/send/uSendeDienste.h"

#include "data/database/uDzoDatabase.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "online/queue/uOnlineAuftraege.h"
#include "payments/send/uAusgangskorbSenden.h"
#include "shell/commands/uHistory.h"
#include "shell/main/uMainCommands.h"

namespace px::payments {

namespace {
// A balance asked for by another program: only this account's balance job goes out now.
int SaldoAktualisieren(int kontoId)
{
    if (auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb))
        korb->ResetDirektSenden();
    if (!online::QueueKontostandAbfrage(kontoId, true) || !SendAusgangskorb(false, 0, StandardSenke()))
        return 0;
    shell::TObjHistory::Instance().RefreshCurrent();
    return 1;
}
} // namespace

void InstallSendeLauf()
{
    shell::ShellDienste().SendAusgangskorb = [] { return SendAusgangskorb(false, 0, StandardSenke()); };
    shell::ShellDienste().SendKontoAbfrage = [](int kontoId, QString& fehler) { return SendKontoLauf(kontoId, fehler); };
    // Deferred command 20 (the start page's account list) sends the active orders.
    shell::RegisterMainAction(shell::action::SendeAktiveAuftraege, [](int) { return SendAusgangskorb(false, 0, StandardSenke()) ? 1 : 0; });
    shell::RegisterMainAction(shell::action::SaldoAktualisieren, SaldoAktualisieren);
}

bool SendeLaufInstalliert()
{
    return bool(shell::ShellDienste().SendAusgangskorb) && shell::HasMainAction(shell::action::SendeAktiveAuftraege) &&
           shell::HasMainAction(shell::action::SaldoAktualisieren);
}

} // namespace px::payments
