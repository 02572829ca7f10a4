/*
 * Keeps scheduled payments in table Termine and answers key=value requests on them. A request
 * enters through KvbFunktion, which hands it to the handler for its action; one column table
 * drives both storing and reading back, so the two directions stay in step. Split rows live in the
 * same table and point to their payment through SplittID. Queries are spread over three
 * statements, m_tempSql, m_stmt and m_katSql, and a returned data set lasts only until its
 * statement is used again. SQL changes bypass the table's cursor, so some methods refresh it while
 * others leave that to the caller.
 */
#include "entities/schedules/uDzoTermine.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/categories/uDzoKategorie.h"
#include "base/ExceptionLog.h"

#include <cmath>

namespace px {

using namespace entities;

namespace {

// Date is cut to the whole day whenever a request is stored. DateKeepOnEdit is cut only on New, so
// an edit can store 1.5 with its time part.
enum class Kind { Date, DateKeepOnEdit, Bool, Int, Text, Float };

// One row links a table column to its protocol key. The default is text, read according to kind:
// "1" means true for a Bool.
struct Column {
    const char* column;
    const char* key;
    Kind kind;
    const char* def; // default of "New"
};

// The request keys of the protocol; callers send the purpose lines as "Verwendungszwect...".
const Column kColumns[] = {
    {"StartDatum", "StartDatum", Kind::Date, "0"},
    {"EndDatum", "EndDatum", Kind::Date, "0"},
    {"LetzteAusfuehrung", "LetzteAusfuehrung", Kind::Date, "0"},
    {"NextTermin", "NextTermin", Kind::Date, "0"},
    {"WocheMonat", "WocheMonat", Kind::Bool, "1"},
    {"Turnus", "Turnus", Kind::Int, "-1"},
    {"AnfangsTag", "AnfangsTag", Kind::Int, "-1"},
    {"Titel", "Titel", Kind::Text, ""},
    {"MessageText", "MessageText", Kind::Text, ""},
    {"AuftragsIdentifikation", "AuftragsIdentifikation", Kind::Text, ""},
    {"Status", "Status", Kind::Int, "0"},
    {"Extern", "Extern", Kind::Bool, "0"},
    {"Nachfragen", "Nachfragen", Kind::Bool, "0"},
    {"BetragIstVariabel", "BetragIstVariabel", Kind::Bool, "0"},
    {"sExtSave", "sExtSave", Kind::Bool, "0"},
    {"Vorlaufzeit", "Vorlaufzeit", Kind::Int, "3"},
    {"State", "State", Kind::Int, "-1"},
    {"NochFaellige", "NochFaellige", Kind::Int, "0"},
    {"EmpfAdressID", "EmpfAdressID", Kind::Int, "0"},
    {"GegenkontoID", "GegenkontoID", Kind::Int, "0"},
    {"SplittID", "SplittID", Kind::Int, "0"},
    {"KontoId", "KontoID", Kind::Int, "0"},
    {"KategorieID1", "KategorieID1", Kind::Int, "0"},
    {"KategorieID2", "KategorieID2", Kind::Int, "0"},
    {"KategorieID3", "KategorieID3", Kind::Int, "0"},
    {"KategorieID4", "KategorieID4", Kind::Int, "0"},
    {"KategorieID5", "KategorieID5", Kind::Int, "0"},
    {"Kategorie1", "Kategorie1", Kind::Text, "keine"},
    {"Kategorie2", "Kategorie2", Kind::Text, "keine"},
    {"Kategorie3", "Kategorie3", Kind::Text, "keine"},
    {"Kategorie4", "Kategorie4", Kind::Text, "keine"},
    {"Kategorie5", "Kategorie5", Kind::Text, "keine"},
    {"Inhaberkontoname", "Inhaberkontoname", Kind::Text, ""},
    {"EmpfBLZ", "EmpfBLZ", Kind::Text, ""},
    {"EmpfKontonummer", "EmpfKontonummer", Kind::Text, ""},
    {"Empfaenger", "Empfaenger", Kind::Text, ""},
    {"Empfaengerkonto", "Empfaengerkonto", Kind::Text, ""},
    {"Vorgang", "Vorgang", Kind::Text, ""},
    {"Notiz", "Notiz", Kind::Text, ""},
    {"Waehrung", "Waehrung", Kind::Text, ""},
    {"DateiAttachment", "DateiAttachment", Kind::Text, ""},
    {"TextSchluessel", "TextSchluessel", Kind::Text, ""},
    {"TsErgaenzung", "TsErgaenzung", Kind::Text, ""},
    {"Verwendungszweck1bis8", "Verwendungszwect1bis8", Kind::Text, ""},
    {"Verwendungszweck9bis16", "Verwendungszwect9bis16", Kind::Text, ""},
    {"MWSTSatz", "MWSTSatz", Kind::Float, "0"},
    {"Kurs", "Kurs", Kind::Float, "0"},
    {"BetragEUR", "BetragEUR", Kind::Float, "0"},
    {"ZAst", "ZAst", Kind::Float, "0"},
    {"SolZ", "SolZ", Kind::Float, "0"},
    {"sStartDatum", "sStartDatum", Kind::DateKeepOnEdit, "0"},
    {"sLetzteAusfuehrung", "sLetzteAusfuehrung", Kind::DateKeepOnEdit, "0"},
    {"sNextTermin", "sNextTermin", Kind::DateKeepOnEdit, "0"},
};

// Drops the time, which is the fraction of a day: 46082.9 becomes 46082.
double WholeDay(double d) { return std::trunc(d); }

// Builds a numbered column name, such as KategorieID2 from "KategorieID" and 2. Column names
// cannot be bound as parameters, so callers check that n lies in 1 to 5 before the name goes into
// the SQL text.
QString KategorieColumn(const char* prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

} // namespace

TDZOTermine::TDZOTermine(TVXDatabase* db) : TStandardDzo(db), m_stmt(db->CreateSql())
{
    SetTableName(QStringLiteral("Termine"));
    KeyField = QStringLiteral("TerminID");
    SetLoadByID(false);
}

TDZOTermine::~TDZOTermine()
{
    m_stmt->Close();
    // Exists only once the category summary has been asked for.
    if (m_katSql)
        m_katSql->Close();
}

// Negates the current record's amount when it is external: 50 becomes -50. Unlike BetragDisp in
// the list, the kind of payment plays no part here.
double TDZOTermine::GetSignedBetragEUR()
{
    const double b = GetBetragEUR();
    return GetExtern() ? -b : b;
}

// Opens the list on m_tempSql. Rows with amount 0 are left out unless Art is 27, and split rows
// are left out in any case. An account id of 0 or less lists every account; alle adds the hidden
// kinds 35 and 36.
TVXDataSet* TDZOTermine::QtTerminListe(int kontoId, bool alle)
{
    // Two computed columns pack several facts into one number. TermineTextlich is Turnus, plus 100
    // when WocheMonat is false, so 103 means Turnus 3 without WocheMonat. NochFaelligeTextlich is
    // the stored count when Nachfragen is set, otherwise -2 for external and -1 for other
    // payments.
    QString sql = QStringLiteral(
        " SELECT TerminID, KontoID, BetragEUR, StartDatum, LetzteAusfuehrung,"
        " Art, Kategorie1, Empfaenger, Inhaberkontoname, Nachfragen, NextTermin,"
        " Extern, Verwendungszweck1bis8,"
        " IIf((WocheMonat=True),0+Turnus,100+Turnus) AS TermineTextlich,"
        " IIf((Nachfragen=True),NochFaellige,IIf(Extern=True,-2,-1)) AS NochFaelligeTextlich,"
        " IIf((Extern=True) AND ((Art=11) OR (Art=13)),-BetragEUR,BetragEUR) AS BetragDisp"
        " FROM Termine WHERE ((Art=27) OR (BetragEUR<>0)) AND (SplittID=0)");
    if (kontoId > 0)
        sql += QStringLiteral(" AND (KontoId=:konto)");
    if (!alle)
        sql += QStringLiteral(" AND (Art<>35) AND (Art<>36)");
    sql += QStringLiteral(";");
    // Bound under the same condition that put :konto into the text, so parameters and placeholders
    // match.
    if (kontoId > 0)
        OpenBound(m_tempSql, sql, {BindInt(QStringLiteral("konto"), kontoId)});
    else
        OpenBound(m_tempSql, sql, {});
    return m_tempSql->GetDataSet();
}

// Removes a payment and its splits in one statement; the single :id serves both conditions. The
// table's own cursor is not refreshed.
void TDZOTermine::DeleteWithSplits(int terminId, bool reopen)
{
    // The statement runs beside the temporary query, so a list open there can simply be read again.
    ExecBound(m_stmt.get(), QStringLiteral("DELETE FROM Termine WHERE (TerminID=:id) OR (SplittID=:id);"),
              {BindInt(QStringLiteral("id"), terminId)});
    // Closing and opening runs the same list query again; with no list open there is nothing to
    // reread.
    if (reopen && m_tempSql->GetActive()) {
        m_tempSql->Close();
        m_tempSql->Open();
    }
}

// Runs on m_tempSql and so replaces a list open there. The cursor still shows the old rows until
// the caller refreshes, as DeleteArt39ByKonto does.
void TDZOTermine::DeleteArt39ByKontoNoRefresh(int kontoId)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Termine WHERE (KontoId=:konto) AND (Art=39);"),
              {BindInt(QStringLiteral("konto"), kontoId)});
}

