/*
 * Finds, opens, deletes and imports the files behind the rows of table Dokumente. GetDokumentPfad
 * turns a row into a path, and both opening and deleting go through it, followed by LiegtImOrdner
 * to make sure that a stored copy lies in the documents folder. ImportDatei and SetDateiFelder
 * work the other way: they fill the fields of the current row from a file and leave posting to the
 * caller. The hook that opens files is one object shared by the whole program, set through
 * SetDokumentOpener.
 */
#include "entities/documents/uDzoDokumente.h"

#include "data/database/uDatenbankDatei.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/documents/uDzoDokumentOrdner.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/documents/uDzoKeywords.h"
#include "entities/settings/uObjUser.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace px {

using namespace entities;

namespace {

// A static inside the function is built at first use, so the hook can be set from other start-up
// code without depending on the order in which globals are initialised. It starts out empty, which
// OpenDokument answers with 31.
TDokumentOpener& Opener()
{
    static TDokumentOpener opener;
    return opener;
}

const QString kID = QStringLiteral("id");

QString WithSep(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// Takes the part after the last dot and keeps the dot: "a.tar.gz" gives ".gz", a name without a
// dot gives the empty text.
QString Extension(const QString& datei)
{
    const QString suffix = QFileInfo(datei).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// Needs the separator as well, so "C:/x" matches but "C:" and "C:x" don't. GetDokumentPfad relies
// on these three characters when it cuts them off.
bool HasDrivePrefix(const QString& p)
{
    return p.size() >= 3 && p[0].isLetter() && p[1] == QLatin1Char(':') && (p[2] == QLatin1Char('\\') || p[2] == QLatin1Char('/'));
}

// A code that isn't listed gives the empty text, which the caller takes as nothing to report. That
// covers success above 32.
QString OpenMessage(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Es ist nicht genügend Arbeitsspeicher vorhanden");
    case 2:
    case 3: return QStringLiteral("Das Dokument konnte nicht gefunden werden");
    case 5: return QStringLiteral("Der Zugriff wurde verweigert");
    case 8:
    case 28:
    case 29:
    case 30:
    case 32: return QStringLiteral("Das Dokument konnte nicht geöffnet werden.");
    case 11: return QStringLiteral("Das Dateiformat ist ungültig");
    case 26: return QStringLiteral("Das Dokument ist durch eine andere Anwendung blockiert");
    case 27: return QStringLiteral("Das mit diesem Dokument verknüpfte Programm wurde nicht gefunden");
    case 31: return QStringLiteral("Mit diesem Dokument ist kein Programm verknüpft");
    default: return {};
    }
}

} // namespace

void SetDokumentOpener(TDokumentOpener opener)
{
    Opener() = std::move(opener);
}

bool HasDokumentOpener() { return bool(Opener()); }

// Seven bits of year since 1980, four of month and five of day lie above five bits of hour, six of
// minute and five of half seconds. 15 March 2024, 14:30:20 gives the date 44*512 + 3*32 + 15 =
// 22639 and the time 14*2048 + 30*32 + 10 = 29642, together 1483699146. Odd seconds are rounded
// down and years are held within 1980 to 2107. From 2044 on the top bit is set and the int is
// negative, so these values don't sort by time.
int PackedFileDate(const QDateTime& t)
{
    if (!t.isValid())
        return 0;
    const QDate d = t.date();
    const QTime tm = t.time();
    const quint32 date = quint32(qBound(0, d.year() - 1980, 127)) << 9 | quint32(d.month()) << 5 | quint32(d.day());
    const quint32 time = quint32(tm.hour()) << 11 | quint32(tm.minute()) << 5 | quint32(tm.second() / 2);
    return int(date << 16 | time);
}

void GetNetzwerkPfad(QChar, QString& pfad)
{
    pfad.clear();
}

bool LiegtImOrdner(const QString& datei, const QString& ordner)
{
    // canonicalFilePath is empty for a path that doesn't exist, so a missing file or folder counts
    // as outside.
    const QString file = QFileInfo(datei).canonicalFilePath();
    const QString dir = QFileInfo(ordner).canonicalFilePath();
    if (file.isEmpty() || dir.isEmpty())
        return false;
    // The separator is part of the comparison: with the folder "/a/docs", the file
    // "/a/docs2/x.pdf" doesn't match. The folder itself doesn't count as inside either.
    return file.startsWith(WithSep(dir));
}

bool IstAusfuehrbar(const QString& datei)
{
    static const QStringList programme = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("pif"),
        QStringLiteral("scr"), QStringLiteral("msi"), QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("js"),
        QStringLiteral("jse"), QStringLiteral("wsf"), QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("lnk"),
        QStringLiteral("jar"), QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("py"), QStringLiteral("pl"),
        QStringLiteral("rb"), QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("run"), QStringLiteral("bin"),
        QStringLiteral("deb"), QStringLiteral("rpm"), QStringLiteral("flatpakref")};
    // The extension is judged by the name as given, ignoring case. After that the resolved target
    // decides: a directory or a file with execute permission counts as a program, whatever its
    // name.
    const QFileInfo fi(datei);
    if (programme.contains(fi.suffix(), Qt::CaseInsensitive))
        return true;
    const QFileInfo target(fi.canonicalFilePath());
    return target.exists() && (target.isDir() || target.isExecutable());
}

