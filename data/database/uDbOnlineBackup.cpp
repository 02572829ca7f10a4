#include "data/database/uDbOnlineBackup.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/sql/uVXSqlEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sqlcipher/sqlite3.h>
#include <typeinfo>

namespace px {

bool TVXDatabaseEngine::BackupTo(const QString& target, QString* reason, const std::function<bool(int percent)>& progress)
{
    auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!GetConnected())
        return fail(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // Only the SQLite engine has an online backup; a Firebird handle must never be taken for one.
    const std::unique_ptr<TVXEngineDatabase> probe = CreateJetEngine();
    const TVXEngineDatabase& open = *m_engine;
    if (typeid(*probe) != typeid(open))
        return fail(QStringLiteral("Diese Datenbankart kann nicht online gesichert werden."));
    auto* source = static_cast<sqlite3*>(m_engine->Native());
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden").arg(folder));
    QTemporaryFile temp(folder + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return fail(temp.errorString());
    temp.close();
    QFile::resize(temp.fileName(), 0);
    {
        // The copy gets the source's key, so it opens with the same password.
        std::unique_ptr<TVXEngineDatabase> copy = CreateJetEngine();
        try {
            copy->Open(temp.fileName(), QString(), EngineTarget().password);
        } catch (const EngineFailure& e) {
            return fail(e.text);
        }
        auto* dest = static_cast<sqlite3*>(copy->Native());
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", source, "main");
        if (!b)
            return fail(QString::fromUtf8(sqlite3_errmsg(dest)));
        int rc = SQLITE_OK;
        bool cancelled = false;
        do {
            rc = sqlite3_backup_step(b, 256);
            if (progress && rc != SQLITE_DONE) {
                const int total = sqlite3_backup_pagecount(b);
                const int done = total - sqlite3_backup_remaining(b);
                cancelled = !progress(total > 0 ? int(qint64(done) * 100 / total) : 0);
            }
        } while (!cancelled && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED));
        sqlite3_backup_finish(b);
        if (cancelled)
            return fail(QStringLiteral("Die Datensicherung wurde abgebrochen."));
        if (rc != SQLITE_DONE)
            return fail(QString::fromUtf8(sqlite3_errstr(rc)));
        copy->Close();
    }
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden.").arg(target));
    if (!temp.rename(target))
        return fail(temp.errorString());
    temp.setAutoRemove(false);
    return true;
}

bool OnlineBackup(TVXDatabase* db, const QString& target, QString* reason, const std::function<bool(int percent)>& progress)
{
    auto* engine = dynamic_cast<TVXDatabaseEngine*>(db);
    if (!engine) {
        if (reason)
            *reason = QStringLiteral("Die Datenbank ist nicht geöffnet.");
        return false;
    }
    return engine->BackupTo(target, reason, progress);
}

bool CheckpointDatenbank(TVXDatabase* db, QString* reason)
{
    auto* engine = dynamic_cast<TVXDatabaseEngine*>(db);
    if (!engine || !engine->GetConnected()) {
        if (reason)
            *reason = QStringLiteral("Die Datenbank ist nicht geöffnet.");
        return false;
    }
    return engine->Checkpoint(reason);
}

bool CheckpointDatendatei(const QString& file, const QString& password, QString* reason)
{
    const QString wal = file + QStringLiteral("-wal"), shm = file + QStringLiteral("-shm");
    if (!QFileInfo::exists(wal) && !QFileInfo::exists(shm))
        return true;
    {
        // The last connection to close takes the journal away.
        std::unique_ptr<TVXEngineDatabase> e = CreateJetEngine();
        try {
            e->Open(file, QString(), password.isEmpty() ? DefaultDatenbankPasswort() : password);
        } catch (const EngineFailure& f) {
            if (reason)
                *reason = f.text;
            return false;
        }
        if (!e->Checkpoint(reason))
            return false;
        e->Close();
    }
    if (QFileInfo::exists(wal)) {
        if (reason)
            *reason = QStringLiteral("Die Datei \"%1\" wird noch von einem anderen Programm benutzt.").arg(file);
        return false;
    }
    return true;
}

} // namespace px
