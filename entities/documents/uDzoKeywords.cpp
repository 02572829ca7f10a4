/*
 * Manages document types, the keywords defined for them and the keyword values stored per
 * document. Deletions run from the dependent rows upwards: a type takes its keywords along, a
 * keyword its values, each inside a transaction that is committed after the last statement. The
 * dependent rows go through the global object of their table when there is one, otherwise through
 * plain SQL. Lookups share the inherited m_tempSql, so the result of one is gone when the next is
 * opened.
 */
#include "entities/documents/uDzoKeywords.h"

#include "base/ExceptionLog.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"

namespace px {

using namespace entities;

namespace {
const QString kID = QStringLiteral("id");
}

TDzoDokumentArt::TDzoDokumentArt(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("DokumentArt"));
    KeyField = QStringLiteral("DokumentArtID");
    SetLoadByID(false);
}

// The data set belongs to m_tempSql and must not be freed by the caller. Read it before calling
// another method of this object that uses the same query, such as IsInUse.
TVXDataSet* TDzoDokumentArt::QtAlle()
{
    OpenBound(m_tempSql, QStringLiteral("SELECT * FROM DokumentArt"), {});
    return m_tempSql->GetDataSet();
}

// Gives the number of documents of this type, since the query returns one row for each of them; 0
// means unused.
int TDzoDokumentArt::IsInUse(int artId)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM Dokumente WHERE DokumentArtID = :id"), {BindInt(kID, artId)});
    return m_tempSql->GetRecordCount();
}

bool TDzoDokumentArt::DeleteDokumentArt(int artId)
{
    // Keys below 2 cover type 1 as well as 0 and negative values. The use test comes before the
    // transaction, so a refusal changes nothing.
    if (artId < 2 || IsInUse(artId) > 0)
        return false;
    TVXTransaction tx(m_db);
    if (auto* kw = GlobalDzoAs<TdzoKeywords>(GlobalDzo::Keywords))
        kw->DeleteByDokumentArtID(artId);
    else
        ExecBound(m_tempSql, QStringLiteral("DELETE FROM Keywords WHERE DokumentArtID = :id"), {BindInt(kID, artId)});
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM DokumentArt WHERE DokumentArtID = :id"), {BindInt(kID, artId)});
    tx.Commit();
    Refresh();
    return true;
}

// ------------------------------------------------------------------------------------ TdzoKeywords

TdzoKeywords::TdzoKeywords(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Keywords"));
    // The key is spelt KeywordsID in this table, but KeywordID in Dokument_Keyword, which refers
    // to it. Queries across the two have to keep them apart.
    KeyField = QStringLiteral("KeywordsID");
    SetLoadByID(false);
}

// The keyword's own row is left out, so saving it under an unchanged name is allowed. Names are
// compared over the keywords of all types, not within one type.
bool TdzoKeywords::IsNameFrei(const QString& name, int keywordId)
{
    return !OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM Keywords WHERE Name = :name AND KeywordsID <> :id"),
                      {BindText(QStringLiteral("name"), name), BindInt(kID, keywordId)});
}

int TdzoKeywords::IsInUse(int keywordId)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM Dokument_Keyword WHERE KeywordID = :id"), {BindInt(kID, keywordId)});
    return m_tempSql->GetRecordCount();
}

// The values go first, and the keyword is deleted just when that worked. On failure the method
// returns before Commit and the keyword stays. An error in the second DELETE isn't caught here and
// reaches the caller.
bool TdzoKeywords::DeleteKeyword(int keywordId)
{
    TVXTransaction tx(m_db);
    bool ok = false;
    if (auto* werte = GlobalDzoAs<TdzoDokumentKeyword>(GlobalDzo::DokumentKeyword)) {
        ok = werte->DeleteByKeywordID(keywordId);
    } else {
        try {
            ExecBound(m_tempSql, QStringLiteral("DELETE FROM Dokument_Keyword WHERE KeywordID = :id"), {BindInt(kID, keywordId)});
            ok = true;
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TdzoKeywords.DeleteKeyword"));
        }
    }
    if (!ok)
        return false;
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Keywords WHERE KeywordsID = :id"), {BindInt(kID, keywordId)});
    tx.Commit();
    Refresh();
    return true;
}

// Reports failure by an exception and never by its result, unlike the two deletions in
// TdzoDokumentKeyword.
bool TdzoKeywords::DeleteByDokumentArtID(int artId)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Keywords WHERE DokumentArtID = :id"), {BindInt(kID, artId)});
    Refresh();
    return true;
}

// The fixed keys are answered without a query: -2 to -4 are dates and -1 is text, matching the
// names in GetKeywordName, so both must change together. Other keys are looked up, and a missing
// row counts as text.
int TdzoKeywords::GetKeywordDatenTyp(int keywordId)
{
    if (keywordId >= -4 && keywordId <= -2)
        return 2;
    if (keywordId == -1)
        return 1;
    OpenBound(m_tempSql, QStringLiteral("SELECT DatenTyp FROM Keywords WHERE KeywordsID = :id"), {BindInt(kID, keywordId)});
    const int typ = m_tempSql->GetRecordCount() == 1 ? m_tempSql->GetDataSet()->Field(0).AsInteger() : 1;
    m_tempSql->Close();
    return typ;
}

void TdzoKeywords::GetKeywordName(int keywordId, QString& name)
{
    switch (keywordId) {
    case -1: name = QStringLiteral("Dokumentname"); return;
    case -2: name = QStringLiteral("Dokumentdatum"); return;
    case -3: name = QStringLiteral("zuletzt geändert am"); return;
    case -4: name = QStringLiteral("erfasst am"); return;
    default: break;
    }
    OpenBound(m_tempSql, QStringLiteral("SELECT Name FROM Keywords WHERE KeywordsID = :id"), {BindInt(kID, keywordId)});
    name = m_tempSql->GetRecordCount() == 1 ? m_tempSql->GetDataSet()->Field(0).AsString() : QStringLiteral("###Fehler###");
    m_tempSql->Close();
}

// Gives 0 when the keyword has no row. The fixed keys get no special treatment here and are looked
// up like others.
int TdzoKeywords::GetDokumentArtID(int keywordId)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT DokumentArtID FROM Keywords WHERE KeywordsID = :id"), {BindInt(kID, keywordId)});
    const int art = m_tempSql->GetRecordCount() == 1 ? m_tempSql->GetDataSet()->Field(0).AsInteger() : 0;
    m_tempSql->Close();
    return art;
}

// ----------------------------------------------------------------------------- TdzoDokumentKeyword

TdzoDokumentKeyword::TdzoDokumentKeyword(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Dokument_Keyword"));
    KeyField = QStringLiteral("Dokument_KeywordID");
    SetLoadByID(false);
}

bool TdzoDokumentKeyword::DeleteByDokumentID(int dokumentId)
{
    try {
        ExecBound(m_tempSql, QStringLiteral("DELETE FROM Dokument_Keyword WHERE DokumentID = :id"), {BindInt(kID, dokumentId)});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Turns an exception into False, which DeleteKeyword needs in order to leave without committing.
// Having no values to delete is a success.
bool TdzoDokumentKeyword::DeleteByKeywordID(int keywordId)
{
    try {
        ExecBound(m_tempSql, QStringLiteral("DELETE FROM Dokument_Keyword WHERE KeywordID = :id"), {BindInt(kID, keywordId)});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace px
