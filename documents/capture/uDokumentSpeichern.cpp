/*
 * Writes one captured document to the database and its content to the archive folder, and reads a
 * record back for editing. DokumentSpeichern first checks the file name, then changes the
 * Dokumente row, folders, search-word values and links inside one transaction, and writes the new
 * content to a temporary file before it commits. After the commit the temporary file is renamed to
 * its final name and a superseded copy is deleted, in that order. TDokumentErfassung carries the
 * data in both directions.
 */
#include "documents/capture/uDokumentSpeichern.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QImageWriter>
#include <cstdio>
#include <memory>

namespace px::documents {

using entities::BindInt;
using entities::ExecBound;

namespace {

// Keeps the dot and takes the last suffix only: "a.tar.gz" gives ".gz", and a name without a
// suffix gives an empty string, so the stored copy is then named by the bare ID.
QString Erweiterung(const QString& datei)
{
    const QString s = QFileInfo(datei).suffix();
    return s.isEmpty() ? QString() : QLatin1Char('.') + s;
}

// The closing slash counts towards the folder's length: a path of 255 characters without one
// measures 256 and is refused.
QString MitTrenner(const QString& ordner) { return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/'); }

} // namespace

QString DateiNamePruefen(const QString& datei, bool verknuepfung)
{
    const QFileInfo fi(datei);
    if (verknuepfung && datei.size() > 255)
        return QStringLiteral("Bei einer Verknüpfung darf der Dateiname inklusive Pfad nicht länger als 255 Zeichen sein.\r\n"
                              "Der von Ihnen gewählte Name hat %1 Zeichen.")
            .arg(datei.size());
    if (fi.fileName().size() > 255 || MitTrenner(fi.absolutePath()).size() > 255)
        return QStringLiteral("Der Dateiname oder Pfad ist länger als 255 Zeichen.");
    // The dot is counted: 24 letters after it make 25 and pass, 25 letters make 26 and do not.
    if (Erweiterung(datei).size() > 25)
        return QStringLiteral("Die Dateiendung ist länger als 25 Zeichen.");
    return {};
}

bool DokumentSpeichern(TVXDatabase* db, TDokumentErfassung& e, QString& fehler)
{
    fehler.clear();
    // A chosen file wins over a scanned page; the scan is used only when datei is empty. A scan
    // becomes a copy even with verknuepfung set, since it has no place of its own to link to. With
    // a file and verknuepfung, kopie stays false and only the path fields are written.
    const bool gescannt = e.inhaltNeu && e.datei.isEmpty() && !e.scan.isNull();
    const bool kopie = (e.inhaltNeu && !e.datei.isEmpty() && !e.verknuepfung) || gescannt;
    if (e.inhaltNeu && !e.datei.isEmpty()) {
        fehler = DateiNamePruefen(e.datei, e.verknuepfung);
        if (!fehler.isEmpty())
            return false;
    }
    // The file name is appended directly to this path further down, so it has to end in a
    // separator.
    const QString archiv = ObjUser().GetDokumentePfad();
    QString temp, ziel, alteKopie;
    int id = e.dokumentId;
    try {
        TVXTransaction tx(db);
        auto dok = TBaseDzo::Create<TdzoDokumente>(db);
        dok->SetWhere(QString());
        bool alt = false;
        if (id > 0) {
            if (!dok->Seek(id))
                throw EVXError(QStringLiteral("Exception"), QStringLiteral("Dokument %1 nicht gefunden").arg(id));
            alt = true;
            // Only a former stored copy is noted for deletion, not a linked file. The path must be
            // asked for here, because the file fields are overwritten below.
            if (kopie && !dok->GetOriginal())
                dok->GetDokumentPfad(id, alteKopie);
            dok->Edit();
        } else {
            dok->New();
            // The ID is already needed before Post: it names the stored file and keys the folder,
            // value and link rows.
            id = dok->GetID();
            dok->SetErfasst(nowDayNumber());
        }
        if (kopie || (e.inhaltNeu && !e.datei.isEmpty())) {
            if (e.verknuepfung && !gescannt) {
                dok->SetDateiFelder(e.datei);
            } else {
                const QString ext = gescannt ? QStringLiteral(".jpg") : Erweiterung(e.datei);
                // The copy is named by the document's ID: a file "Beleg.pdf" for document 412 is
                // stored as "412.pdf", a scan as "412.jpg".
                ziel = archiv + QString::number(id) + ext;
                dok->SetDateiExt(ext);
                dok->SetDateiPfad(archiv);
                dok->SetDateiname(QString::number(id) + ext);
                dok->SetServerName(QString());
                dok->SetOriginal(false);
                dok->SetDateiDatum(gescannt ? PackedFileDate(dateTimeFromDayNumber(nowDayNumber())) : PackedFileDate(QFileInfo(e.datei).lastModified()));
            }
        }
        // Name and note are cut without a message to 50 and 255 characters, unlike the file name,
        // which is refused when too long.
        dok->SetName(e.name.left(50));
        dok->SetDatum(e.datum);
        dok->SetNotiz(e.notiz.left(255));
        dok->SetGeaendert(nowDayNumber());
        dok->SetDokumentArtID(e.artId);
        dok->Post();
        Q_UNUSED(alt);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        // The folder rows are replaced as a whole. They are inserted in list order, which
        // DokumentLesen gets back by sorting on DokumentInOrdnerID.
        ExecBound(q.get(), QStringLiteral("DELETE FROM DokumentInOrdner WHERE DokumentID = :d"), {BindInt(QStringLiteral("d"), id)});
        for (int o : e.ordner)
            ExecBound(q.get(), QStringLiteral("INSERT INTO DokumentInOrdner (DokumentOrdnerID, DokumentID) VALUES (:o, :d)"),
                      {BindInt(QStringLiteral("o"), o), BindInt(QStringLiteral("d"), id)});
        e.werte.Speichern(db, id);
        ZuordnungenSpeichern(db, id, e.zuordnungen);
        // The new copy is written under the final key beside its place before the commit.
        if (kopie && (gescannt || QFileInfo(e.datei).absoluteFilePath() != QFileInfo(ziel).absoluteFilePath())) {
            if (!QDir().mkpath(archiv))
                throw EVXError(QStringLiteral("Exception"), QStringLiteral("Der Dokumentenordner konnte nicht angelegt werden."));
            temp = ziel + QStringLiteral(".tmp");
            // QFile::copy does not overwrite, so a leftover from an interrupted run would make it
            // fail.
            QFile::remove(temp);
            if (gescannt) {
                QImageWriter schreiber(temp, "jpg");
                schreiber.setQuality(90);
                if (!schreiber.write(e.scan))
                    throw EVXError(QStringLiteral("Exception"), QStringLiteral("Der gescannte Beleg konnte nicht gespeichert werden."));
            } else if (!QFile::copy(e.datei, temp))
                throw EVXError(QStringLiteral("Exception"), QStringLiteral("Die Datei \"%1\" konnte nicht kopiert werden.").arg(e.datei));
        }
        tx.Commit();
    } catch (const std::exception& ex) {
        if (!temp.isEmpty())
            QFile::remove(temp);
        // The texts thrown above reach only the log; the user gets the general sentence.
        LogException(ex, QStringLiteral("dlgDokumentErfassen.DokumentSpeichern"));
        fehler = QStringLiteral("Das Dokument konnte nicht gespeichert werden.");
        return false;
    }
    // Written back only after the commit, so a failed transaction leaves a new document with its
    // old ID of 0 and the next attempt creates it again.
    e.dokumentId = id;
    if (!temp.isEmpty()) {
        // On POSIX systems std::rename replaces an existing target in one step, which
        // QFile::rename refuses; new content with the same extension depends on that.
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(ziel).constData()) != 0) {
            QFile::remove(temp);
            fehler = QStringLiteral("Die Datei \"%1\" konnte nicht in den Dokumentenordner übernommen werden.").arg(e.datei);
            return false;
        }
    }
    // The older copy under another extension goes only now that the new one is in place.
    if (!alteKopie.isEmpty() && QFileInfo(alteKopie).absoluteFilePath() != QFileInfo(ziel).absoluteFilePath() && LiegtImOrdner(alteKopie, archiv))
        QFile::remove(QFileInfo(alteKopie).canonicalFilePath());
    return true;
}

