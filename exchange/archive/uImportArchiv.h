#pragma once
// The archive import: an archive file read back into the open database, every account found or
// created and its bookings created again, all in one transaction. Categories and payees are found
// by name here (created when missing); an account that exists under another name is offered as the
// target; the archive bookings of the file are removed from the accounts that got their bookings back.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace px::exchange {

struct TArchivImportErgebnis {
    bool ok = false;
    int konten = 0, neueKonten = 0, buchungen = 0;
    // Accounts whose bookings stayed in the archive, with the reason.
    QStringList abgelehnt;
    // What the run found already in the file and left as it was (or took away in their stead).
    QStringList hinweise;
    QString fehler;
    bool falschesKennwort = false;
    QString Zusammenfassung() const;
};

// Asks for the password the archive was written with (the login password of its day); false when
// the user cancels. The program installs a dialog; tests their answers.
std::function<bool(QString& kennwort)>& ArchivKennwortFrage();

// Progress of the run: an account begins (its two texts and number of bookings), bookings done.
struct TArchivImportFortschritt {
    std::function<void(const QString& text1, const QString& text2, int maximum)> konto;
    std::function<void(int position)> position;
};

// Reads the archive with the given password (the stored hash of the login password) and books it.
TArchivImportErgebnis ImportiereArchiv(const QString& datei, const QString& kennwort, const TArchivImportFortschritt& fortschritt = {});

// The assistant's archive source: the run with the user's password, asking for another one while
// it does not fit, and the summary. False when nothing or not everything came back.
bool ImportArchiv(const QString& datei);

} // namespace px::exchange
