#pragma once
// Booking archiving: the bookings before a cut-off day move into an archive file, and each account
// keeps one archive booking (Art 16) with their sum, so every balance stays. The archive is written,
// read back and compared with the rows before anything in the database changes; the deletion and
// the archive bookings then run in one transaction.
#include <QString>
#include <functional>

class QWidget;

namespace px::exchange {

struct TArchivAuftrag {
    double vor = 0; // bookings dated before this day are archived
    QString datei;
    bool verschluesseln = true;
    QString kennwort;
    // Progress: text of the account, bookings done, bookings of the account.
    std::function<void(const QString& konto, int n, int anzahl)> fortschritt;
};

struct TArchivErgebnis {
    bool ok = false;
    int konten = 0;     // accounts that got an archive booking
    int buchungen = 0;  // main bookings archived
    int teile = 0;      // split parts archived with them
    QString fehler;
};

// Writes, checks and replaces; on any failure the database stays as it was.
TArchivErgebnis ExportArchivBuchungen(const TArchivAuftrag& auftrag);

// The archive page's run: the question, the count, the archiving with the progress window. False
// when the user declined, nothing was found or the archiving failed (the reason was shown).
bool ExportArchiv(double vor, const QString& datei, bool verschluesseln);

// The archive page's file name made complete: ".mml" added, a bare name put into the documents folder.
QString ArchivDateiname(const QString& eingabe);

// Fills the export wizard's archive hook.
void InstallArchivExport();

} // namespace px::exchange
