/*
 * Maintains whole SQLite database files from outside the running module: one statement, a table
 * rename, a table copy between files, alignment of the structure to a template file, and
 * compaction. The functions share no state; apart from the lock check, they open their own
 * connection for the call and turn a thrown exception into false. Copying and aligning open the
 * target as main and attach the other file as tpl, the schema name the helpers rely on. Compaction
 * runs the lock check first, then builds and verifies a second file before that file takes the old
 * one's place.
 */
#include "data/financing/uDaoWartung.h"

#include "data/financing/uFinanzDb.h"
#include "base/MsgBox.h"
#include "platform/TempFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <map>

namespace px::data::financing {

namespace {

// Quotes a name as an SQL identifier, since names cannot be bound as parameters. Inner quotes are
// doubled: a"b becomes "a""b".
QString Ident(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

struct ColInfo {
    QString name;
    QString type;
};

// Reads columns in table order; fields 1 and 2 of a table_info row are name and declared type. A
// table that does not exist gives an empty list.
std::vector<ColInfo> TableInfo(TFinanzDb& db, const QString& schema, const QString& table)
{
    std::vector<ColInfo> out;
    for (const QVariantList& r : db.Rows(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, Ident(table))))
        out.push_back({r.value(1).toString(), r.value(2).toString()});
    return out;
}

// Ignores case, as SQLite does for column names. The pointer points into cols, so it holds only
// while that vector lives unchanged; null means no such column.
const ColInfo* FindCol(const std::vector<ColInfo>& cols, const QString& name)
{
    for (const ColInfo& c : cols)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Serves as a fingerprint of the contents: compaction compares the map of the old file with that
// of the new one, so a missing table shows as well as missing rows.
std::map<QString, qint64> RowCounts(TFinanzDb& db)
{
    std::map<QString, qint64> counts;
    for (const QVariantList& r : db.Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"))) {
        const QString t = r.value(0).toString();
        counts[t] = db.Value(QStringLiteral("SELECT count(*) FROM %1").arg(Ident(t))).toLongLong();
    }
    return counts;
}

// Creates the template's table in main under its own or another name.
void CreateLikeTemplate(TFinanzDb& db, const QString& table, const QString& asName)
{
    QString sql = db.Value(QStringLiteral("SELECT sql FROM tpl.sqlite_master WHERE type='table' AND name=?"), {table}).toString();
    if (asName == table) {
        db.Exec(sql);
        return;
    }
    // The statement names the table first; only that first name is replaced.
    const int open = sql.indexOf(QLatin1Char('('));
    // Everything from the first bracket on is kept: CREATE TABLE A (x INTEGER) copied as B becomes
    // CREATE TABLE "B" (x INTEGER).
    sql = QStringLiteral("CREATE TABLE %1 ").arg(Ident(asName)) + sql.mid(open);
    db.Exec(sql);
}

} // namespace

// Only reads the lock file beside the database and never takes the lock. No readable lock file, or
// one held by this very process, counts as free; reason is written only when the result is true.
bool DatenbankAnderweitigOffen(const QString& file, QString* reason)
{
    const QString lockName = file + QStringLiteral(".lock");
    QLockFile lock(lockName);
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return false;
    if (pid == QCoreApplication::applicationPid() || pid <= 0)
        return false;
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it exists
    // but belongs to another user, so it still counts as alive; a lock left by a dead process does
    // not.
    const bool alive = ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
    if (alive && reason)
        *reason = QStringLiteral("Die Datenbank wird von einem anderen Programm benutzt (Sperrdatei \"%1\").").arg(lockName);
    return alive;
}

bool ExecuteSqlInDatenbank(const QString& file, const QString& password, const QString& sql)
{
    try {
        TFinanzDb db;
        db.Open(file, password);
        db.Exec(sql);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// An unknown table gives false before anything is changed. SQLite keeps the table's rows and
// indexes with it under the new name.
bool RenameTabelle(const QString& file, const QString& password, const QString& table, const QString& newName)
{
    try {
        TFinanzDb db;
        db.Open(file, password);
        if (!db.HasTable(table))
            return false;
        db.Exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Ident(table), Ident(newName)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Replaces targetName in the target file with the source's table, its indexes and, if withRows is
// set, its rows. An existing target table is dropped, with its rows, even when withRows is false.
bool CopyTabelleAusDatenbank(const QString& sourceFile, const QString& sourcePassword, const QString& targetFile,
                             const QString& targetPassword, const QString& table, const QString& targetName, bool withRows)
{
    try {
        TFinanzDb db;
        db.Open(targetFile, targetPassword);
        db.Exec(QStringLiteral("ATTACH DATABASE ? AS tpl KEY ?"), {sourceFile, EffectivePassword(sourcePassword)});
        // This comparison is case-sensitive, so the table must be spelled as in the source's
        // schema.
        const QVariant kind = db.Value(QStringLiteral("SELECT type FROM tpl.sqlite_master WHERE name = ?"), {table});
        if (!kind.isValid())
            throw std::runtime_error("table missing in the source");
        // A view or other non-table entry counts as done: nothing is copied and the target stays
        // as it was.
        if (kind.toString() != QLatin1String("table"))
            return true;
        // Drop, create, fill and index belong together; Commit is reached only when all of them
        // went through.
        TFinanzTransaction t(db);
        db.Exec(QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(Ident(targetName)));
        CreateLikeTemplate(db, table, targetName);
        // SELECT * matches columns by position, which fits because the new table was just made
        // from the source's own statement.
        if (withRows)
            db.Exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM tpl.%2").arg(Ident(targetName), Ident(table)));
        // Indexes without SQL text are those SQLite makes itself for PRIMARY KEY and UNIQUE; they
        // already came with the CREATE TABLE.
        for (const QVariantList& ix : db.Rows(QStringLiteral("SELECT name, sql FROM tpl.sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL"),
                                              {table})) {
            QString sql = ix.value(1).toString();
            QString indexName = ix.value(0).toString();
            if (targetName != table) {
                // The copy's index is named after the copy, so the source table's index stays.
                indexName = targetName + QLatin1Char('_') + indexName;
                const bool unique = sql.startsWith(QStringLiteral("CREATE UNIQUE"), Qt::CaseInsensitive);
                const int on = sql.indexOf(QStringLiteral(" ON "), 0, Qt::CaseInsensitive);
                // Rebuilt from the bracket after ON, so the column list and a WHERE part survive.
                // For table T copied as T2, CREATE UNIQUE INDEX I ON T (a) becomes CREATE UNIQUE
                // INDEX "T2_I" ON "T2" (a).
                sql = QStringLiteral("CREATE %1INDEX %2 ON %3 ")
                          .arg(unique ? QStringLiteral("UNIQUE ") : QString(), Ident(indexName), Ident(targetName))
                    + sql.mid(sql.indexOf(QLatin1Char('('), on));
            }
            // Index names are unique per database, not per table, so one of this name on another
            // table would block the CREATE.
            db.Exec(QStringLiteral("DROP INDEX IF EXISTS main.%1").arg(Ident(indexName)));
            db.Exec(sql);
        }
        t.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Brings the target's tables, columns, indexes and views up to the template while keeping the
// target's rows and its extra tables and columns. Template rows are copied only into tables the
// target lacked. The changes run in one transaction; on failure reason receives the exception
// text.
bool DatenbankStrukturAbgleichen(const QString& templateFile, const QString& templatePassword, const QString& targetFile,
                                 const QString& targetPassword, QString* reason)
{
    try {
        // SQLite can attach a missing path as a new, empty database; the alignment would then find
        // nothing to do and report success.
        if (!QFileInfo::exists(templateFile))
            throw std::runtime_error("Vorlage fehlt");
        TFinanzDb db;
        db.Open(targetFile, targetPassword);
        db.Exec(QStringLiteral("ATTACH DATABASE ? AS tpl KEY ?"), {templateFile, EffectivePassword(templatePassword)});
        {
            TFinanzTransaction t(db);
            // The definitions are held in memory because they are needed again after the tables
            // are done. Views known only to the target are not touched.
            const auto views = db.Rows(QStringLiteral("SELECT name, sql FROM tpl.sqlite_master WHERE type='view'"));
            // Views may name columns that are rebuilt below; they are made anew at the end.
            for (const QVariantList& v : views)
                db.Exec(QStringLiteral("DROP VIEW IF EXISTS main.%1").arg(Ident(v.value(0).toString())));
            const auto tables = db.Rows(QStringLiteral("SELECT name FROM tpl.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
            for (const QVariantList& tr : tables) {
                const QString table = tr.value(0).toString();
                const std::vector<ColInfo> want = TableInfo(db, QStringLiteral("tpl"), table);
                if (!db.HasTable(table)) {
                    CreateLikeTemplate(db, table, table);
                    db.Exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM tpl.%1").arg(Ident(table)));
                    continue;
                }
                const std::vector<ColInfo> have = TableInfo(db, QStringLiteral("main"), table);
                // Only a differing type of a shared column forces a rebuild, because SQLite cannot
                // change a column's type in place. Merely missing columns are added instead.
                bool rebuild = false;
                for (const ColInfo& c : want) {
                    const ColInfo* h = FindCol(have, c.name);
                    if (h && h->type.compare(c.type, Qt::CaseInsensitive) != 0)
                        rebuild = true;
                }
                if (!rebuild) {
                    for (const ColInfo& c : want)
                        if (!FindCol(have, c.name))
                            db.Exec(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3").arg(Ident(table), Ident(c.name), c.type));
                    continue;
                }
                // Rebuild: the template's columns in its order with the old values, then the target's own.
                const QString old = QStringLiteral("_TEMP_") + table;
                db.Exec(QStringLiteral("ALTER TABLE main.%1 RENAME TO %2").arg(Ident(table), Ident(old)));
                CreateLikeTemplate(db, table, table);
                QStringList common;
                // After this loop the new table has every old column, so common can list them all.
                // With old (X TEXT, A TEXT) and template (A INTEGER, B TEXT) the result is A, B,
                // X, and the insert names X and A.
                for (const ColInfo& h : have) {
                    if (!FindCol(want, h.name))
                        db.Exec(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3").arg(Ident(table), Ident(h.name), h.type));
                    common << Ident(h.name);
                }
                // Columns are matched by name because their order may differ. The new column type
                // applies on insert, so text '12' becomes the number 12 in an INTEGER column;
                // columns new from the template take their default.
                db.Exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3").arg(Ident(table), common.join(QLatin1Char(',')), Ident(old)));
                // Dropping the old table also removes the indexes that followed it through the
                // rename; the template's are created below.
                db.Exec(QStringLiteral("DROP TABLE main.%1").arg(Ident(old)));
            }
            // Runs after all tables are finished, since an index may name a column that was only
            // just added.
            for (const QVariantList& ix : db.Rows(QStringLiteral("SELECT name, sql FROM tpl.sqlite_master WHERE type='index' AND sql IS NOT NULL"))) {
                db.Exec(QStringLiteral("DROP INDEX IF EXISTS main.%1").arg(Ident(ix.value(0).toString())));
                db.Exec(ix.value(1).toString());
            }
            for (const QVariantList& v : views)
                db.Exec(v.value(1).toString());
            t.Commit();
        }
        // SQLite refuses to detach a database inside a transaction, hence the inner block that
        // ends t first.
        db.Exec(QStringLiteral("DETACH DATABASE tpl"));
        return true;
    } catch (const std::exception& e) {
        if (reason)
            *reason = QString::fromUtf8(e.what());
        return false;
    }
}

// Writes a compact copy, checks it and renames it over the original, which stays unchanged until
// that rename. Refusals and failures are shown to the user here, so callers need only the result.
bool CompactDatenbank(const QString& file, const QString& password)
{
    QString why;
    if (DatenbankAnderweitigOffen(file, &why)) {
        MsgBox(why, mtError, mbOk);
        return false;
    }
    const qint64 size = QFileInfo(file).size();
    const QStorageInfo disk(QFileInfo(file).absolutePath());
    // If the drive cannot be queried, 2147483647 bytes are assumed, so files smaller than that go
    // on.
    const qint64 free = disk.isValid() ? disk.bytesAvailable() : qint64(2147483647);
    // The copy exists beside the original for a while and may be as large, so free space must
    // exceed the file size; equal is refused.
    if (free <= size) {
        const QLocale de(QLocale::German, QLocale::Germany);
        MsgBox(QStringLiteral("Auf dem Laufwerk %1 ist nicht genügend Platz vorhanden um die Datenbank zu komprimieren. \r"
                              "Vorhanden: %2\rBenötigt: %3")
                   .arg(disk.rootPath(), de.toString(free), de.toString(size)),
               mtError, mbOk);
        return false;
    }
    const QString name = QFileInfo(file).fileName();
    platform::removeStaleTemps(file, {name + QStringLiteral(".TMP"), name + QStringLiteral(".TMP-journal")});
    // A name of this run only: a leftover of an earlier one is never taken for the result.
    QTemporaryFile reserved(platform::ownedTempTemplate(file));
    if (!reserved.open()) {
        MsgBox(QStringLiteral("Beim Komprimieren der Datenbank ist ein unbekannter Fehler aufgetreten."), mtError, mbOk);
        return false;
    }
    // Closing keeps the empty file and its name reserved; SQLite accepts an empty file as a new
    // database.
    reserved.close();
    const QString tmp = reserved.fileName();
    const QString key = EffectivePassword(password);
    try {
        std::map<QString, qint64> before;
        {
            TFinanzDb db;
            db.Open(file, password);
            before = RowCounts(db);
            // sqlcipher_export does not carry user_version over, so it is read here and set on the
            // copy by hand.
            const int userVersion = db.Value(QStringLiteral("PRAGMA user_version")).toInt();
            db.Exec(QStringLiteral("ATTACH DATABASE ? AS px_compact KEY ?"), {tmp, key});
            db.Exec(QStringLiteral("SELECT sqlcipher_export('px_compact')"));
            db.Exec(QStringLiteral("PRAGMA px_compact.user_version = %1").arg(userVersion));
            db.Exec(QStringLiteral("DETACH DATABASE px_compact"));
        }
        {
            // Opening the copy afresh with the same password also proves that its key works. The
            // block closes this connection before the rename.
            TFinanzDb check;
            check.Open(tmp, password);
            if (check.Value(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
                throw std::runtime_error("integrity check failed");
            if (RowCounts(check) != before)
                throw std::runtime_error("row counts differ");
        }
        // A journal beside the file belongs to the old file and must not meet the new one.
        if (QFileInfo::exists(file + QStringLiteral("-wal")))
            throw std::runtime_error("journal still open");
        // std::rename replaces an existing target in one step, whereas QFile::rename refuses to.
        // It works only within one file system, so the temporary file must lie on the database's
        // own.
        if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(file).constData()) != 0)
            throw std::runtime_error("rename failed");
        // The temporary file is now the database itself, so nothing is left under its old name for
        // the destructor to remove.
        reserved.setAutoRemove(false);
        return true;
    } catch (const std::exception&) {
        QFile::remove(tmp);
        MsgBox(QStringLiteral("Beim Komprimieren der Datenbank ist ein unbekannter Fehler aufgetreten."), mtError, mbOk);
        return false;
    }
}

} // namespace px::data::financing
