#include "entities/uDzoSql.h"

#include "base/ExceptionLog.h"

namespace px::entities {

namespace {

template <typename Values>
void Setup(TVXSqlBase* sql, const QString& text, const Values& values)
{
    sql->Close();
    if (sql->SetUpFor() == text && !text.isEmpty()) {
        // A loop's statement again: only the values change.
        sql->ClearParams();
    } else {
        sql->Reset();
        sql->SetSqlText(text);
        sql->AdaptSql();
        sql->Prepare();
        sql->MarkSetUpFor(text);
    }
    for (const TBoundValue& v : values)
        sql->SetParam(v.name, v.value, v.type);
}

template <typename Values>
bool Open(TVXSqlBase* sql, const QString& text, const Values& values)
{
    Setup(sql, text, values);
    sql->Open();
    sql->First();
    // Whether there is a row, not how many: an on-demand result is not counted for it.
    return sql->GetActive() && !sql->GetDataSet()->IsEmpty();
}

template <typename Values>
void Exec(TVXSqlBase* sql, const QString& text, const Values& values)
{
    Setup(sql, text, values);
    sql->ExecSql();
    sql->Close();
}

} // namespace

std::unique_ptr<TVXSqlBase> NamedSql(TVXDatabase* db, const QString& name, const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetName(name);
    if (!text.isEmpty()) {
        q->SetSqlText(text);
        q->AdaptSql();
        q->Prepare();
    }
    return q;
}

bool OpenBound(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values) { return Open(sql, text, values); }
bool OpenBound(TVXSqlBase* sql, const QString& text, const QList<TBoundValue>& values) { return Open(sql, text, values); }
void ExecBound(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values) { Exec(sql, text, values); }
void ExecBound(TVXSqlBase* sql, const QString& text, const QList<TBoundValue>& values) { Exec(sql, text, values); }

void EnsureIndexes(TVXDatabase* db, std::initializer_list<const char*> statements, const QString& owner)
{
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        for (const char* s : statements) {
            q->Close();
            q->SetSqlText(QString::fromLatin1(s));
            q->ExecSql();
        }
    } catch (const std::exception& e) {
        LogException(e, owner);
    }
}

double FirstFloat(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values, double def)
{
    double v = def;
    if (OpenBound(sql, text, values) && !sql->GetDataSet()->Field(0).IsNull())
        v = sql->GetDataSet()->Field(0).AsFloat();
    sql->Close();
    return v;
}

} // namespace px::entities
