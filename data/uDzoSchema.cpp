#include "data/uDzoSchema.h"

#include "data/uDzoDatabase.h"
#include "data/uDzoDbUpdate.h"
#include "data/uVXTransaction.h"

#include <QFileInfo>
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
    if (QFileInfo::exists(file))
        return false;
    std::unique_ptr<TVXDatabase> db = ConnectFromIni(file, password, QStringLiteral("PX4DZO"));
    if (!db)
        return false;
    try {
        CreateSchemaV1(db.get());
    } catch (const EVXError&) {
        db.reset();
        QFile::remove(file);
        return false;
    }
    return true;
}

} // namespace px
