#include "payments/send/uSendeDienste.h"

#include "payments/send/uAusgangskorbSenden.h"
#include "shell/main/uMainCommands.h"

namespace px::payments {

void InstallSendeLauf()
{
    shell::ShellDienste().SendAusgangskorb = [] { return SendAusgangskorb(false, 0, StandardSenke()); };
}

bool SendeLaufInstalliert() { return bool(shell::ShellDienste().SendAusgangskorb); }

} // namespace px::payments
