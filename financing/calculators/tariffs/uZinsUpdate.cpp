/*
 * Fetches a rate update from a server or a local folder, checks it and imports its tables into the
 * user's conditions file. UpdateZinskonditionen runs the dialogue and closes the open conditions
 * database; LadeZinsUpdate then gets raz.ini and the archive it names, and ImportZinsUpdate
 * verifies the checksum, unpacks, imports and compacts. The order matters: no byte of the archive
 * is unpacked before the checksum matches, and the conditions file is opened only after unpacking
 * has succeeded. The lower steps show no messages but hand back a status and a reason, which
 * UpdateZinskonditionen turns into message boxes. Downloads and unpacked tables lie in the updates
 * folder only while the run lasts.
 */
#include "financing/calculators/tariffs/uZinsUpdate.h"
#include "data/financing/uFinanzSchema.h"
#include "financing/calculators/tariffs/frmZinsAktualisieren.h"

#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "data/financing/uDBModule.h"
#include "data/financing/uDaoWartung.h"
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/net/uInternet.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>
#include <zip.h>

namespace px {

using data::financing::TFinanzDb;
using data::financing::TFinanzTransaction;

namespace {

const QString kKeinUpdate = QStringLiteral("Zurzeit ist leider kein Update verfügbar!");
const QString kFehlgeschlagen = QStringLiteral("Update der Zinskonditionen fehlgeschlagen!");
// The table files an archive may hold, in import order; the last two are not read.
const QStringList kTabellenDateien = {QStringLiteral("hypo.raz"), QStringLiteral("bsv.raz"), QStringLiteral("llv.raz"),
                                      QStringLiteral("pex.raz"), QStringLiteral("fgeld.raz"), QStringLiteral("tgeld.raz")};
// Upper size of raz.ini, which holds just a few short lines.
constexpr qint64 kMaxInfo = 64 * 1024;
// Limit for all unpacked tables together; the size of the packed archive says little about how
// large they become.
constexpr qint64 kMaxEntpackt = qint64(512) * 1024 * 1024;

// Makes the file writable first, since Windows refuses to delete a read-only one. A missing file
// is fine, and a failed removal is not reported.
void Entferne(const QString& file)
{
    if (QFileInfo::exists(file)) {
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(file);
    }
}

// Deletes only the known table names; other files in the folder stay.
void RaeumeAuf(const TZinsUpdateOrte& orte)
{
    for (const QString& f : kTabellenDateien)
        Entferne(QDir(orte.ordner).filePath(f));
}

// Reads through the device instead of loading the whole file. An empty result means unreadable,
// which the caller treats as a mismatch.
QString Sha256(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return QString();
    return QString::fromLatin1(h.result().toHex());
}

// Writes the expected table files of the archive into the folder. Anything else in the archive
// (another name, a path, "..") refuses the whole archive before a file is written.
bool Entpacke(const QString& archiv, const TZinsUpdateOrte& orte, QString* grund)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &err);
    if (!za) {
        *grund = QStringLiteral("Das Archiv ist keine gültige ZIP-Datei.");
        return false;
    }
    const QByteArray kennwort = orte.kennwort.toUtf8();
    if (!kennwort.isEmpty())
        zip_set_default_password(za, kennwort.constData());
    const zip_int64_t n = zip_get_num_entries(za, 0);
    QStringList namen;
    // First pass over the names only, so that a refusal leaves nothing written.
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        const QString klein = name.toLower();
        // The whole entry name is compared, so "x/hypo.raz" fails. "HYPO.RAZ" beside "hypo.raz" is
        // refused as well, because both would be written to the same file.
        if (!kTabellenDateien.contains(klein) || namen.contains(klein)) {
            zip_discard(za);
            *grund = QStringLiteral("Das Archiv enthält die unerwartete Datei \"%1\".").arg(name);
            return false;
        }
        // Entry i of the archive keeps position i in this list; the second pass depends on that.
        namen << klein;
    }
    bool ok = true;
    qint64 gesamt = 0;
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        const QString ziel = QDir(orte.ordner).filePath(namen[int(i)]);
        zip_file_t* zf = zip_fopen_index(za, zip_uint64_t(i), 0);
        // Nothing appears under the target name before commit(), so an entry that breaks off
        // leaves no half table for the import to find.
        QSaveFile out(ziel);
        if (!zf || !out.open(QIODevice::WriteOnly)) {
            ok = false;
            *grund = QStringLiteral("Datei %1 konnte nicht entpackt werden: %2").arg(namen[int(i)], QString::fromUtf8(zip_strerror(za)));
            if (zf)
                zip_fclose(zf);
            break;
        }
        QByteArray buf(64 * 1024, Qt::Uninitialized);
        zip_int64_t got = 0;
        // zip_fread gives 0 at the end of the entry and a negative value on an error; the check
        // after the loop tells the two apart.
        while ((got = zip_fread(zf, buf.data(), zip_uint64_t(buf.size()))) > 0) {
            gesamt += got;
            // gesamt runs on across the entries, so several medium tables reach the limit just as
            // one large table does.
            if (gesamt > kMaxEntpackt || out.write(buf.constData(), got) != got) {
                ok = false;
                break;
            }
        }
        if (got < 0 || !ok) {
            ok = false;
            *grund = QStringLiteral("Datei %1 konnte nicht entpackt werden.").arg(namen[int(i)]);
            zip_fclose(zf);
            break;
        }
        zip_fclose(zf);
        if (!out.commit()) {
            ok = false;
            *grund = QStringLiteral("Datei %1 konnte nicht geschrieben werden.").arg(ziel);
        }
    }
    // Closes the archive without writing to it; it was only read.
    zip_discard(za);
    return ok;
}

