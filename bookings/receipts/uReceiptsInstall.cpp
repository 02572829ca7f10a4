/*
 * Connects command names with the receipt dialogs. InstallReceipts registers one handler for each
 * row of kBefehle, and ReceiptsInstalliert checks the same table, so a new row is covered by both.
 * The booking centre's commands take another path: they are compared by name and run at once with
 * the ids passed in.
 */
#include "bookings/receipts/uReceiptsInstall.h"

#include "base/MsgBox.h"
#include "bookings/receipts/frmKorrekturbuchung.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/main/uMainCommands.h"

#include <utility>

namespace px::bookings {

namespace {
// Command name and the kind handed to ExecNeuerBeleg; expense uses 1 and income 2.
const std::pair<const char*, int> kBefehle[] = {{"btnNeuerBeleg", 1}, {"mAusgabe", 1}, {"mEinnahme", 2}, {"mGutschrift", 2}};
}

void InstallReceipts()
{
    auto& befehle = shell::TProgrammbefehle::Instance();
    // The kind is copied into each handler, but the current account is asked for only when the
    // command runs, so a later change of account is respected.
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

bool BuchungscenterBelegBefehl(const QString& name, int kontoId, int buchungId)
{
    if (name == QLatin1String("mNeu")) {
        auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        // Without the account object the command goes on to the order action, as it does for an
        // online account.
        if (k && k->GetOnlineZugangByID(kontoId) < 1)
            ExecNeuerBeleg(kontoId, 1, 0);
        else if (shell::HasMainAction(shell::action::NeuerAuftrag))
            shell::RunMainAction(shell::action::NeuerAuftrag, 1);
        else
            MsgBox(QStringLiteral("Der Zahlungsverkehr ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return true;
    }
    if (name == QLatin1String("mKorrektur")) {
        if (kontoId > 0)
            ExecKorrekturbuchung(kontoId);
        return true;
    }
    // True means that the name belongs here, not that something happened: without a focused
    // booking nothing opens and the result is still true.
    if (name == QLatin1String("mErwarteteBuchung")) {
        if (buchungId <= 0)
            return true;
        // The service is a function that may be unset, so it is tested before the call.
        if (const auto& regelm = shell::ShellDienste().ExecRegelmMarkieren)
            regelm(buchungId);
        else
            MsgBox(QStringLiteral("Der Zahlungsverkehr ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return true;
    }
    return false;
}

} // namespace px::bookings
