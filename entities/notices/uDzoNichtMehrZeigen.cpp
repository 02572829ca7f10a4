/*
 * Stores two kinds of rows in one table, told apart by the Hinweis flag: notices switched off (not
 * 0) and remembered answers (0). Queries and resets filter on that flag, so a notice never passes
 * for an answer. Names are checked before a notice is looked up or a row is added. Look-ups go
 * through m_tempSql, while changes end with Refresh to bring the object's rows up to date.
 */
#include "entities/notices/uDzoNichtMehrZeigen.h"

#include "base/MsgBox.h"

namespace px {

using namespace entities;

TDzoNichtMehrZeigen::TDzoNichtMehrZeigen(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("NichtMehrZeigen"));
    KeyField = QStringLiteral("HwID");
    SetOrderBy(QStringLiteral("HwID"));
    SetLoadByID(false);
}

bool TDzoNichtMehrZeigen::IsHinweisNameUngueltig(const QString& name)
{
    if (!name.isEmpty() && name.size() <= kMaxHinweisName)
        return false;
    MsgBox(QStringLiteral("Der HinweisName ist ungültig!"), mtError, mbOk);
    return true;
}

bool TDzoNichtMehrZeigen::SollHinweisZeigen(const QString& bereich, const QString& name)
{
    // An unusable name is reported and the notice is then not shown, just as if it had been
    // switched off.
    if (IsHinweisNameUngueltig(name))
        return false;
    const bool found = OpenBound(m_tempSql,
                                 QStringLiteral("SELECT HinweisName FROM NichtMehrZeigen WHERE (HinweisName=:name) and (Bereich=:bereich)"
                                                " and (Hinweis<>0);"),
                                 {BindText(QStringLiteral("name"), name), BindText(QStringLiteral("bereich"), bereich)});
    m_tempSql->Close();
    return !found;
}

void TDzoNichtMehrZeigen::AddHinweis(const QString& bereich, const QString& name, bool hinweis, int antwort)
{
    if (IsHinweisNameUngueltig(name))
        return;
    New();
    SetBereich(bereich);
    SetHinweisName(name);
    SetnResult(antwort);
    SetHinweis(hinweis);
    Post();
    Refresh();
}

bool TDzoNichtMehrZeigen::GetGespeicherteAntwort(const QString& bereich, const QString& name, bool& antwort)
{
    OpenBound(m_tempSql,
              QStringLiteral("SELECT nResult FROM NichtMehrZeigen WHERE (HinweisName=:name) and (Bereich=:bereich) and (Hinweis=0);"),
              {BindText(QStringLiteral("name"), name), BindText(QStringLiteral("bereich"), bereich)});
    // Only a single matching row counts as an answer. With none or several, antwort keeps the
    // caller's value and the result tells the caller to ask.
    const bool eine = m_tempSql->GetRecordCount() == 1;
    if (eine)
        antwort = m_tempSql->GetDataSet()->Field(0).AsInteger() == -1;
    m_tempSql->Close();
    return !eine;
}

void TDzoNichtMehrZeigen::ResetHinweise()
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM NichtMehrZeigen WHERE Hinweis<>0;"), {});
    Refresh();
}

void TDzoNichtMehrZeigen::ResetFragen()
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM NichtMehrZeigen WHERE Hinweis=0;"), {});
    Refresh();
}

void TDzoNichtMehrZeigen::SetAntwortById(int id, bool antwort)
{
    if (!Seek(id))
        return;
    Edit();
    // Uses the same coding that GetGespeicherteAntwort reads back: -1 is yes, 0 is no.
    SetnResult(antwort ? -1 : 0);
    Post();
    Refresh();
}

void TDzoNichtMehrZeigen::DeleteById(int id)
{
    if (Seek(id))
        Delete();
    // Runs for an unknown id too, so the rows are read again even if nothing was deleted.
    Refresh();
}

} // namespace px