void TDZOTermine::DeleteArt39ByKonto(int kontoId)
{
    DeleteArt39ByKontoNoRefresh(kontoId);
    Refresh();
}

void TDZOTermine::DeleteExterneByKonto(int kontoId)
{
    // Account 0 means every account in the list query, but here it must not delete anything.
    if (kontoId <= 0)
        return;
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Termine WHERE (KontoId=:konto) AND (Extern=TRUE);"),
              {BindInt(QStringLiteral("konto"), kontoId)});
    Refresh();
}

void TDZOTermine::DeleteByKonto(int kontoId)
{
    // Same guard as for the external payments: 0 or a negative id deletes nothing.
    if (kontoId <= 0)
        return;
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Termine WHERE (KontoId=:konto);"),
              {BindInt(QStringLiteral("konto"), kontoId)});
    Refresh();
}

// Has no WHERE clause, so it clears category n in every schedule. The name becomes empty, not the
// "keine" that New stores.
void TDZOTermine::ClearKategorieSpalte(int n)
{
    if (n < 1 || n > 5)
        return;
    ExecBound(m_tempSql,
              QStringLiteral("UPDATE Termine SET %1=0, %2='';").arg(KategorieColumn("KategorieID", n), KategorieColumn("Kategorie", n)),
              {});
}

