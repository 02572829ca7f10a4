/*
 * Moves the security settings between the user object and a plain struct, and checks a password
 * change before it is stored. A count of 0 in the user object means "off", so loading derives the
 * switches from the counts and saving writes 0 for a switch that is off. PruefeKennwortSeite is
 * meant to run before SpeichereSicherheitsEinstellungen, which does not repeat its checks on
 * length and repetition.
 */
#include "shell/security/uSicherheit.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "entities/settings/uObjUser.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/uKennwort.h"
#include "shell/security/uDTPasswort.h"

namespace px::shell {

namespace {
QString standardHash() { return HashPasswordDES(DefaultDatenbankPasswort()); }
} // namespace

bool HatKennwort() { return ObjUser().GetPasswort() != standardHash(); }

TSicherheitsEinstellungen LadeSicherheitsEinstellungen()
{
    const TObjUser& u = ObjUser();
    TSicherheitsEinstellungen s;
    s.packen = u.GetDatenbankPacken();
    s.anmeldung = HatKennwort() ? TAnmeldung::Kennwort : TAnmeldung::KeinKennwort;
    s.anzBackup = u.GetAnzBackupDateien();
    s.backup = s.anzBackup > 0;
    s.backupPfad = CompressDokumentePfad(u.GetBackupPfad());
    s.updates = u.GetCheckForUpdate();
    s.trandorAutomatisch = u.GetCheckTrandorUpdate() == 2;
    s.showProtokoll = u.GetTransaktProtokoll();
    s.logging = u.GetLogging();
    s.protokollTage = u.GetOnlineProtokollTage();
    s.protokoll = s.protokollTage > 0;
    // Clamped to the three known choices: a stored 7 loads as 2, a stored -1 as 0.
    s.beleg = qBound(0, u.GetBelegdrucken(), 2);
    s.tresorName = u.GetDatentresorname();
    // A stored name that is no longer in the list leaves the switch off, though tresorName keeps
    // it; saving in that state clears the name.
    s.tresor = !s.tresorName.isEmpty() && LadeDatentresore().contains(s.tresorName, Qt::CaseInsensitive);
    s.dtKennwort = u.GetDatentresorKennwort();
    s.dtHinterlegen = !s.dtKennwort.isEmpty();
    return s;
}

bool IstStandard(const TSicherheitsEinstellungen& s)
{
    // The counts are not compared: 3 backups satisfy the standard just as 5 do.
    return s.packen && s.anmeldung == TAnmeldung::Kennwort && s.backup && s.updates && !s.showProtokoll && !s.logging && s.protokoll;
}

void SetzeStandard(TSicherheitsEinstellungen& s)
{
    s.packen = true;
    s.anmeldung = TAnmeldung::Kennwort;
    s.backup = true;
    s.anzBackup = 5;
    s.showProtokoll = false;
    s.logging = false;
    s.protokoll = true;
    s.updates = true;
    s.trandorAutomatisch = false;
    // Fills in the protocol days only if they are 0: 30 days stay 30, while 0 becomes 120.
    NormiereAnzahlen(s);
}

void NormiereAnzahlen(TSicherheitsEinstellungen& s)
{
    if (s.backup && s.anzBackup == 0)
        s.anzBackup = 5;
    if (s.protokoll && s.protokollTage == 0)
        s.protokollTage = 120;
}

TKennwortPruefung PruefeKennwortSeite(TAnmeldung anmeldung, bool neuSichtbar, const QString& alt, const QString& neu,
                                      const QString& wiederholung, bool klartext)
{
    const bool hat = HatKennwort();
    const bool leer = alt.isEmpty() && neu.isEmpty() && wiederholung.isEmpty();
    const bool kein = anmeldung == TAnmeldung::KeinKennwort;
    // Blank fields pass only when the choice matches the present state. Switching protection off
    // or on with blank fields goes on to the checks below.
    if (leer && !(hat && kein) && !(!hat && !kein))
        return {};
    // A blank old password stands for the installation's own, which matches as long as no other
    // has been set.
    const QString altKennwort = alt.isEmpty() ? DefaultDatenbankPasswort() : alt;
    if (HashPasswordDES(altKennwort) != ObjUser().GetPasswort())
        return {false, QStringLiteral("Bitte geben Sie Ihr bisheriges Kennwort korrekt ein."), TKennwortLeeren::Alt};
    if (neuSichtbar && neu.size() < 8)
        return {false, QStringLiteral("Ihr Kennwort muss mindestens 8 Zeichen lang sein."), TKennwortLeeren::Nichts};
    if (neuSichtbar && !klartext && neu != wiederholung)
        return {false,
                QStringLiteral("Die beiden Kennwörter sind nicht identisch. Geben Sie zur Sicherheit beide Kennwörter neu ein."),
                TKennwortLeeren::NeuUndWiederholung};
    return {};
}

bool SpeichereSicherheitsEinstellungen(const TSicherheitsEinstellungen& s, const QString& alt, const QString& neu,
                                       QString* fehler)
{
    TObjUser& u = ObjUser();
    u.SetDatentresorname(s.tresor ? s.tresorName : QString());
    u.SetDatentresorKennwort(s.tresor && s.dtHinterlegen ? s.dtKennwort : QString());
    if (!alt.isEmpty() || !neu.isEmpty()) {
        // Removing the protection puts the installation's password back.
        const QString ziel = s.anmeldung == TAnmeldung::KeinKennwort ? DefaultDatenbankPasswort() : neu;
        // Runs before the remaining settings are set, so a failure leaves with nothing saved here.
        const int rc = ChangeDateiKennwort(alt.isEmpty() ? DefaultDatenbankPasswort() : alt, ziel, false);
        if (rc != 0) {
            // Takes back the two Datentresor values set above.
            u.Laden();
            if (fehler)
                *fehler = QStringLiteral("Kennwort konnte nicht geändert werden.");
            return false;
        }
    }
    u.SetDatenbankPacken(s.packen);
    u.SetAnzBackupDateien(s.backup ? s.anzBackup : 0);
    u.SetBackupPfad(ExpandDokumentePfad(s.backupPfad));
    u.SetTransaktProtokoll(s.showProtokoll);
    u.SetLogging(s.logging);
    u.SetOnlineProtokollTage(s.protokoll ? s.protokollTage : 0);
    u.SetBelegdrucken(s.beleg);
    u.SetCheckForUpdate(s.updates);
    // Loading tests for 2 alone, so any other stored value becomes 1 at the next save.
    u.SetCheckTrandorUpdate(s.trandorAutomatisch ? 2 : 1);
    u.Speichern();
    return true;
}

} // namespace px::shell