TdzoDokumente::TdzoDokumente(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Dokumente"));
    KeyField = QStringLiteral("DokumentID");
    SetLoadByID(false);
}

// The result is the best candidate and need not exist, so callers test for the file themselves.
// Folder and name are joined without a separator, therefore DateiPfad has to end with one, as
// SetDateiFelder and ImportDatei store it. The query is a local one, which lets DokumenteLoeschen
// call this while looping over its own result.
void TdzoDokumente::GetDokumentPfad(int dokumentId, QString& pfad)
{
    pfad.clear();
    const int id = dokumentId == 0 ? GetID() : dokumentId;
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    OpenBound(q.get(), QStringLiteral("SELECT * FROM Dokumente WHERE DokumentID = :id"), {BindInt(kID, id)});
    if (q->GetRecordCount() != 1)
        return;
    const QString name = q->FieldByName(QStringLiteral("Dateiname")).AsString();
    QString ordner = q->FieldByName(QStringLiteral("DateiPfad")).AsString();
    // A relative folder lies beside the data file (the sample database's documents).
    if (!ordner.isEmpty() && QDir::isRelativePath(ordner) && !HasDrivePrefix(ordner) && !GeoeffneteDatenbankDatei().isEmpty())
        ordner = QFileInfo(GeoeffneteDatenbankDatei()).absoluteDir().filePath(ordner);
    const QString server = q->FieldByName(QStringLiteral("ServerName")).AsString();
    if (q->FieldByName(QStringLiteral("Original")).AsBoolean()) {
        pfad = ordner + name;
        if (!QFileInfo::exists(pfad) && !server.isEmpty() && HasDrivePrefix(ordner)) {
            // The server text takes the place of the drive: "//nas/" with "C:/Akten/" and "a.pdf"
            // gives "//nas/Akten/a.pdf". It is used just when the file is missing at its own place
            // and present there.
            const QString alt = server + ordner.mid(3) + name;
            if (QFileInfo::exists(alt))
                pfad = alt;
        }
    } else {
        // The present documents folder comes before the one noted in the row, so copies are still
        // found after the whole folder has moved. The noted folder is the fallback.
        pfad = ObjUser().GetDokumentePfad() + name;
        if (!QFileInfo::exists(pfad) && QFileInfo::exists(ordner + name))
            pfad = ordner + name;
    }
}

void TdzoDokumente::OpenDokument(int dokumentId)
{
    QString pfad;
    GetDokumentPfad(dokumentId, pfad);
    if (pfad.isEmpty()) {
        MessageBoxInfo(QStringLiteral("Der Datensatz wurde nicht gefunden."));
        return;
    }
    const QString ordner = ObjUser().GetDokumentePfad();
    // Stays at 2, not found, when the file is missing; the other outcomes overwrite it.
    int code = 2;
    if (QFileInfo::exists(pfad)) {
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        OpenBound(q.get(), QStringLiteral("SELECT Original FROM Dokumente WHERE DokumentID = :id"),
                  {BindInt(kID, dokumentId == 0 ? GetID() : dokumentId)});
        // Without a row the document counts as a stored copy, which is the stricter case.
        const bool original = q->GetRecordCount() > 0 && q->GetDataSet()->Field(0).AsBoolean();
        // A stored copy must really lie in the archive; a linked file is one the user chose himself.
        // Neither is ever run as a program.
        if ((!original && !LiegtImOrdner(pfad, ordner)) || IstAusfuehrbar(pfad))
            code = 5;
        else
            code = Opener() ? Opener()(QFileInfo(pfad).canonicalFilePath(), ordner) : 31;
    }
    const QString text = OpenMessage(code);
    if (!text.isEmpty())
        MessageBoxInfo(text);
}