// Clears category n only where it holds this id. Id and name change together so that no name stays
// behind without its category. The cursor is not refreshed.
void TDZOTermine::ClearKategorieByID(int n, int kategorieId)
{
    if (n < 1 || n > 5)
        return;
    ExecBound(m_tempSql,
              QStringLiteral("UPDATE Termine SET %1=0, %2='' WHERE %1=:kat;")
                  .arg(KategorieColumn("KategorieID", n), KategorieColumn("Kategorie", n)),
              {BindInt(QStringLiteral("kat"), kategorieId)});
}

// Schedules keep a copy of the category name beside its id, so a renamed category must be carried
// into each of the five columns by its own call. The name is bound, which lets quotes in it
// through unchanged.
void TDZOTermine::RenameKategorie(int n, int kategorieId, const QString& name)
{
    if (n < 1 || n > 5)
        return;
    ExecBound(m_tempSql,
              QStringLiteral("UPDATE Termine SET %1=:name WHERE %2=:kat;")
                  .arg(KategorieColumn("Kategorie", n), KategorieColumn("KategorieID", n)),
              {BindText(QStringLiteral("name"), name), BindInt(QStringLiteral("kat"), kategorieId)});
    Refresh();
}

// The result sits on m_stmt, so read it before calling another method that uses that statement,
// such as DeleteBySplittID or FindPassenderTermin.
TVXDataSet* TDZOTermine::QtSplits(int splittId)
{
    OpenBound(m_stmt.get(), QStringLiteral("SELECT * FROM Termine WHERE (SplittID=:id);"),
              {BindInt(QStringLiteral("id"), splittId)});
    return m_stmt->GetDataSet();
}

