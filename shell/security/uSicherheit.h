#pragma once
// The security settings behind TdlgSicherheitsAssistent, without widgets: loading them from the
// user settings, the recommended standard level, the checks of the password page and saving.
#include <QString>

namespace px::shell {

enum class TAnmeldung { KeinKennwort, Kennwort, Chipkarte, Microsoft, Siemens };

struct TSicherheitsEinstellungen {
    bool packen = false;
    bool backup = false;
    int anzBackup = 0;
    QString backupPfad; // short form ("Eigene Dateien/...")
    TAnmeldung anmeldung = TAnmeldung::KeinKennwort;
    bool updates = false;
    bool trandorAutomatisch = false;
    bool showProtokoll = false;
    bool logging = false;
    bool protokoll = false;
    int protokollTage = 0;
    int beleg = 0; // 0 never, 1 ask, 2 always
    bool tresor = false;
    QString tresorName;
    bool dtHinterlegen = false;
    QString dtKennwort;
};

// The stored password hash is not the hash of the installation's data-file password.
bool HatKennwort();
TSicherheitsEinstellungen LadeSicherheitsEinstellungen();
bool IstStandard(const TSicherheitsEinstellungen& s);
void SetzeStandard(TSicherheitsEinstellungen& s);
// Backups on with 0 files keep 5; the protocol on with 0 days keeps 120.
void NormiereAnzahlen(TSicherheitsEinstellungen& s);

enum class TKennwortLeeren { Nichts, Alt, NeuUndWiederholung };
struct TKennwortPruefung {
    bool ok = true;
    QString meldung;
    TKennwortLeeren leeren = TKennwortLeeren::Nichts;
};
// The checks before the password page is left. neuSichtbar: the new-password panel is shown.
TKennwortPruefung PruefeKennwortSeite(TAnmeldung anmeldung, bool neuSichtbar, const QString& alt, const QString& neu,
                                      const QString& wiederholung, bool klartext);

// Stores everything; a password change runs through the shell's password change when the old or
// the new password is given. On failure the user settings are reloaded from the data file and
// fehler says why.
bool SpeichereSicherheitsEinstellungen(const TSicherheitsEinstellungen& s, const QString& alt, const QString& neu,
                                       QString* fehler);

} // namespace px::shell
