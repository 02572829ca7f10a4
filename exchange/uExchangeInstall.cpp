#include "exchange/uExchangeInstall.h"

#include "exchange/assistant/frmImport2006.h"
#include "exchange/assistant/uImportFluss.h"
#include "exchange/contacts/uKontakteInstall.h"
#include "exchange/dta/uDTAImport.h"
#include "exchange/export/frmExport.h"
#include "exchange/qif/uImportWriteQIF.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

namespace px::exchange {

namespace {
const char* const kExport[] = {"mExportieren", "mExportierenQIF", "mExportierenArch", "mExportierenSage"};
}

void InstallExchange()
{
    shell::TProgrammbefehle& b = shell::TProgrammbefehle::Instance();
    b.RegisterCommand(QStringLiteral("mImportieren"), [] { ExecImportAssistent(0); });
    for (int kind = 0; kind < 4; ++kind)
        b.RegisterCommand(QString::fromLatin1(kExport[kind]), [kind] { ExecDatenexport(kind); });
    shell::ShellDienste().ExecImportAssistent = [](int kind) { return ExecImportAssistent(kind); };
    TImportWriteQIF::SetDatumsfrage(AskDateFormat);
    ImportQuellen().DTA = [](QWidget*, const QString& datei) { return DTADateiImportieren(datei); };
    InstallKontakte();
}

bool ExchangeInstalliert()
{
    const shell::TProgrammbefehle& b = shell::TProgrammbefehle::Instance();
    bool alle = b.IsRegistered(QStringLiteral("mImportieren")) && bool(shell::ShellDienste().ExecImportAssistent);
    for (const char* c : kExport)
        alle = alle && b.IsRegistered(QString::fromLatin1(c));
    return alle;
}

} // namespace px::exchange