// Leaves the payment itself and the cursor alone; KvbDelete calls it just before deleting the
// payment and refreshes once at the end.
void TDZOTermine::DeleteBySplittID(int splittId)
{
    ExecBound(m_stmt.get(), QStringLiteral("DELETE FROM Termine WHERE SplittID=:id;"), {BindInt(QStringLiteral("id"), splittId)});
}

// The condition becomes the whole WHERE clause as written, so it must be a complete SQL
// expression. The result shares m_stmt with QtSplits.
TVXDataSet* TDZOTermine::QtByWhere(const QString& condition)
{
    OpenBound(m_stmt.get(), QStringLiteral("SELECT * FROM Termine WHERE ") + condition + QStringLiteral(";"), {});
    return m_stmt->GetDataSet();
}

// Uses a statement of its own, created on first use, so the result survives queries on the other
// two. Any standard exception is logged and answered with null, which callers must expect.
TVXDataSet* TDZOTermine::GetQtKategorienMitAktivenZahlungen(int kontoId, double datum)
{
    try {
        if (!m_katSql)
            m_katSql.reset(GlobalDatabase->CreateSql());
        // End date 0 means no end. The comparison is strict, so a schedule ending on datum itself
        // no longer counts.
        QString sql = QStringLiteral("SELECT KategorieID1, Art FROM Termine WHERE (EndDatum > :dtDatum OR EndDatum = 0)");
        if (kontoId > 0)
            sql += QStringLiteral(" AND KontoID = :konto");
        // Grouping by both columns returns a category once for each Art it is used with, not once
        // overall.
        sql += QStringLiteral(" GROUP BY KategorieID1, Art ");
        if (kontoId > 0)
            OpenBound(m_katSql.get(), sql, {BindDate(QStringLiteral("dtDatum"), datum), BindInt(QStringLiteral("konto"), kontoId)});
        else
            OpenBound(m_katSql.get(), sql, {BindDate(QStringLiteral("dtDatum"), datum)});
        return m_katSql->GetDataSet();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDZOTermine.GetQtKategorienMitAktivenZahlungen"));
        return nullptr;
    }
}

// Tells whether a schedule with the same payee, rhythm, day and first category exists at nearly
// the same amount.
bool TDZOTermine::FindPassenderTermin(int empfAdressId, int turnus, bool wocheMonat, int kategorieId1, int anfangsTag,
                                      double betrag)
{
    // Bounds and amounts in whole cents; exactly 8 % off is outside.
    const long long a = std::llround(betrag * 92.0);
    // For a negative amount the bounds come out reversed: -100.00 gives -9200 and -10800. The min
    // and max below put them in order; without them no negative amount could match.
    const long long b = std::llround(betrag * 108.0);
    // Booleans may be stored as 1 or -1: compare against zero.
    const QString woche = wocheMonat ? QStringLiteral(" and (WocheMonat <> 0)") : QStringLiteral(" and (WocheMonat = 0)");
    // The stored amount is rounded to cents in the query as well, so -107.99 compares as -10799
    // and lies inside, free of floating-point remainders.
    return OpenBound(m_stmt.get(),
                     QStringLiteral("SELECT TerminID FROM Termine WHERE (EmpfAdressID = :nEmpfID) and (Turnus = :nTurnus)"
                                    " and (Anfangstag = :nAusfuehrungsTag)") + woche
                         + QStringLiteral(" and (KategorieID1 = :nKategorieID) and (Round(BetragEUR*100) > :nMin)"
                                    " and (Round(BetragEUR*100) < :nMax);"),
                     {BindInt(QStringLiteral("nEmpfID"), empfAdressId), BindInt(QStringLiteral("nTurnus"), turnus),
                      BindInt(QStringLiteral("nAusfuehrungsTag"), anfangsTag),
                      BindInt(QStringLiteral("nKategorieID"), kategorieId1), BindFloat(QStringLiteral("nMin"), double(std::min(a, b))),
                      BindFloat(QStringLiteral("nMax"), double(std::max(a, b)))});
}

