#include "entities/uDzoSql.h"

namespace px::entities {

namespace {

void Setup(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values)
{
    sql->Close();
    sql->Reset();
    sql->SetSqlText(text);
    sql->AdaptSql();
    sql->Prepare();
    for (const TBoundValue& v : values)
        sql->SetParam(v.name, v.value, v.type);
}

} // namespace

bool OpenBound(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values)
{
    Setup(sql, text, values);
    sql->Open();
    sql->First();
    return sql->GetRecordCount() > 0;
}

void ExecBound(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values)
{
    Setup(sql, text, values);
    sql->ExecSql();
    sql->Close();
}

} // namespace px::entities