// Marking sets the date in Geloescht and leaves files and links alone. The real deletion clears
// the dependent tables first, then the files and last the rows in Dokumente, since GetDokumentPfad
// needs the row to find its file. The objects of the dependent tables do their part when they
// exist, otherwise plain SQL does.
bool TdzoDokumente::DokumenteLoeschen(const QList<int>& ids, bool nurMarkieren)
{
    if (ids.isEmpty())
        return false;
    const QString liste = JoinIds(ids); // integers only
    try {
        if (nurMarkieren) {
            ExecBound(m_tempSql, QStringLiteral("UPDATE Dokumente SET Geloescht = :jetzt WHERE DokumentID IN (") + liste + QStringLiteral(")"),
                      {BindDate(QStringLiteral("jetzt"), nowDayNumber())});
            return true;
        }
        for (int id : ids) {
            if (auto* kw = GlobalDzoAs<TdzoDokumentKeyword>(GlobalDzo::DokumentKeyword))
                kw->DeleteByDokumentID(id);
            else
                ExecBound(m_tempSql, QStringLiteral("DELETE FROM Dokument_Keyword WHERE DokumentID = :id"), {BindInt(kID, id)});
            if (auto* io = GlobalDzoAs<TdzoDokumentInOrdner>(GlobalDzo::DokumentInOrdner))
                io->DeleteByDokumentID(id);
            else
                ExecBound(m_tempSql, QStringLiteral("DELETE FROM DokumentInOrdner WHERE DokumentID = :id"), {BindInt(kID, id)});
            if (auto* zu = GlobalDzoAs<TDzoDokumentZuordnung>(GlobalDzo::DokumentZuordnung))
                zu->DeleteByDokumentID(id);
            else
                ExecBound(m_tempSql, QStringLiteral("DELETE FROM Dokument_Zuordnung WHERE DokumentID = :id"), {BindInt(kID, id)});
        }
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        // Linked files (Original set) are left out, so just their rows go and the user's file
        // stays on disk.
        OpenBound(q.get(), QStringLiteral("SELECT DokumentID FROM Dokumente WHERE DokumentID IN (") + liste + QStringLiteral(") AND Original = 0"), {});
        const QString ordner = ObjUser().GetDokumentePfad();
        for (int r = 0; r < q->GetRecordCount(); ++r) {
            QString pfad;
            GetDokumentPfad(q->GetDataSet()->FieldAt(r, 0).AsInteger(), pfad);
            // Only the archive's own copies: a path in the row must not reach any other file.
            if (!pfad.isEmpty() && LiegtImOrdner(pfad, ordner))
                QFile::remove(QFileInfo(pfad).canonicalFilePath());
        }
        ExecBound(m_tempSql, QStringLiteral("DELETE FROM Dokumente WHERE DokumentID IN (") + liste + QStringLiteral(")"), {});
        Refresh();
        return true;
    } catch (const EVXError& e) {
        LogException(e.ClassName(), e.Message(), QStringLiteral("dzoDokumente.DokumenteLoeschen"));
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("dzoDokumente.DokumenteLoeschen"));
    }
    return false;
}