// ---- key=value protocol ----

void TDZOTermine::GetRCText(int code, QString& text)
{
    switch (code) {
    case 0: text = QStringLiteral("OK"); break;
    case -1: text = QStringLiteral("Allgemeiner Fehler bei Termin (-1)"); break;
    case -2: text = QStringLiteral("TerminID nicht vorhanden (-2)"); break;
    case -3: text = QStringLiteral("Es wurde kein .... angegeben (-3)"); break;
    case -4: text = QStringLiteral("Eine nicht unterstütze Funktion wurde bei Termin aufgerufen (-4)"); break;
    case -5: text = QStringLiteral("Es wurde keine TerminID angegeben (-5)"); break;
    // An unknown code leaves the caller's text as it was.
    default: break;
    }
}

// Writes RC and its text as a pair. With add they are appended to an answer that has none yet;
// otherwise they replace the pair already there, so that a result found later does not appear as a
// second RC.
void TDZOTermine::SetAnswer(tKeyValueBearbeitung& answer, int rc, bool add)
{
    QString text;
    GetRCText(rc, text);
    if (add) {
        answer.AddInteger(QStringLiteral("RC"), rc);
        answer.AddString(QStringLiteral("RCText"), text);
    } else {
        answer.SetInteger(QStringLiteral("RC"), rc);
        answer.SetString(QStringLiteral("RCText"), text);
    }
}

void TDZOTermine::KvbFunktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // The answer may be reused by the caller, so nothing of an earlier one may remain; the
    // handlers append their keys.
    answer.Clear();
    // Compared exactly, including case: "new" falls through to -4.
    const QString aktion = request.GetString(QStringLiteral("Aktion"));
    if (aktion == QLatin1String("New"))
        KvbNew(request, answer);
    else if (aktion == QLatin1String("Edit"))
        KvbEdit(request, answer);
    else if (aktion == QLatin1String("Delete"))
        KvbDelete(request, answer);
    else if (aktion == QLatin1String("Read"))
        KvbRead(request, answer);
    else
        SetAnswer(answer, -4, true);
}

// Copies the request into the current record, which must already be in new or edit state. A
// missing key takes the table's default on New and the present value on Edit, so an edit changes
// only what it names. Art is not in the table, and the callers set it themselves.
void TDZOTermine::FillFromRequest(const tKeyValueBearbeitung& request, bool isNew)
{
    for (const Column& c : kColumns) {
        const QString key = QString::fromLatin1(c.key);
        // The result is used without a null check, so each column in the table must name an
        // existing property.
        TVXProp* p = PropByName(QString::fromLatin1(c.column));
        switch (c.kind) {
        case Kind::Date:
        case Kind::DateKeepOnEdit: {
            const double def = isNew ? QString::fromLatin1(c.def).toDouble() : p->GetAsDateTime();
            double v = request.GetFloat(key, def);
            // On New both date kinds lose their time; on Edit only Date does.
            if (isNew || c.kind == Kind::Date)
                v = WholeDay(v);
            p->SetAsDateTime(v);
            break;
        }
        case Kind::Bool:
            p->SetAsBoolean(request.GetBooleanDef(key, isNew ? QLatin1String(c.def) == QLatin1String("1") : p->GetAsBoolean()));
            break;
        case Kind::Int:
            p->SetAsInteger(request.GetIntegerDef(key, isNew ? QString::fromLatin1(c.def).toInt() : p->GetAsInteger()));
            break;
        case Kind::Text:
            p->SetAsString(request.GetStringDef(key, isNew ? QString::fromUtf8(c.def) : p->GetAsString()));
            break;
        case Kind::Float:
            p->SetAsFloat(request.GetFloat(key, isNew ? 0.0 : p->GetAsFloat()));
            break;
        }
    }
}

