#pragma once
// Saving a captured or edited document without widgets: the record, its folders, search-word values
// and links in one transaction; a new stored copy is written under the final key beside its place
// and renamed into place only after the commit, and an older copy under another extension goes
// only then.
#include "documents/links/uZuordnungDaten.h"
#include "documents/types/uKeywordDaten.h"

#include <QImage>
#include <QList>
#include <QString>

namespace px {
class TVXDatabase;
}

namespace px::documents {

struct TDokumentErfassung {
    int dokumentId = 0;        // 0: a new document
    QString datei;             // the chosen file; empty for none
    QImage scan;               // a scanned page (without a file), stored as JPEG
    bool inhaltNeu = false;    // a file was chosen in this run
    bool verknuepfung = false; // link the file in its place instead of storing a copy
    QString name, notiz;
    double datum = 0;
    int artId = 1;
    QList<int> ordner; // in the order they were ticked
    TKeywordWerte werte;
    QList<TZuordnungZeile> zuordnungen;
};

// Empty, or the message that refuses a file whose name, folder or extension is longer than the
// document's columns hold (the name is never cut).
QString DateiNamePruefen(const QString& datei, bool verknuepfung);

// A stored document's record and its folders (in the order they were ticked), for editing; false
// when it cannot be read.
bool DokumentLesen(TVXDatabase* db, int dokumentId, TDokumentErfassung& e);

// True when everything was stored; otherwise nothing changed (no row, no file, the old copy kept)
// and fehler says why. The new ID is written back.
bool DokumentSpeichern(TVXDatabase* db, TDokumentErfassung& e, QString& fehler);

} // namespace px::documents
