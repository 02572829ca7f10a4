/*
 * Sends a set of accounts to the bank in one upload and writes the outcome back to the account
 * table. The record r carries the data all the way: it is the upload's request, is then changed by
 * the answer index by index, and is what each account is written from. Accounts are matched by
 * index alone, so request and answer must keep the same numbering from 1. Reasons are gathered
 * during the run and shown together at the end, and the shell reaches all this through a hook that
 * takes the record as text.
 */
#include "online/setup/uOnlineKontenSetup.h"

#include "online/uTrandor.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "shell/main/uMainCommands.h"

namespace px::online {

namespace {

// Stands in as the reason when a failed upload brings no text of its own.
const QString kVerbindung = QStringLiteral("Problem mit Online-Verbindung oder Server.");

// Chooses singular for exactly 1 and plural otherwise. The text ends with one line break and each
// list entry begins with another, which leaves an empty line before the first account.
QString Einleitung(int anzahl)
{
    return QStringLiteral("Bei der Aktualisierung der Kontodaten ") +
           (anzahl == 1 ? QStringLiteral("ist folgendes Problem") : QStringLiteral("sind folgende Probleme")) + QStringLiteral(" aufgetreten:\r\n");
}

// Writes one account of r; an empty text, or why the account could not be written.
QString Schreibe(TDzoKontoIntern& konten, const tKeyValueBearbeitung& r, int i)
{
    // e is the request to the account table and a its answer. KontoId picks the row to edit.
    tKeyValueBearbeitung e, a;
    e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    e.AddInteger(QStringLiteral("KontoId"), r.GetIntegerIdxDef(QStringLiteral("KontoId"), 0, i));
    // Only what the record holds: a key left out keeps the account's stored value.
    for (const char* k : {"ZugangsArt", "Gvs", "KontoTyp", "Blz", "KontoNr", "KontoWaehrung"})
        if (r.KeyExistsIdx(QString::fromLatin1(k), i))
            e.AddString(QString::fromLatin1(k), r.GetStringIdx(QString::fromLatin1(k), i));
    konten.ExecuteAktion(e, a);
    // A missing RC reads as -1 and counts as a failure, while 0 and above count as written.
    return a.GetIntegerDef(QStringLiteral("RC"), -1) < 0 ? a.GetString(QStringLiteral("RCText")) : QString();
}

} // namespace

// An upload given by the caller wins over the installed driver. With neither, ok stays false and
// the reason set here goes through the same reporting as a failed upload.
bool SetupOnlineKonten(tKeyValueBearbeitung& r, const TUploadAccounts& upload)
{
    tKeyValueBearbeitung a;
    bool ok = false;
    if (upload)
        ok = upload(r, a);
    else if (TTrandor* t = Trandor())
        ok = t->UploadAccounts(r, a);
    else
        a.AddString(QStringLiteral("RCText"), QStringLiteral("Die Bankkomponente ist nicht verfügbar."));

    if (!ok) {
        // Nothing is known of the accounts: what they have stays.
        const QString grund = a.GetString(QStringLiteral("RCText")).trimmed().isEmpty() ? kVerbindung : a.GetString(QStringLiteral("RCText"));
        QString liste;
        int n = 0;
        // The list ends at the first index without a KontoId, so the numbering must have no gaps.
        for (int i = 1; r.KeyExistsIdx(QStringLiteral("KontoId"), i); ++i, ++n)
            liste += QStringLiteral("\r\n") + r.GetStringIdx(QStringLiteral("KontoName"), i) + QStringLiteral(": ") + grund;
        // A request without accounts fails silently, since there is no one to name.
        if (n > 0)
            MsgBox(Einleitung(n) + liste + QStringLiteral("\r\n\r\n")
                       + (n == 1 ? QStringLiteral("Die gespeicherte Zugangsart dieses Kontos wurde nicht geändert. ")
                                 : QStringLiteral("Die gespeicherten Zugangsarten dieser Konten wurden nicht geändert. "))
                       + QStringLiteral("Bitte versuchen Sie es später erneut."),
                   mtInformation, mbOk);
        return false;
    }

    // Without Anzahl the messages are counted from 1 up to the first gap: Meldung_1 and Meldung_2
    // give 2. If Meldung_1 is missing too, the count stays 0 and nothing is written.
    int anzahl = a.GetIntegerDef(QStringLiteral("Anzahl"), 0);
    if (!a.KeyExists(QStringLiteral("Anzahl")) && a.KeyExistsIdx(QStringLiteral("Meldung"), 1))
        for (anzahl = 1; a.KeyExistsIdx(QStringLiteral("Meldung"), anzahl + 1); ++anzahl) {
        }
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    QString probleme, fehler;
    int offline = 0;
    try {
        // The accounts are written under one transaction. An exception skips Commit for the whole
        // set, whereas a refusal reported by Schreibe is only noted and the other accounts are
        // still committed.
        std::unique_ptr<TVXTransaction> tx;
        if (GlobalDatabase)
            tx = std::make_unique<TVXTransaction>(GlobalDatabase);
        // Both limits are needed: the answer may count more accounts than the record holds, and
        // the record may hold accounts the answer does not cover.
        for (int i = 1; i <= anzahl && r.KeyExistsIdx(QStringLiteral("KontoId"), i); ++i) {
            const QString name = r.GetStringIdx(QStringLiteral("KontoName"), i);
            // A message outranks transactions: an account that has both goes offline.
            if (a.KeyExistsIdx(QStringLiteral("Meldung"), i)) {
                probleme += QStringLiteral("\r\n") + name + QStringLiteral(": ") + a.GetStringIdx(QStringLiteral("Meldung"), i);
                ++offline;
                r.SetStringIdx(QStringLiteral("ZugangsArt"), QStringLiteral("Offline"), i);
                // The key is set to an empty text, not left out, because Schreibe skips missing
                // keys and the stored transactions would then stay.
                r.SetStringIdx(QStringLiteral("Gvs"), QString(), i);
            } else if (a.KeyExistsIdx(QStringLiteral("Gvs"), i)) {
                r.SetStringIdx(QStringLiteral("Gvs"), a.GetStringIdx(QStringLiteral("Gvs"), i), i);
            }
            if (!konten)
                continue;
            // Must come after the changes to r above, as Schreibe takes its values from there.
            const QString nichtGeschrieben = Schreibe(*konten, r, i);
            if (!nichtGeschrieben.isEmpty())
                fehler += QStringLiteral("\r\n") + name + QStringLiteral(": ") + nichtGeschrieben;
        }
        if (tx)
            tx->Commit();
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("SetupOnlineKonten"));
        fehler += QStringLiteral("\r\n") + QString::fromUtf8(ex.what());
    }
    if (offline > 0)
        MsgBox(Einleitung(offline) + probleme + QStringLiteral("\r\n\r\n")
                   + (offline == 1 ? QStringLiteral("Dieses Konto wurde als \"Offline\"-Konto angelegt! Bitte ändern Sie die Zugangsart ")
                                   : QStringLiteral("Diese Konten wurden als \"Offline\"-Konten angelegt! Bitte ändern Sie die Zugangsart "))
                   + QStringLiteral("später manuell unter \"Wechseln zu/Kontoverwaltung\"."),
               mtInformation, mbOk);
    if (!fehler.isEmpty())
        MsgBox(QStringLiteral("Die Kontodaten konnten nicht gespeichert werden:") + fehler, mtError, mbOk);
    // True speaks for the upload only. An account that could not be written has been reported in
    // the box above but does not change the result.
    return true;
}

void InstallOnlineKontenSetup()
{
    // The hook gives nothing back: the filled record ends with the call, and the shell sees the
    // outcome in the account table and the messages.
    shell::ShellDienste().SetupOnlineKonten = [](const QString& anfrage) {
        tKeyValueBearbeitung r;
        r.SetText(anfrage);
        SetupOnlineKonten(r);
    };
}

bool OnlineKontenSetupInstalliert() { return bool(shell::ShellDienste().SetupOnlineKonten); }

} // namespace px::online