// The UNION ranks the preferred folder 1 and the document's folders 2, and the first row wins. For
// a document in folders 3, 7 and 9, a preference of 7 gives 7, while a preference of 5 finds no
// first part and gives 3, the lowest key.
int TdzoDokumente::GetOrdnerID(int dokumentId, int bevorzugt)
{
    OpenBound(m_tempSql,
              QStringLiteral("SELECT DokumentOrdnerID, 1 AS SortOrder FROM DokumentInOrdner WHERE DokumentID = :d AND DokumentOrdnerID = :o "
                             "UNION SELECT DokumentOrdnerID, 2 AS SortOrder FROM DokumentInOrdner WHERE DokumentID = :d2 "
                             "ORDER BY SortOrder, DokumentOrdnerID"),
              {BindInt(QStringLiteral("d"), dokumentId), BindInt(QStringLiteral("o"), bevorzugt), BindInt(QStringLiteral("d2"), dokumentId)});
    const int id = m_tempSql->GetRecordCount() > 0 ? m_tempSql->GetDataSet()->Field(0).AsInteger() : -1000;
    m_tempSql->Close();
    return id;
}

bool TdzoDokumente::ImportDatei(const QString& datei)
{
    const QString ordner = ObjUser().GetDokumentePfad();
    const QString ext = Extension(datei);
    // The file is named after the key, so the row must have its key before the import. Document 42
    // with "scan.pdf" becomes "42.pdf".
    const QString name = QString::number(GetID()) + ext;
    const QString ziel = ordner + name;
    // When source and target are the same file there is nothing to copy; SaveJpgAsDokument comes
    // in this way.
    if (QFileInfo(datei).absoluteFilePath().compare(QFileInfo(ziel).absoluteFilePath(), Qt::CaseInsensitive) != 0) {
        if (!QFileInfo(datei).isFile() || !QDir().mkpath(ordner))
            return false;
        // Copied beside the target and renamed over it: an old copy of the same name stays until the new one is complete.
        const QString tmp = ziel + QStringLiteral(".tmp");
        // QFile::copy refuses to overwrite, so a leftover from an interrupted import would block
        // this one.
        QFile::remove(tmp);
        if (!QFile::copy(datei, tmp))
            return false;
        // std::rename replaces an existing target in one step on POSIX systems, whereas
        // QFile::rename would fail on it.
        if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(ziel).constData()) != 0) {
            QFile::remove(tmp);
            return false;
        }
        // A new extension means a new file name, so "42.pdf" would stay behind once "42.jpg" is in
        // place. This has to run before the setters below, which change the very fields tested
        // here. Comparing the resolved paths keeps the new file from being removed as the old one.
        if (!GetOriginal() && !GetDateiExt().isEmpty() && GetDateiExt().compare(ext, Qt::CaseInsensitive) != 0) {
            QString alt;
            GetDokumentPfad(0, alt);
            if (!alt.isEmpty() && LiegtImOrdner(alt, ordner) && QFileInfo(alt).canonicalFilePath() != QFileInfo(ziel).canonicalFilePath())
                QFile::remove(QFileInfo(alt).canonicalFilePath());
        }
    }
    SetDateiExt(ext);
    SetDateiPfad(ordner);
    SetDateiname(name);
    SetServerName(QString());
    SetOriginal(false);
    // Taken from the source, because the copy carries the time of copying.
    SetDateiDatum(PackedFileDate(QFileInfo(datei).lastModified()));
    return true;
}

// QSaveFile writes to a temporary file and replaces the target at commit, so a failed write leaves
// an earlier file as it was. ImportDatei then finds source and target identical and goes on to the
// fields.
bool TdzoDokumente::SaveJpgAsDokument(const QByteArray& jpeg)
{
    const QString ordner = ObjUser().GetDokumentePfad();
    if (!QDir().mkpath(ordner))
        return false;
    const QString ziel = ordner + QString::number(GetID()) + QStringLiteral(".jpg");
    QSaveFile f(ziel);
    if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() || !f.commit())
        return false;
    return ImportDatei(ziel);
}

// Copies nothing and doesn't check that the file exists; a missing one gets the date 0. The folder
// is stored with its closing separator, since GetDokumentPfad appends the name directly.
bool TdzoDokumente::SetDateiFelder(const QString& datei)
{
    const QFileInfo fi(datei);
    SetDateiExt(Extension(datei));
    SetDateiPfad(WithSep(fi.absolutePath()));
    SetDateiname(fi.fileName());
    QString server;
    GetNetzwerkPfad(datei.isEmpty() ? QChar() : datei[0], server);
    SetServerName(server);
    SetOriginal(true);
    SetDateiDatum(PackedFileDate(fi.lastModified()));
    return true;
}

} // namespace px