// A name such as F0-1 would otherwise be read by SQL as F0 minus 1.
QString Quote(const QString& column) { return QLatin1Char('[') + column + QLatin1Char(']'); }

// The target's columns (without the counter) that the file's table has too, quoted; the key column
// must be among them.
QStringList GemeinsameSpalten(TFinanzDb& db, const QString& ziel, const QString& quelle, const QString& schluessel)
{
    // Column 1 of table_info is the name. A table missing from the file yields no rows, so it ends
    // in the exception below.
    QStringList quellSpalten;
    for (const QVariantList& r : db.Rows(QStringLiteral("PRAGMA raz.table_info(%1)").arg(Quote(quelle))))
        quellSpalten << r.value(1).toString().toLower();
    QStringList out;
    bool key = false;
    // Goes by the target's columns: extra ones in the file are ignored, and ones the file lacks
    // are left out of the INSERT, so that older and newer table layouts still fit.
    for (const QString& c : db.Columns(ziel)) {
        if (c.compare(QLatin1String("Index"), Qt::CaseInsensitive) == 0 || !quellSpalten.contains(c.toLower()))
            continue;
        key = key || c.compare(schluessel, Qt::CaseInsensitive) == 0;
        out << Quote(c);
    }
    if (!key)
        throw std::runtime_error(QStringLiteral("Die Tabelle %1 der Updatedatei hat nicht die erwarteten Spalten.").arg(quelle).toStdString());
    return out;
}

