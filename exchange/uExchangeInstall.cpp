/*
 * Fills the program's command registry, service hooks and import-source table with lambdas that
 * forward to the import and export functions. Nothing is imported or exported here: the work
 * starts when a menu command or another module calls a stored lambda. A companion check asks the
 * same registry and service hook whether they are filled.
 */
#include "exchange/uExchangeInstall.h"

#include "exchange/archive/uExportArchiv.h"
#include "exchange/archive/uImportArchiv.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/assistant/uImportFluss.h"
#include "exchange/contacts/uKontakteInstall.h"
#include "exchange/dta/uDTAImport.h"
#include "exchange/export/frmExport.h"
#include "exchange/moderncash/frmKontoZuBestand.h"
#include "exchange/qif/uImportWriteQIF.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace px::exchange {

namespace {
// The position in this array is the export kind handed to ExecDatenexport, so reordering the names
// changes what each command opens: mExportierenArch, at index 2, runs kind 2.
const char* const kExport[] = {"mExportieren", "mExportierenQIF", "mExportierenArch", "mExportierenSage"};
}

void InstallExchange()
{
    shell::TProgrammbefehle& b = shell::TProgrammbefehle::Instance();
    b.RegisterCommand(QStringLiteral("mImportieren"), [] { ExecImportAssistent(0); });
    // The bound must match the length of kExport. The lambda copies kind, since the loop variable
    // is gone by the time the command runs.
    for (int kind = 0; kind < 4; ++kind)
        b.RegisterCommand(QString::fromLatin1(kExport[kind]), [kind] { ExecDatenexport(kind); });
    shell::ShellDienste().ExecImportAssistent = [](int kind) { return ExecImportAssistent(kind); };
    TImportWriteQIF::SetDatumsfrage(AskDateFormat);
    ImportQuellen().DTA = [](QWidget*, const QString& datei, const QString& kontoname) { return DTADateiImportieren(datei, kontoname, true); };
    // The booking archive: written by the export wizard, read back by the assistant.
    InstallArchivExport();
    ImportQuellen().Archiv = [](QWidget*, const QString& datei) { return ImportArchiv(datei); };
    // The result tells whether the user confirmed. On cancel, getText returns an empty string that
    // still overwrites kennwort, so only the result separates cancelling from an empty entry.
    ArchivKennwortFrage() = [](QString& kennwort) {
        bool ok = false;
        kennwort = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Archivkennwort"),
                                         QStringLiteral("Das Archiv ist mit einem anderen Kennwort verschlüsselt.\n"
                                                        "Bitte geben Sie das Kennwort ein, mit dem Sie sich am Tag der Archivierung angemeldet haben:"),
                                         QLineEdit::Password, QString(), &ok);
        return ok;
    };
    ImportQuellen().ModernCash = [](QWidget* parent, const QString& ordner) { return ModernCashImportieren(parent, ordner); };
    InstallKontakte();
}

bool ExchangeInstalliert()
{
    const shell::TProgrammbefehle& b = shell::TProgrammbefehle::Instance();
    // The bool cast tests whether a function is stored, without calling it.
    bool alle = b.IsRegistered(QStringLiteral("mImportieren")) && bool(shell::ShellDienste().ExecImportAssistent);
    for (const char* c : kExport)
        alle = alle && b.IsRegistered(QString::fromLatin1(c));
    return alle;
}

} // namespace px::exchange
