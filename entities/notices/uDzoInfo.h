#pragma once
// Info messages downloaded from the server (table Info) and the recorded web-page import macros per
// account (table ScreenParser).
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <memory>

namespace px {

class TDzoInfo : public TStandardDzo {
public:
    explicit TDzoInfo(TVXDatabase* db);
    ~TDzoInfo() override;
    QString ClassName() const override { return QStringLiteral("TDzoInfo"); }

    PX_DZO_TEXT(MessageID)
    PX_DZO_TEXT(Header)
    PX_DZO_TEXT(Meldung)
    PX_DZO_TEXT(Footer)
    PX_DZO_DATE(DateFrom)
    PX_DZO_DATE(DateTo)
    PX_DZO_INT(Show)

    bool ExistsMessageID(const QString& messageId);
    void DeleteAll();

private:
    std::unique_ptr<TVXSqlBase> m_stmt;
};

class TDzoScreenParser : public TStandardDzo {
public:
    explicit TDzoScreenParser(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoScreenParser"); }

    PX_DZO_INT(KontoId)
    PX_DZO_TEXT(Macro)

    bool ExistsForKonto(int kontoId);
    int GetSpIdByKonto(int kontoId);
    QString GetMacroByKonto(int kontoId);
    // Writes into the account's existing row only; a missing row is not created.
    void SetMacroByKonto(int kontoId, const QString& macro);
    void DeleteByKonto(int kontoId);
};

} // namespace px