// One table file into the conditions file, in one transaction; on failure the old rows stay.
void ImportiereTabelle(TFinanzDb& db, const QString& datei, const QString& art)
{
    db.Exec(QStringLiteral("ATTACH DATABASE ? AS raz KEY ?"), {datei, QString()});
    // Declared before the transaction and so destroyed after it: SQLite does not detach a database
    // that a running transaction still uses. Exceptions are swallowed because a destructor must
    // not let one out while another is under way.
    struct Detach {
        TFinanzDb& db;
        ~Detach()
        {
            try {
                db.Exec(QStringLiteral("DETACH DATABASE raz"));
            } catch (const std::exception&) {
            }
        }
    } detach{db};
    TFinanzTransaction t(db);
    auto ersetze = [&](const QString& ziel, const QString& quelle, const QString& schluessel) {
        // Determined before anything is deleted, so a file with the wrong columns is refused while
        // the old rows are still untouched.
        const QString cols = GemeinsameSpalten(db, ziel, quelle, schluessel).join(QStringLiteral(", "));
        db.Exec(QStringLiteral("DELETE FROM %1").arg(Quote(ziel)));
        // Resets the AUTOINCREMENT counter, so that the new rows are numbered from 1 again.
        db.Exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {ziel});
        db.Exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM raz.%3").arg(Quote(ziel), cols, Quote(quelle)));
    };
    if (art == QLatin1String("hypo.raz")) {
        // hypo.raz has to be imported before llv.raz: this step empties HypoTarife and would
        // delete the KfW rows that the other one adds.
        ersetze(QStringLiteral("HypoTarife"), QStringLiteral("Tisch0"), QStringLiteral("F0-1"));
    } else if (art == QLatin1String("bsv.raz")) {
        ersetze(QStringLiteral("Bauspartarife"), QStringLiteral("Bausparen"), QStringLiteral("ID"));
    } else if (art == QLatin1String("llv.raz")) {
        ersetze(QStringLiteral("LVTarife"), QStringLiteral("Tisch0"), QStringLiteral("F0-1"));
        // The KfW programmes are offered beside the mortgages: they move behind the lenders.
        QStringList cols;
        // The list is used for both tables, so HypoTarife needs every column name of LVTarife
        // except the counter.
        for (const QString& c : db.Columns(QStringLiteral("LVTarife")))
            if (c.compare(QLatin1String("Index"), Qt::CaseInsensitive) != 0)
                cols << Quote(c);
        const QString list = cols.join(QStringLiteral(", "));
        db.Exec(QStringLiteral("INSERT INTO HypoTarife (%1) SELECT %1 FROM LVTarife WHERE [F0-2] = ? ORDER BY [Index]").arg(list),
                {QStringLiteral("KfW")});
        // Completes the move: the copied rows must not also appear among the insurers.
        db.Exec(QStringLiteral("DELETE FROM LVTarife WHERE [F0-2] = ?"), {QStringLiteral("KfW")});
    } else if (art == QLatin1String("pex.raz")) {
        // Only dates not yet present are added; known dates keep their rates.
        const QString cols = GemeinsameSpalten(db, QStringLiteral("PEX"), QStringLiteral("PEX"), QStringLiteral("Datum")).join(QStringLiteral(", "));
        // GROUP BY leaves one row for a date that occurs twice in the file, and NOT EXISTS makes a
        // second import of the same file add nothing.
        db.Exec(QStringLiteral("INSERT INTO PEX (%1) SELECT %1 FROM raz.PEX AS n WHERE n.Datum IS NOT NULL "
                               "AND NOT EXISTS (SELECT 1 FROM PEX AS p WHERE p.Datum = n.Datum) GROUP BY n.Datum")
                    .arg(cols));
    }
    // Reached only when every statement above has succeeded; an exception skips it.
    t.Commit();
}

// The folder of a "file:" update address (a relative one lies in the installed data folder), or
// empty for a server address.
QString LokaleQuelle(const QString& adresse)
{
    const QString a = adresse.trimmed();
    if (!a.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QString();
    const QUrl url(a);
    const QString pfad = url.isLocalFile() ? url.toLocalFile() : url.path();
    if (pfad.isEmpty())
        return QString();
    // With "file:zinsupdate" the path is "zinsupdate" and is looked up below the installed data
    // folder; an absolute path is used as it is, apart from cleaning.
    return QDir::isAbsolutePath(pfad) ? QDir::cleanPath(pfad) : QDir::cleanPath(platform::joinPath(platform::installDataDir(), pfad));
}

// Fetches "daten/RAZ/<name>" of the update address into ziel: from a server over https, or from
// the local folder a "file:" address names (the installed update source), with the same size cap.
bool HoleDatei(const QString& adresse, const QString& name, const QString& ziel, qint64 maxBytes, QString* grund)
{
    using shell::TInternet;
    const QString ordner = LokaleQuelle(adresse);
    if (ordner.isEmpty()) {
        QString server = TInternet::WithScheme(adresse);
        // Without this an address ending in "/" would give a double slash before "daten".
        while (server.endsWith(QLatin1Char('/')))
            server.chop(1);
        if (TInternet::DownloadFile(server + QStringLiteral("/daten/RAZ/") + name, ziel, maxBytes) == shell::dlOk)
            return true;
        *grund = TInternet::LastError();
        return false;
    }
    // name becomes part of a path here and of a URL above; LadeZinsUpdate checks an archive name
    // from raz.ini before passing it on.
    QFile quelle(QDir(ordner).filePath(QStringLiteral("daten/RAZ/") + name));
    if (!quelle.open(QIODevice::ReadOnly)) {
        *grund = quelle.errorString();
        return false;
    }
    // Checked before readAll(), which takes the whole file into memory.
    if (quelle.size() > maxBytes) {
        *grund = QStringLiteral("Die Datei %1 ist zu groß.").arg(name);
        return false;
    }
    QSaveFile out(ziel);
    if (!out.open(QIODevice::WriteOnly) || out.write(quelle.readAll()) != quelle.size() || !out.commit()) {
        *grund = out.errorString();
        return false;
    }
    return true;
}

// Gives the program day number, or 0 for a text that is no date; UpdateZinskonditionen stores only
// values above 0.
double DatumAusText(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
    return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0;
}

} // namespace