// Gives the first category of the current record the sign of the amount. The callers seek the
// stored row first, so the values read here are the saved ones.
void TDZOTermine::AdjustKategorieSign()
{
    // Rounding to cents decides what counts as zero: -0.01 sets -1, while 0.004 leaves the
    // category's sign unchanged.
    const long long cents = std::llround(GetBetragEUR() * 100.0);
    if (cents == 0)
        return;
    if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
        kat->SetVorzeichen(GetKategorieID1(), cents > 0 ? 1 : -1);
}

void TDZOTermine::KvbNew(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    SetAnswer(answer, 0, true);
    New();
    // Kept because the row is sought again by this id after Post.
    const int id = GetID();
    answer.AddInteger(QStringLiteral("TerminID"), id);
    FillFromRequest(request, true);
    const int art = request.GetIntegerDef(QStringLiteral("Art"), 0);
    const bool ghost = request.GetBooleanDef(QStringLiteral("Ghost"), false);
    // Ghost turns Art 12 into 35 and 10 into 36, the kinds the list hides by default. Any other
    // Art is stored as sent, with or without Ghost.
    SetArt(ghost && art == 12 ? 35 : ghost && art == 10 ? 36 : art);
    Post();
    Seek(id);
    AdjustKategorieSign();
}

void TDZOTermine::KvbEdit(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // The id is checked before the record is touched, so a request answered with -5 or -2 changes
    // nothing.
    if (!request.KeyExists(QStringLiteral("TerminID"))) {
        SetAnswer(answer, -5, true);
        return;
    }
    const int id = request.GetInteger(QStringLiteral("TerminID"));
    if (!Seek(id)) {
        SetAnswer(answer, -2, true);
        return;
    }
    SetAnswer(answer, 0, true);
    Edit();
    // A request that does not name the next date keeps the last execution.
    if (request.KeyExists(QStringLiteral("NextTermin"))
        && WholeDay(request.GetFloat(QStringLiteral("NextTermin"), 0)) != WholeDay(GetNextTermin()))
        SetLetzteAusfuehrung(0);
    // Comes after the comparison above, which needs the old NextTermin. A LetzteAusfuehrung sent
    // with the request is applied here and so wins over the reset to 0.
    FillFromRequest(request, false);
    const int art = request.GetIntegerDef(QStringLiteral("Art"), 0);
    const bool ghost = request.GetBooleanDef(QStringLiteral("Ghost"), false);
    // Only 10 and 12 can change the kind. Any other value, or no Art at all, keeps the stored one,
    // and Ghost without one of these two has no effect.
    if (art == 12)
        SetArt(ghost ? 35 : 12);
    else if (art == 10)
        SetArt(ghost ? 36 : 10);
    answer.AddInteger(QStringLiteral("TerminID"), id);
    Post();
    Seek(id);
    AdjustKategorieSign();
}

