#include "data/database/uDzoSchema.h"

#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoDbUpdate.h"
#include "data/sql/uVXTransaction.h"
#include "base/MsgBox.h"
#include "platform/TempFiles.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <memory>

namespace px {

void CreateSchemaV1(TVXDatabase* db)
{
    TVXTransaction tx(db);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    for (const QString& s : SchemaV1Statements()) {
        q->Close();
        q->Reset();
        q->SetSqlText(s);
        q->AdaptSql();
        q->ExecSql();
    }
    q->Reset();
    q->SetSqlText(QStringLiteral("INSERT INTO Version (VersionID, DBVersion) VALUES (1, \"1\");"));
    q->ExecSql();
    q.reset();
    if (const TDbUpdateFunc& rows = DbUpdateChain().NewFileRows()) {
        auto upd = TBaseDzo::Create<TDzoDbUpdate>(db);
        rows(*upd);
    }
    tx.Commit();
}

bool CreateDatenbank(const QString& file, const QString& password)
{
    auto fail = [](const QString& text) {
        MsgBox(text, mtError, mbOk);
        return false;
    };
    const QFileInfo target(file);
    if (target.exists())
        return fail(QStringLiteral("Die Datei \"%1\" existiert bereits.").arg(file));
    // The file is built under a name of its own in the same folder and takes its name only when
    // complete: a creation broken off (a kill, a full disk) leaves no half-made data file behind.
    platform::removeStaleTemps(file);
    QTemporaryFile work(platform::ownedTempTemplate(file));
    if (!work.open())
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(file, work.errorString()));
    work.close();
    QString reason;
    {
        std::unique_ptr<TVXDatabase> db = ConnectFromIni(work.fileName(), password, QStringLiteral("PX4DZO"), &reason);
        if (!db)
            return fail(reason);
        try {
            CreateSchemaV1(db.get());
        } catch (const EVXError& e) {
            return fail(QStringLiteral("Die Datenbank \"%1\" kann nicht angelegt werden:\n%2").arg(file, e.Message()));
        }
    }
    // Renaming never replaces a file that appeared meanwhile.
    if (!QFile::rename(work.fileName(), file))
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(file));
    work.setAutoRemove(false);
    return true;
}

} // namespace px