// One line for each of the three groups, in the form "Vom 15.12.2026: 4 insgesamt geänderte Daten
// von 4 Anbietern ...". The counts are passed on as the texts found in raz.ini and are not
// calculated with.
QString TZinsUpdateInfo::Bericht() const
{
    auto teil = [](const QString& datum, const QString& info, const QString& anbieter, const char* was) {
        return QStringLiteral("Vom ") + datum + QStringLiteral(": ") + info + QStringLiteral(" insgesamt geänderte Daten von ") + anbieter +
               QString::fromUtf8(was);
    };
    return QStringLiteral("Informationen zur Aktualisierung Ihrer Zinskonditionen:\r\n\r\n") +
           teil(hypoDatum, hypoInfo, hypoAnbieter, " Anbietern von Hypothekendarlehen") + QStringLiteral("\r\n") +
           teil(lvDatum, lvInfo, lvAnbieter, " Anbietern von Kapitallebensversicherungen") + QStringLiteral("\r\n") +
           teil(bsvDatum, bsvInfo, bsvAnbieter, " Bausparkassen");
}

TZinsUpdateInfo LeseZinsUpdateInfo(const QString& iniFile)
{
    const platform::IniFile ini(iniFile);
    const QString s = QStringLiteral("Zinskonditionen");
    auto lies = [&](const char* key, const QString& def) { return ini.readString(s, QString::fromLatin1(key), def); };
    TZinsUpdateInfo i;
    // An empty name is how raz.ini says that there is no update; LadeZinsUpdate stops there.
    i.update = lies("Update", QString()).trimmed();
    i.updateDatum = lies("UpdateDatum", QString());
    i.sha256 = lies("UpdateSHA256", QString()).trimmed().toLower();
    const QString null = QStringLiteral("0");
    i.hypoAnbieter = lies("HypoAnbieter", null);
    i.hypoInfo = lies("HypoInfo", null);
    // updateDatum must already be read, as it stands in for each group date that is missing.
    i.hypoDatum = lies("HypoDatum", i.updateDatum);
    i.lvAnbieter = lies("LVAnbieter", null);
    i.lvInfo = lies("LVInfo", null);
    i.lvDatum = lies("LVDatum", i.updateDatum);
    i.bsvAnbieter = lies("BSVAnbieter", null);
    i.bsvInfo = lies("BSVInfo", null);
    i.bsvDatum = lies("BSVDatum", i.updateDatum);
    return i;
}

// Allows no slash, backslash or colon, so the name cannot lead out of the folder: "raz.zip"
// passes, "../raz.zip" does not. "." and ".." consist of allowed characters and need their own
// test.
bool GueltigerUpdateName(const QString& name)
{
    static const QRegularExpression erlaubt(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return erlaubt.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
}

// Gives the path of a conditions file the user may write to, creating it from the installed one if
// needed. Empty when there is no file to start from or the copy fails.
QString ZinskonditionenBenutzerDatei()
{
    const QString user = platform::joinPath(platform::dataDir(), QStringLiteral("Zinskonditionen.pxv"));
    const QString found = data::financing::EnsureZinskonditionen();
    if (found.isEmpty())
        return QString();
    if (found == user)
        return user;
    // The user's copy starts as a copy of the installed file.
    const QString installed = found;
    QDir().mkpath(QFileInfo(user).absolutePath());
    // The copy is made beside the final file under a temporary name, so a broken copy never stands
    // under the real one.
    QTemporaryFile work(user + QStringLiteral(".XXXXXX"));
    if (!work.open())
        return QString();
    QFile in(installed);
    if (!in.open(QIODevice::ReadOnly) || work.write(in.readAll()) != in.size() || !work.flush())
        return QString();
    // Closed before the exchange, so that no open handle holds the file.
    work.close();
    if (!data::financing::ErsetzeDurch(work.fileName(), user))
        return QString();
    // Until here every early return deletes the temporary file; after the exchange it is the
    // user's file and must stay.
    work.setAutoRemove(false);
    // The import writes to this copy, so the owner needs write permission.
    QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner);
    return user;
}