// Fills the record's fields and the folders only; search-word values, links, file and scan in e
// stay as the caller had them.
bool DokumentLesen(TVXDatabase* db, int dokumentId, TDokumentErfassung& e)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!entities::OpenBound(q.get(), QStringLiteral("SELECT Name, Datum, Notiz, Original, DokumentArtID FROM Dokumente WHERE DokumentID = :d"),
                             {entities::BindInt(QStringLiteral("d"), dokumentId)}))
        return false;
    const TVXDataSet* ds = q->GetDataSet();
    e.dokumentId = dokumentId;
    // The fields are copied out before q is opened again for the folders, as ds belongs to the
    // first query.
    e.name = ds->Field(0).AsString();
    e.datum = ds->Field(1).IsNull() ? 0 : ds->Field(1).AsFloat();
    e.notiz = ds->Field(2).AsString();
    e.verknuepfung = ds->Field(3).AsBoolean();
    e.artId = ds->Field(4).AsInteger();
    e.ordner.clear();
    entities::OpenBound(q.get(), QStringLiteral("SELECT DokumentOrdnerID FROM DokumentInOrdner WHERE DokumentID = :d ORDER BY DokumentInOrdnerID"),
                        {entities::BindInt(QStringLiteral("d"), dokumentId)});
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        e.ordner << q->GetDataSet()->FieldAt(r, 0).AsInteger();
    return true;
}

} // namespace px::documents
