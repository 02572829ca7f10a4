/*
 * Registers the contacts, handheld and Banking4 functions in the hooks of the import assistant and
 * the address book, which call them from there. The query functions tell whether those hooks are
 * set, and need InstallKontakte to have run before they give true.
 */
#include "exchange/contacts/uKontakteInstall.h"

#include "exchange/assistant/uImportFluss.h"
#include "exchange/banking4/frmFrameImportMirondo.h"
#include "exchange/contacts/frmFrameImportOutlook.h"
#include "exchange/mobile/frmMobilPruefliste.h"
#include "household/addresses/uAdressLogik.h"
#include "shell/main/uMainCommands.h"

namespace px::exchange {

void InstallKontakte()
{
    TImportQuellen& q = ImportQuellen();
    q.Kontakte = [](QWidget* assistent) { return KontakteAusAssistent(assistent); };
    q.KontakteVerfuegbar = KontakteVerfuegbar;
    q.KontakteSeite = KontakteSeiteFuellen;
    household::TAdressDienste& a = household::AdressDienste();
    a.KontakteExport = KontakteExportieren;
    a.KontakteImport = [] {
        // Looked up at each call, so an assistant registered after this install is still found;
        // while none is set the import answers false.
        const auto& assistent = shell::ShellDienste().ExecImportAssistent;
        return assistent && assistent(8);
    };
    SetMobilPruefliste(MobilPrueflisteZeigen);
    q.Banking4 = Banking4AusAssistent;
    q.Banking4Seite = Banking4SeiteFuellen;
}

bool KontakteInstalliert()
{
    const TImportQuellen& q = ImportQuellen();
    const household::TAdressDienste& a = household::AdressDienste();
    // True when all five contacts hooks are set; Banking4 and the review list have their own
    // queries.
    return q.Kontakte && q.KontakteVerfuegbar && q.KontakteSeite && a.KontakteExport && a.KontakteImport;
}

bool Banking4Installiert() { return ImportQuellen().Banking4 && ImportQuellen().Banking4Seite; }

bool MobilInstalliert()
{
    return bool(MobilPruefliste());
}

} // namespace px::exchange