// More than a lookup: it may create the user's conditions file. If that fails, zielDatei stays
// empty and ImportZinsUpdate reports it.
TZinsUpdateOrte ZinsUpdateOrte()
{
    TZinsUpdateOrte o;
    o.server = guiText(QStringLiteral("UrlZinskonditionen"));
    o.kennwort = ObjGUI().GetValue(QStringLiteral("ZinsUpdateKennwort"), QString());
    o.ordner = platform::joinPath(platform::dataDir(), QStringLiteral("updates"));
    o.zielDatei = ZinskonditionenBenutzerDatei();
    return o;
}

// Imports an archive that already lies on disk. grund may be null, in which case the reason is
// dropped. Once the archive has been found it is used up: it is deleted on success and on failure
// alike.
bool ImportZinsUpdate(const QString& archiv, const QString& sha256, const TZinsUpdateOrte& orte, QString* grund)
{
    QString dummy;
    QString& why = grund ? *grund : dummy;
    if (!QFileInfo(archiv).isFile()) {
        why = QStringLiteral("Es liegt kein Archiv vor.");
        return false;
    }
    // Runs on every return below and removes the unpacked tables and the archive. The early return
    // above needs no cleaning, as nothing exists yet.
    struct Aufraeumen {
        const QString& archiv;
        const TZinsUpdateOrte& orte;
        ~Aufraeumen()
        {
            RaeumeAuf(orte);
            Entferne(archiv);
        }
    } aufraeumen{archiv, orte};
    // The import loop takes every known table file it finds in the folder, so leftovers of an
    // interrupted run must go before unpacking.
    RaeumeAuf(orte);
    const QString ist = Sha256(archiv);
    // A missing checksum counts as a wrong one: without UpdateSHA256 in raz.ini nothing is
    // imported.
    if (sha256.isEmpty() || ist.isEmpty() || ist.compare(sha256, Qt::CaseInsensitive) != 0) {
        why = QStringLiteral("Die Prüfsumme des Archivs stimmt nicht.");
        return false;
    }
    if (!Entpacke(archiv, orte, &why))
        return false;
    if (orte.zielDatei.isEmpty()) {
        why = QStringLiteral("Die Datei der Zinskonditionen fehlt.");
        return false;
    }
    {
        TFinanzDb db;
        try {
            db.Open(orte.zielDatei, QString());
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
            return false;
        }
        // Only the first four names have an import; fgeld.raz and tgeld.raz may be in the archive
        // but are passed over. A table the archive lacks keeps its present rows.
        for (const QString& art : kTabellenDateien.mid(0, 4)) {
            const QString datei = QDir(orte.ordner).filePath(art);
            if (!QFileInfo(datei).isFile())
                continue;
            try {
                // Each table has its own transaction. If the third one fails, the first two stay
                // imported although the result is false.
                ImportiereTabelle(db, datei, art);
            } catch (const std::exception& e) {
                why = QStringLiteral("%1 konnte nicht übernommen werden: %2").arg(art, QString::fromUtf8(e.what()));
                return false;
            }
        }
        // The connection must be closed before compacting, which works on the file itself by its
        // path.
        db.Close();
    }
    if (!data::financing::CompactDatenbank(orte.zielDatei, QString())) {
        why = QStringLiteral("Die Datei der Zinskonditionen konnte nicht verdichtet werden.");
        return false;
    }
    return true;
}

