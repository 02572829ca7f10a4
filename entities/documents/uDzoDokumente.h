#pragma once
// The document archive (table Dokumente): each row points at a file in its own place or at the copy
// that the program keeps in the documents folder ("<DokumentID><extension>"). Opening hands the file to
// the desktop through a hook the shell installs; only the archive's own copies and files the user
// linked himself are handed on, never a program.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <QList>
#include <functional>

namespace px {

// Opens a file with the desktop's associated application; answers the result code of the shell's
// open verb (above 32 success; 2 not found, 5 access denied, 31 no associated program, ...).
using TDokumentOpener = std::function<int(const QString& path, const QString& workingFolder)>;
// nullptr restores the default, which opens nothing and answers 31.
void SetDokumentOpener(TDokumentOpener opener);
bool HasDokumentOpener();

// The file's last-write time packed as the file system's 32-bit date/time (date high, time low).
int PackedFileDate(const QDateTime& t);
// The share a drive letter is mapped to; there are no drive letters here, so always empty.
void GetNetzwerkPfad(QChar laufwerk, QString& pfad);
// True when the file (links and ".." resolved) lies inside the folder.
bool LiegtImOrdner(const QString& datei, const QString& ordner);
// True for files the desktop would run instead of show: executable files and program extensions.
bool IstAusfuehrbar(const QString& datei);

class TdzoDokumente : public TStandardDzo {
public:
    explicit TdzoDokumente(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TdzoDokumente"); }

    PX_DZO_TEXT(Name)
    PX_DZO_TEXT(Dateiname)
    PX_DZO_TEXT(DateiPfad)
    PX_DZO_TEXT(DateiExt)
    PX_DZO_TEXT(ServerName)
    PX_DZO_DATE(Datum)
    PX_DZO_DATE(Erfasst)
    PX_DZO_DATE(Geaendert)
    PX_DZO_INT(DateiDatum)
    PX_DZO_BOOL(Original)
    PX_DZO_TEXT(Notiz)
    PX_DZO_INT(DokumentArtID)

    // The full path of the document's file (0: the current row); empty when there is no such row.
    void GetDokumentPfad(int dokumentId, QString& pfad);
    void OpenDokument(int dokumentId);
    // With nurMarkieren only Geloescht is set; otherwise values, folder memberships, links, stored
    // copies and rows go. False for an empty list or on an error (logged).
    bool DokumenteLoeschen(const QList<int>& ids, bool nurMarkieren);
    // The preferred folder when the document lies in it, else one of its folders, else -1000.
    int GetOrdnerID(int dokumentId, int bevorzugt);
    // Copies the file into the documents folder as the current row's stored copy; the caller posts.
    bool ImportDatei(const QString& datei);
    // Stores an encoded JPEG image (a scan) as the current row's copy; the caller posts.
    bool SaveJpgAsDokument(const QByteArray& jpeg);
    // Makes the current row point at the file in its own place; the caller posts.
    bool SetDateiFelder(const QString& datei);
};

} // namespace px
