#include "bookings/receipts/uReceiptsInstall.h"

#include "bookings/receipts/frmNeuerBeleg.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uAktuellesKonto.h"

#include <utility>

namespace px::bookings {

namespace {
const std::pair<const char*, int> kBefehle[] = {{"btnNeuerBeleg", 1}, {"mAusgabe", 1}, {"mEinnahme", 2}, {"mGutschrift", 2}};
}

void InstallReceipts()
{
    auto& befehle = shell::TProgrammbefehle::Instance();
    for (const auto& [name, art] : kBefehle)
        befehle.RegisterCommand(QString::fromLatin1(name), [art = art] { ExecNeuerBeleg(shell::AktuellesKonto(), art, 0); });
}

bool ReceiptsInstalliert()
{
    for (const auto& befehl : kBefehle)
        if (!shell::TProgrammbefehle::Instance().IsRegistered(QString::fromLatin1(befehl.first)))
            return false;
    return true;
}

} // namespace px::bookings
