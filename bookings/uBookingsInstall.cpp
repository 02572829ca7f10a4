#include "bookings/uBookingsInstall.h"

#include "bookings/categories/frmKat_Neu.h"
#include "bookings/check/frmBuchungTest.h"
#include "bookings/categories/frmKategorien.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/receipts/uReceiptsInstall.h"
#include "bookings/reconcile/frmAbgleich.h"
#include "bookings/rules/frmRegeln.h"
#include "bookings/rules/uObjRegeln.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/main/uMainCommands.h"

#include <memory>

namespace px::bookings {

namespace {

// The picker and the new-category dialog behind the shell's category fields.
class TKategorieDialogeDerBuchungen : public shell::TKategorieDialoge {
public:
    int Auswahl(int baumId, int vorauswahl) override { return ExecKategorienAuswahl(baumId, vorauswahl, true); }
    int Neu(int baumId, const QString& vorschlag) override { return ExecKatNeu(baumId, true, 0, vorschlag); }
};

} // namespace

void InstallBookings()
{
    // Deferred command 9: the tree (2, the tax tree) with its marks; nothing is done with the answer.
    shell::RegisterMainAction(shell::action::KategorienAuswahl, [](int baum) { return ExecKategorienAuswahl(baum, 0, false); });
    shell::SetKategorieDialoge(std::make_shared<TKategorieDialogeDerBuchungen>());
    // A tree-1 category fills the other trees and the VAT rate while the system rule is on.
    shell::SetAutoRegelnTest([] { return TObjRegeln::RegelnAktiv(); });
    // The bar button and "mKategorienuebersicht" (its alias) show the standard tree.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnKategorien"), [] {
        frmKategorien::generateForm();
        frmKategorien::showForm(1);
    });
    // The rule list; "mAutomatismen" is its alias. The program always lists every rule.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnRegeln"), [] {
        frmRegeln::generateForm();
        frmRegeln::showForm(0);
    });
    // The booking centre: the bar button is an alias of "mBuchungsCenter"; deferred command 8 and the
    // start page's account click open it on an account.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mBuchungsCenter"), [] { BuchungsCenterBefehl(); });
    shell::RegisterMainAction(shell::action::ShowBuchungscenter, [](int konto) {
        frmBuchungsCenter::generateForm();
        frmBuchungsCenter::showForm(konto, 0);
        return 1;
    });
    // Receipt entry: the bar button and the menu's expense and income entries.
    InstallReceipts();
    // The reconciliation page, for the online centre.
    shell::TShellDienste& d = shell::ShellDienste();
    d.AbgleichGenerateForm = [] { return frmAbgleich::generateForm(); };
    d.AbgleichShowForm = [](int konto, int ak) { frmAbgleich::showForm(konto, ak); };
    d.AbgleichDestroyForm = [] { frmAbgleich::destroyForm(); };
    // The booking test wizard behind the booking centre's "Kontoprüfung".
    d.ExecBuchungTest = [](int konto, bool offline) { ExecBuchungTest(konto, offline); };
    // The main menu's account check.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mkontoabgleich"), [] { ExecBuchungTest(0, true); });
    // Pending edits in the centre's details are offered for saving before any main-window command.
    shell::TProgrammbefehle::Instance().SetBeforeCommand([] {
        if (TFormBuchungscenter* f = FormBuchungscenter())
            f->SaveDetailsIfChanged();
    });
}

} // namespace px::bookings