// Runs the whole update without any user interface. Returns that set no status leave it at its
// default and put the reason into grund.
TZinsUpdateErgebnis LadeZinsUpdate(const TZinsUpdateOrte& orte)
{
    using shell::TInternet;
    TZinsUpdateErgebnis e;
    if (!QDir().mkpath(orte.ordner)) {
        e.grund = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(orte.ordner);
        return e;
    }
    const QString ini = QDir(orte.ordner).filePath(QStringLiteral("raz.ini"));
    const QString zip = QDir(orte.ordner).filePath(QStringLiteral("raz.zip"));
    // Removes an old info file first, so that a failed download cannot leave an earlier one to be
    // read.
    Entferne(ini);
    // A "file:" address needs no connection, so neither Connect nor DisConnect is called for it.
    const bool lokal = !LokaleQuelle(orte.server).isEmpty();
    if (!lokal && !TInternet::Connect()) {
        e.status = TZinsUpdateStatus::KeineVerbindung;
        return e;
    }
    // Ends the connection on every return from here on, including the early ones.
    struct Trennen {
        bool aktiv;
        ~Trennen()
        {
            if (aktiv)
                TInternet::DisConnect();
        }
    } trennen{!lokal};
    if (!HoleDatei(orte.server, QStringLiteral("raz.ini"), ini, kMaxInfo, &e.grund)) {
        e.status = TZinsUpdateStatus::KeinUpdate;
        return e;
    }
    const TZinsUpdateInfo info = LeseZinsUpdateInfo(ini);
    // All values are in info by now, so the file is no longer needed.
    Entferne(ini);
    e.datum = DatumAusText(info.updateDatum);
    if (info.update.isEmpty()) {
        e.status = TZinsUpdateStatus::KeinUpdate;
        return e;
    }
    // The name comes from the downloaded file and is about to become part of a URL or path.
    if (!GueltigerUpdateName(info.update)) {
        e.grund = QStringLiteral("Der Server nennt einen ungültigen Archivnamen.");
        return e;
    }
    Entferne(zip);
    if (!HoleDatei(orte.server, info.update, zip, TInternet::kMaxDownload, &e.grund)) {
        // A download that broke off may have left part of the archive behind.
        Entferne(zip);
        e.status = TZinsUpdateStatus::KeinUpdate;
        return e;
    }
    // Needs no removal of zip afterwards, since the import deletes the archive itself.
    if (!ImportZinsUpdate(zip, info.sha256, orte, &e.grund))
        return e;
    e.status = TZinsUpdateStatus::Ok;
    e.bericht = info.Bericht();
    return e;
}

// True only when the update was imported. A refusal in the dialogue gives false without a message;
// every other failure shows one.
bool UpdateZinskonditionen(QWidget* parent)
{
    if (ExecZinsAktualisieren(parent) != mrYes)
        return false;
    data::financing::TDBMod& mod = data::financing::DBMod();
    // Remembered so that the database is reopened only if it was open before.
    const bool warOffen = mod.Zins().IsOpen();
    // The import writes to the same file and compacts it, so the program's own connection has to
    // be closed first.
    mod.Zins().Close();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TZinsUpdateErgebnis e = LadeZinsUpdate(ZinsUpdateOrte());
    QApplication::restoreOverrideCursor();
    // Reopened before the result is looked at, so the program has its conditions again after a
    // failed update too.
    if (warOffen)
        mod.OpenZinskonditionen();
    switch (e.status) {
    case TZinsUpdateStatus::KeineVerbindung:
        MsgBox(shell::kKeineVerbindung, mtError, mbOk);
        return false;
    case TZinsUpdateStatus::KeinUpdate:
        MsgBox(kKeinUpdate, mtWarning, mbOk);
        return false;
    case TZinsUpdateStatus::Fehlgeschlagen:
        MsgBox(e.grund.isEmpty() ? kFehlgeschlagen : kFehlgeschlagen + QStringLiteral("\r\n\r\n") + e.grund, mtError, mbOk);
        return false;
    case TZinsUpdateStatus::Ok:
        break;
    }
    // The date goes into the main database, not into the conditions file. The rates are already
    // imported, so a failure here only warns and the result stays true.
    if (e.datum > 0 && mod.Db().IsOpen()) {
        try {
            mod.Db().Exec(QStringLiteral("UPDATE DBVersion SET LastZinsUpdate = ?"), {e.datum});
        } catch (const std::exception& ex) {
            MsgBox(QStringLiteral("Das Datum der Aktualisierung konnte nicht gespeichert werden: ") + QString::fromUtf8(ex.what()), mtWarning, mbOk);
        }
    }
    MsgBox(e.bericht, mtInformation, mbOk);
    return true;
}

// Has to run before the menu command can work. The active window is asked for when the command is
// called, not when it is registered.
void InstallZinsUpdate()
{
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mZinskonditionen"),
                                                          [] { UpdateZinskonditionen(QApplication::activeWindow()); });
}

bool ZinsUpdateInstalliert() { return shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mZinskonditionen")); }

} // namespace px