void TDZOTermine::KvbDelete(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // Starts with success; a later failure replaces it.
    SetAnswer(answer, 0, true);
    try {
        // Ids come as TerminID_1, TerminID_2 and so on without gaps, since the first missing
        // number ends the loop.
        for (int i = 1; request.KeyExistsIdx(QStringLiteral("TerminID"), i); ++i) {
            const int id = request.GetIntegerIdx(QStringLiteral("TerminID"), i);
            if (!Seek(id)) {
                // An unknown id is reported but does not stop the rest. The -2 stays even if the
                // following deletions succeed.
                SetAnswer(answer, -2, false);
                continue;
            }
            // The split rows go with their payment.
            TVXTransaction tx(GetDatabase());
            // Splits and payment share one transaction for each id, so when a later id fails, the
            // payments already committed stay deleted.
            DeleteBySplittID(id);
            Delete();
            tx.Commit();
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDZOTermine.KvbDelete"));
        // Replaces an earlier 0 or -2; the ids after the failing one are not processed.
        SetAnswer(answer, -1, false);
    }
    Refresh();
}

void TDZOTermine::KvbRead(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    if (!request.KeyExists(QStringLiteral("TerminID"))) {
        SetAnswer(answer, -5, true);
        return;
    }
    if (!Seek(request.GetInteger(QStringLiteral("TerminID")))) {
        SetAnswer(answer, -2, true);
        return;
    }
    SetAnswer(answer, 0, true);
    // Walks the same table as storing does, so each value goes out under the key it came in with.
    for (const Column& c : kColumns) {
        const QString key = QString::fromLatin1(c.key);
        TVXProp* p = PropByName(QString::fromLatin1(c.column));
        switch (c.kind) {
        case Kind::Date:
        case Kind::DateKeepOnEdit: answer.AddFloat(key, p->GetAsDateTime()); break;
        case Kind::Bool: answer.AddBoolean(key, p->GetAsBoolean()); break;
        case Kind::Int: answer.AddInteger(key, p->GetAsInteger()); break;
        case Kind::Text: answer.AddString(key, p->GetAsString()); break;
        case Kind::Float: answer.AddFloat(key, p->GetAsFloat()); break;
        }
    }
    // Sent apart from the table as the stored number: a hidden kind reads as 35 or 36, not as 12
    // or 10 with Ghost.
    answer.AddInteger(QStringLiteral("Art"), GetArt());
}

// Creates the instalment schedules of a loan account by sending New requests to this object's own
// protocol, so that keys left out get the usual defaults. An unknown account creates nothing.
void TDZOTermine::CreateKreditTermin(int kontoId, int art, double startDatum)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!konten || !konten->Seek(kontoId))
        return;
    // Everything needed from the loan account is copied now, because seeking the counter account
    // moves the same shared cursor.
    const QString kontoname = konten->GetKontoname();
    const int kreditTyp = konten->GetKreditTyp();
    const int gegen = konten->GetGegenkontoID();
    // Stays as the payee when the loan has no counter account or that account is not found.
    QString empfaenger = QStringLiteral("n/a");
    if (gegen > 0 && konten->Seek(gegen))
        empfaenger = konten->GetKontoname();
    // Puts the shared account cursor back on the loan account.
    konten->Seek(kontoId);

    auto send = [&](int anfangsTag) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("KontoID"), kontoId);
        rq.AddString(QStringLiteral("Inhaberkontoname"), kontoname);
        rq.AddString(QStringLiteral("Empfaenger"), empfaenger);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddFloat(QStringLiteral("BetragEur"), 0);
        rq.AddBoolean(QStringLiteral("WocheMonat"), true);
        rq.AddInteger(QStringLiteral("Turnus"), -1);
        rq.AddInteger(QStringLiteral("AnfangsTag"), anfangsTag);
        rq.AddFloat(QStringLiteral("StartDatum"), startDatum);
        rq.AddInteger(QStringLiteral("Art"), art);
        KvbFunktion(rq, an);
    };
    send(1);
    // Loan type 5 gets a single schedule; the other types get a second one that differs only in
    // AnfangsTag.
    if (kreditTyp != 5) {
        send(2);
        Refresh();
    }
}

} // namespace px
