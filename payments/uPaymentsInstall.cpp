#include "payments/uPaymentsInstall.h"

#include "payments/frames/frmRegelmMarkieren.h"

#include "payments/frmNeuerAuftrag.h"
#include "payments/uAuswahlInstall.h"
#include "payments/mail/uPaymentRequest.h"
#include "payments/print/frmQuittung.h"
#include "payments/print/frmScheckDruck.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/main/uMainCommands.h"

namespace px::payments {

namespace {

// A new order of a kind for the current account.
bool NeuerAuftrag(int art) { return ExecNeuerAuftrag(art, Ausfuehrung::Online, Modus::Neu, 0, shell::AktuellesKonto()); }

} // namespace

void InstallPayments()
{
    InstallAuswahlDienste();
    // Deferred command 10 and the pages' "new order" pass the order kind.
    shell::RegisterMainAction(shell::action::NeuerAuftrag, [](int art) { return NeuerAuftrag(art > 0 ? art : 1) ? 1 : 0; });
    auto& befehle = shell::TProgrammbefehle::Instance();
    befehle.RegisterCommand(QStringLiteral("btnNeuerAuftrag"), [] { NeuerAuftrag(Auftragsart::Ueberweisung); });
    befehle.RegisterCommand(QStringLiteral("mNeuerAuftrag"), [] {
        NeuerAuftrag(Auftragsart::Ueberweisung);
        shell::TObjHistory::Instance().RefreshCurrent();
    });
    const std::pair<const char*, int> menue[] = {{"mUeberweisung", Auftragsart::Ueberweisung},
                                                 {"mLastschrift", Auftragsart::Lastschrift},
                                                 {"mTerminueberweisung", Auftragsart::Termin},
                                                 {"mDauerauftrag", Auftragsart::Dauer},
                                                 {"mEUUeberweisung", Auftragsart::EU},
                                                 {"mNeueePayAuftrag", Auftragsart::EMail}};
    for (const auto& [name, art] : menue)
        befehle.RegisterCommand(QString::fromLatin1(name), [art = art] { NeuerAuftrag(art); });
    // Form printing of the extras menu.
    befehle.RegisterCommand(QStringLiteral("mScheck"), ExecScheckDruck);
    befehle.RegisterCommand(QStringLiteral("mQuittung"), ExecQuittungsblock);
    // A dropped or handed-over ".xpf" file.
    shell::RegisterMainAction(shell::action::ImportZahlungsvorlage,
                              [](int) { return ImportZahlungsvorlagen(shell::PendingFile()) ? 1 : 0; });
    // A new split part of the open order takes its payee, date and account.
    shell::ShellDienste().NeuerAuftragVorgaben = [](QString& empfaenger, double& datum, QString& kontoname) {
        TFormNeuerAuftrag* f = OffenerAuftrag();
        if (!f)
            return false;
        f->Vorgaben(empfaenger, datum, kontoname);
        return true;
    };
    // The booking centre's "mErwarteteBuchung".
    shell::ShellDienste().ExecRegelmMarkieren = [](int buchungId) { return ExecRegelmMarkieren(buchungId); };
}

} // namespace px::payments
