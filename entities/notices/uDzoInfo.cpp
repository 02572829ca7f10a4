/*
 * Finds and deletes info messages and reads, replaces and deletes the macro stored for an account.
 * Look-ups run as bound statements outside the object's own row set and are closed after reading.
 * Changes made by direct SQL are followed by Refresh, as the loaded rows would otherwise be out of
 * date. A macro is read in two steps: the account gives the SpID, then Seek makes that row current
 * for the getter.
 */
#include "entities/notices/uDzoInfo.h"

namespace px {

using namespace entities;

TDzoInfo::TDzoInfo(TVXDatabase* db) : TStandardDzo(db), m_stmt(db->CreateSql())
{
    SetTableName(QStringLiteral("Info"));
    KeyField = QStringLiteral("InfoID");
    SetOrderBy(QStringLiteral("DateTo desc"));
    SetLoadByID(false);
}

TDzoInfo::~TDzoInfo()
{
    m_stmt->Close();
}

bool TDzoInfo::ExistsMessageID(const QString& messageId)
{
    OpenBound(m_stmt.get(), QStringLiteral("SELECT Count(*) FROM Info WHERE MessageID = :id;"), {BindText(QStringLiteral("id"), messageId)});
    // Count(*) returns one row even when nothing matches, so the field can be read without testing
    // for a result.
    const bool exists = m_stmt->GetDataSet()->Field(0).AsInteger() > 0;
    m_stmt->Close();
    return exists;
}

void TDzoInfo::DeleteAll()
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Info;"), {});
    Refresh();
}

TDzoScreenParser::TDzoScreenParser(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("ScreenParser"));
    KeyField = QStringLiteral("SpID");
    SetLoadByID(false);
}

bool TDzoScreenParser::ExistsForKonto(int kontoId)
{
    const bool found = OpenBound(m_tempSql, QStringLiteral("SELECT SpID FROM ScreenParser WHERE (KontoId=:k);"), {BindInt(QStringLiteral("k"), kontoId)});
    m_tempSql->Close();
    return found;
}

int TDzoScreenParser::GetSpIdByKonto(int kontoId)
{
    // The field is read only if a row was found; otherwise the result is 0, which GetMacroByKonto
    // passes on to Seek.
    const int id = OpenBound(m_tempSql, QStringLiteral("SELECT SpID FROM ScreenParser WHERE (KontoId=:k);"), {BindInt(QStringLiteral("k"), kontoId)})
                       ? m_tempSql->GetDataSet()->Field(0).AsInteger()
                       : 0;
    m_tempSql->Close();
    return id;
}

QString TDzoScreenParser::GetMacroByKonto(int kontoId)
{
    return Seek(GetSpIdByKonto(kontoId)) ? GetMacro() : QString();
}

void TDzoScreenParser::SetMacroByKonto(int kontoId, const QString& macro)
{
    // Appended in pieces of 255 characters, as the text parameters of older engines took no more.
    ExecBound(m_tempSql, QStringLiteral("UPDATE ScreenParser SET Macro = '' WHERE (KontoId=:k);"), {BindInt(QStringLiteral("k"), kontoId)});
    // 600 characters go out as 255, 255 and 90. An empty macro skips the loop and leaves the
    // column empty. The column has to be set to '' beforehand, because in SQL NULL || text stays
    // NULL.
    for (qsizetype i = 0; i < macro.size(); i += 255)
        ExecBound(m_tempSql, QStringLiteral("UPDATE ScreenParser SET Macro = Macro || :Macro WHERE (KontoId=:k);"),
                  {BindText(QStringLiteral("Macro"), macro.mid(i, 255)), BindInt(QStringLiteral("k"), kontoId)});
    m_tempSql->Close();
    Refresh();
}

void TDzoScreenParser::DeleteByKonto(int kontoId)
{
    if (kontoId == 0)
        return;
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM ScreenParser WHERE (KontoId=:k);"), {BindInt(QStringLiteral("k"), kontoId)});
    Refresh();
}

} // namespace px
