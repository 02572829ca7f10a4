/*
 * Reads and writes the tax preview's part of a SQLCipher database: one row per year in taxviewer,
 * the tax fields of bookings, and the last used year in Userdaten. Database work runs through
 * Frame, which takes the open session's connection or opens one for the call, and turns exceptions
 * into a result code. The Do... methods expect an open connection, so that SaveYear can join
 * several of them in one transaction. The constructor runs CheckDB, which collects the years and
 * picks the current one. Spalten is the one list of columns that loading, saving and the check for
 * missing columns share.
 */
#include "taxview/core/SteuerDB.h"

#include "taxview/core/uSteuerLog.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#ifndef SQLITE_HAS_CODEC
// Has to be set before the include below, as SQLCipher's header declares its keying functions only
// under this macro.
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
#include <type_traits>

namespace px::taxview {

namespace {

void Log(const QString& text, bool withTime = true)
{
    WriteLog(text, kLevelLog, withTime);
}

// All four texts go into one arg call, which replaces the markers in a single pass; a "%1" inside
// a path or error text therefore stays as it is.
void LogFailure(const QString& operation, const QString& what, const QString& info, bool expected)
{
    Log(QStringLiteral("%1: %2 info: %3 type: %4")
            .arg(operation, what, info, expected ? QStringLiteral("expected") : QStringLiteral("not expected")));
}

// Chooses the binding type from the variant's own type. Whatever is not listed is bound as text,
// so callers cast small integers and enums to int first.
TFieldType TypeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return TFieldType::ftBoolean;
    case QMetaType::Double: return TFieldType::ftFloat;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return TFieldType::ftInteger;
    default: return TFieldType::ftString;
    }
}

// Builds a statement with its parameters set but does not run it; the caller owns it and calls
// Open or ExecSql. Parameter names are given without the colon they have in the SQL.
std::unique_ptr<TVXSqlBase> Statement(TVXDatabase* db, const QString& sql, const QVariantMap& params = {})
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q->SetParam(it.key(), it.value(), TypeOf(it.value()));
    return q;
}

// Booleans come out as the numbers 0 or 1, and a database NULL as an invalid variant, so it stays
// distinguishable from 0 and from an empty text.
QVariant ValueOf(const TVXField& f)
{
    if (f.IsNull())
        return QVariant();
    switch (f.Kind()) {
    case TVXValue::Kind::Int:
    case TVXValue::Kind::Bool: return QVariant(qlonglong(f.AsLargeInt()));
    case TVXValue::Kind::Float: return QVariant(f.AsFloat());
    default: return QVariant(f.AsString());
    }
}

// The order settles which row counts if several exist: DoGetLast and DoSetLast both take the
// first, the one with the lowest UserdatenID.
const QString kLastYearSelect =
    QStringLiteral("SELECT UserdatenID, Wert FROM Userdaten WHERE Gruppe = 'User' AND Eintrag = 'steuerjahr' ORDER BY UserdatenID");

// The columns of table taxviewer after steuerjahr, in the table's order, each with its record field.
enum class Gruppe { Keine, Soli, Steuerfreizurv, Fahrtenaufwendung, Rueruprente };

// There is no default branch, so a compiler that checks enum switches can point here when a group
// is added.
QString GruppenText(Gruppe g)
{
    switch (g) {
    case Gruppe::Soli: return QStringLiteral("dberror: (soli)");
    case Gruppe::Steuerfreizurv: return QStringLiteral("dberror: (steuerfreizurv)");
    case Gruppe::Fahrtenaufwendung: return QStringLiteral("dberror: (fahrtenaufwendung)");
    case Gruppe::Rueruprente: return QStringLiteral("dberror: (rueruprente)");
    case Gruppe::Keine: break;
    }
    return QString();
}

// Calls f(column, group, field, isDate) for every stored field of the record.
template <typename Fall, typename F>
void Spalten(Fall& fall, F&& f)
{
    // Fall is deduced with its constness: loading passes a writable record and gets writable
    // references, saving passes a const one. The fields differ in type, so f has to be a generic
    // lambda.
    auto& g = fall.grunddaten;
    auto& e = fall.einnahmen;
    auto& w = fall.werbungskosten;
    auto& k = fall.weitereeinkuenfte;
    auto& s = fall.sonderausgaben;
    auto& a = fall.weitereabzuege;
    // A column marked N has to exist in the table: it is read and written without a check. One
    // that older files may lack needs a group, or loading and saving such a file would ask for an
    // unknown column.
    const Gruppe N = Gruppe::Keine;
    f("familienstand", N, g.familienstand, false);
    f("alleinestehend", N, g.alleinestehend, false);
    // The two birthdays are the only columns with isDate set; loading replaces a value of 0 or
    // less in them by kGeburtstagStandard.
    f("geburtstag1", N, g.geburtstag1, true);
    f("geburtstag2", N, g.geburtstag2, true);
    f("religion1", N, g.religion1, false);
    f("religion2", N, g.religion2, false);
    f("kinderunter18", N, g.kinderunter18, false);
    f("kinderueber18ausb", N, g.kinderueber18ausb, false);
    f("kinderueber18sonst", N, g.kinderueber18sonst, false);
    f("bruttolohn1", N, e.bruttolohn1, false);
    f("bruttolohn2", N, e.bruttolohn2, false);
    f("lohnsteuer1", N, e.lohnsteuer1, false);
    f("lohnsteuer2", N, e.lohnsteuer2, false);
    f("soli1", Gruppe::Soli, e.soli1, false);
    f("soli2", Gruppe::Soli, e.soli2, false);
    f("kirchensteuer1", N, e.kirchensteuer1, false);
    f("kirchensteuer2", N, e.kirchensteuer2, false);
    f("altersbezuege1", N, e.altersbezuege1, false);
    f("altersbezuege2", N, e.altersbezuege2, false);
    f("sozialversicherung1", N, e.sozialversicherung1, false);
    f("sozialversicherung2", N, e.sozialversicherung2, false);
    f("svfreimitvorsorge1", N, e.svfreimitvorsorge1, false);
    f("svfreimitvorsorge2", N, e.svfreimitvorsorge2, false);
    f("steuerfreizurv1", Gruppe::Steuerfreizurv, e.steuerfreizurv1, false);
    f("steuerfreizurv2", Gruppe::Steuerfreizurv, e.steuerfreizurv2, false);
    f("arbeitkm1", N, w.arbeitkm1, false);
    f("arbeitkm2", N, w.arbeitkm2, false);
    f("tagemitpkw1", N, w.tagemitpkw1, false);
    f("tagemitpkw2", N, w.tagemitpkw2, false);
    f("tagemitsonstigem1", N, w.tagemitsonstigem1, false);
    f("tagemitsonstigem2", N, w.tagemitsonstigem2, false);
    // Where .value is passed, only that member is stored and loaded; anything else the field holds
    // stays as the target record had it.
    f("fahrtenaufwendung1", Gruppe::Fahrtenaufwendung, w.fahrtenaufwendung1.value, false);
    f("fahrtenaufwendung2", Gruppe::Fahrtenaufwendung, w.fahrtenaufwendung2.value, false);
    f("dienstreisefahrzeug1", N, w.dienstreisefahrzeug1, false);
    f("dienstreisefahrzeug2", N, w.dienstreisefahrzeug2, false);
    f("dienstreisekm1", N, w.dienstreisekm1, false);
    f("dienstreisekm2", N, w.dienstreisekm2, false);
    f("dienstreise24h1", N, w.dienstreise24h1, false);
    f("dienstreise24h2", N, w.dienstreise24h2, false);
    f("dienstreise14h1", N, w.dienstreise14h1, false);
    f("dienstreise14h2", N, w.dienstreise14h2, false);
    f("dienstreise8h1", N, w.dienstreise8h1, false);
    f("dienstreise8h2", N, w.dienstreise8h2, false);
    f("kontofuehrung1", N, w.kontofuehrung1.value, false);
    f("kontofuehrung2", N, w.kontofuehrung2.value, false);
    f("arbeitsmittel1", N, w.arbeitsmittel1.value, false);
    f("arbeitsmittel2", N, w.arbeitsmittel2.value, false);
    f("berufsverbaende1", N, w.berufsverbaende1.value, false);
    f("berufsverbaende2", N, w.berufsverbaende2.value, false);
    f("bewerbung1", N, w.bewerbung1.value, false);
    f("bewerbung2", N, w.bewerbung2.value, false);
    f("haushaltumzug1", N, w.haushaltumzug1.value, false);
    f("haushaltumzug2", N, w.haushaltumzug2.value, false);
    f("einsatzwechsel1", N, w.einsatzwechsel1.value, false);
    f("einsatzwechsel2", N, w.einsatzwechsel2.value, false);
    f("unfall1", N, w.unfall1.value, false);
    f("unfall2", N, w.unfall2.value, false);
    f("erstattungen1", N, w.erstattungen1.value, false);
    f("erstattungen2", N, w.erstattungen2.value, false);
    f("kapitalsteuerfrei", N, k.kapitalsteuerfrei.value, false);
    f("werbungskosten", N, k.werbungskosten.value, false);
    f("selbstarbeit", N, k.selbstarbeit.value, false);
    f("gewerbe", N, k.gewerbe.value, false);
    f("landforst", N, k.landforst.value, false);
    f("vermietung", N, k.vermietung.value, false);
    f("sonstiges", N, k.sonstiges.value, false);
    f("abziehbar", N, s.abziehbar.value, false);
    f("spenden", N, s.spenden.value, false);
    f("schulgeld", N, s.schulgeld.value, false);
    f("riestereigen", N, s.riestereigen.value, false);
    f("riesterzulage", N, s.riesterzulage.value, false);
    f("pflegefreiwillig", N, s.pflegefreiwillig.value, false);
    f("vskapitalwahl", N, s.vskapitalwahl.value, false);
    f("vsohnekapitalwahl", N, s.vsohnekapitalwahl.value, false);
    f("rueruprente", Gruppe::Rueruprente, s.rueruprente.value, false);
    // Shares the group of rueruprente, so a table lacking either of the two columns has both
    // skipped.
    f("steuerfreiagbeitrag", Gruppe::Rueruprente, s.steuerfreiagbeitrag.value, false);
    f("agbelastungen", N, a.agbelastungen.value, false);
    f("andereabzuege", N, a.andereabzuege.value, false);
    f("vorauszahlungen", N, a.vorauszahlungen.value, false);
    f("progressionsvb", N, a.progressionsvb.value, false);
}

// The groups some of whose columns the table lacks (files of older versions).
QSet<Gruppe> FehlendeGruppen(const QSet<QString>& vorhanden)
{
    // The empty record only serves to walk the column list. One missing column marks its whole
    // group: with soli1 present and soli2 absent, Soli is reported and neither column is used. The
    // names in vorhanden must be in lower case, like those in Spalten.
    QSet<Gruppe> fehlend;
    TSteuerfall leer;
    Spalten(leer, [&](const char* name, Gruppe g, auto&, bool) {
        if (g != Gruppe::Keine && !vorhanden.contains(QString::fromLatin1(name)))
            fehlend.insert(g);
    });
    return fehlend;
}

// The condition is never true, so the query delivers the column definitions without reading a row.
// Names are lowered to match the spelling in Spalten.
QSet<QString> TaxviewerSpalten(TVXDatabase* db)
{
    auto q = Statement(db, QStringLiteral("SELECT * FROM taxviewer WHERE 1 = 0"));
    q->Open();
    QSet<QString> names;
    for (const TVXFieldDef& d : q->GetFields())
        names.insert(d.name.toLower());
    return names;
}

// The IDs are integers and can stand in the SQL text without quoting. An empty list would give "IN
// ()", which SQLite accepts and which matches no row.
QString KategorieFilter()
{
    QStringList ids;
    for (int id : SteuerPxKategorien())
        ids << QString::number(id);
    return ids.join(QStringLiteral(", "));
}

// The year's tax-relevant bookings; outbox orders' hidden bookings are no payments yet. Tax
// categories are above 0: the condition lets the index of tax-categorised bookings answer the
// year, where otherwise every booking of the file would be read for it.
QString BuchungsAbfrage()
{
    // GetItemsFromDB and DoPutItems read these columns by position, from 0 for BuchungID to 8 for
    // AbschreibungsDauer, so a change of order here has to be followed there. The NULL test for
    // Standort is needed because NULL <> 1 is not true in SQL and would drop such bookings.
    return QStringLiteral("SELECT BuchungID, BuchungsDatum, KategorieID2, Kategorie2, BetragEUR, Status, SteuerRelevanz, "
                          "SteuerAbschreibung, AbschreibungsDauer FROM Kategorie INNER JOIN Buchung ON Kategorie.KategorieID = "
                          "Buchung.KategorieID2 WHERE KategorieID2 IN (")
         + KategorieFilter()
         + QStringLiteral(") AND KategorieID2 > 0 AND BuchungsDatum >= :pVon AND BuchungsDatum < :pBis AND (Standort IS NULL OR "
                          "Standort <> 1)");
}

// The window includes its start and excludes its end. For 2024 it runs from 45292 up to but not
// including 45658, so a booking on 31 December with a time of day, such as 45657.75, still belongs
// to the year.
QVariantMap Fenster(int year)
{
    return {{QStringLiteral("pVon"), SteuerJahrBeginn(year)}, {QStringLiteral("pBis"), SteuerJahrBeginn(year + 1)}};
}

} // namespace

// Dates are stored as days since 30 December 1899; 1 January 2024 gives 45292.
double SteuerJahrBeginn(int year)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(year, 1, 1)));
}

// CheckDB opens the file, so path and password have to be set before it runs. A failed check does
// not throw here but leaves m_valid false.
TDAOSteuer::TDAOSteuer(const QString& dbPath, const QString& password) : m_path(dbPath), m_password(password)
{
    m_valid = CheckDB();
}

TDAOSteuer::~TDAOSteuer()
{
    // Overwrites this object's characters; if the text is shared with another QString, Qt detaches
    // first and the other one keeps its content.
    m_password.fill(QLatin1Char('\0'));
}

// Sets db only through the connect call. kDbNotFound means that CheckDB never saw the file;
// kDbNotOpened means that it has gone since or could not be connected.
int TDAOSteuer::OpenDB(std::unique_ptr<TVXDatabase>& db) const
{
    if (!m_fileFound)
        return kDbNotFound;
    // The engine would make a new, empty file where the old one was removed.
    if (!QFileInfo(m_path).isFile())
        return kDbNotOpened;
    QString why;
    db = ConnectFromIni(m_path, m_password, QStringLiteral("PX4DZO"), &why);
    if (!db) {
        LogFailure(QStringLiteral("OpenDatabase"), m_path, why, false);
        return kDbNotOpened;
    }
    // Each operation reads its rows once on a connection of its own: a page cache for the whole
    // file would only cost an allocation for every page read.
    sqlite3_exec(static_cast<sqlite3*>(db->GetNativeConnection()), "PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
    return kDbOk;
}

// Keeps one connection open for several operations, which Frame then uses instead of opening its
// own. Sessions may be nested: an inner one finds m_sitzung set and does nothing.
TDAOSteuer::Sitzung::Sitzung(TDAOSteuer& dao) : m_dao(dao)
{
    if (m_dao.m_sitzung || !m_dao.m_fileFound)
        return;
    // A file that does not open leaves the steps to open it themselves and report it.
    if (m_dao.OpenDB(m_dao.m_sitzung) == kDbOk)
        m_eigene = true;
    else
        m_dao.m_sitzung.reset();
}

TDAOSteuer::Sitzung::~Sitzung()
{
    // Only the session that opened the connection closes it, so the end of an inner one leaves the
    // outer one's connection in place.
    if (m_eigene)
        m_dao.m_sitzung.reset();
}

// Runs work on a connection and passes its result through. A failed open returns its code without
// calling work; an exception derived from std::exception is logged under the given name and
// becomes kDbException.
template <typename F>
int TDAOSteuer::Frame(const QString& name, F&& work)
{
    // Declared outside the try block so that the connection outlives the statements and
    // transactions created inside work, also when an exception unwinds them.
    std::unique_ptr<TVXDatabase> eigene;
    TVXDatabase* db = m_sitzung.get();
    if (!db) {
        const int rc = OpenDB(eigene);
        if (rc != kDbOk)
            return rc;
        db = eigene.get();
    }
    try {
        return work(db);
    } catch (const std::exception& e) {
        LogFailure(name, QStringLiteral("dberror"), QString::fromUtf8(e.what()), false);
        return kDbException;
    }
}

// Rows are gathered in a local result and handed over at the end, so a failure while reading
// leaves out unchanged.
int TDAOSteuer::ExecuteSelect(const QString& sql, const QVariantMap& params, TSteuerRows& out)
{
    return Frame(QStringLiteral("ExecuteSelect"), [&](TVXDatabase* db) {
        Log(QStringLiteral("ExecuteSelect: ") + sql);
        auto q = Statement(db, sql, params);
        q->Open();
        TSteuerRows r;
        for (const TVXFieldDef& d : q->GetFields())
            r.columns << d.name;
        TVXDataSet* ds = q->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QVariantList row;
            for (int i = 0; i < r.columns.size(); ++i)
                row << ValueOf(ds->Field(i));
            r.rows << row;
        }
        // Rows are appended, and the column names of the first select are kept. Several selects
        // can thus fill one result, provided their columns have the same order.
        if (out.columns.isEmpty())
            out.columns = r.columns;
        out.rows << r.rows;
        Log(QStringLiteral("ExecuteSelect: %1 rows").arg(r.rows.size()));
        return int(kDbOk);
    });
}

int TDAOSteuer::ExecuteActionQuery(const QString& sql, const QVariantMap& params, int& rows)
{
    // Cleared first, so a call that fails before the count is taken reports 0.
    rows = 0;
    return Frame(QStringLiteral("ExecuteActionQuery"), [&](TVXDatabase* db) {
        Log(QStringLiteral("ExecuteActionQuery: \n") + sql);
        Statement(db, sql, params)->ExecSql();
        // SQLite keeps this count per connection and for the latest change only, so it is read
        // right after the statement and on the same connection.
        rows = sqlite3_changes(static_cast<sqlite3*>(db->GetNativeConnection()));
        Log(QStringLiteral("ExecuteActionQuery: rows affected (%1)").arg(rows));
        return int(kDbOk);
    });
}

// Success needs both a code that is not negative and at least one year, so a readable file with an
// empty taxviewer is not valid. The version is optional: without a row m_version stays as it was.
bool TDAOSteuer::CheckDB()
{
    m_jahre.clear();
    if (!QFileInfo(m_path).isFile()) {
        Log(QStringLiteral("checkdb: db-file not found (%1)").arg(m_path));
        return false;
    }
    // Has to be set before the session below, because Sitzung and OpenDB both refuse to open while
    // it is false.
    m_fileFound = true;
    const Sitzung sitzung(*this);
    int rc = kDbOk;
    QList<int> jahre;
    // Every exit after the file was found goes through here, so the log shows what was known by
    // then.
    auto done = [&](int code) {
        Log(QStringLiteral("checkdb: %1 Version(%2) Steuerjahr (%3)").arg(code).arg(m_version).arg(m_steuerJahr));
        return code >= 0 && !m_jahre.isEmpty();
    };
    TSteuerRows version;
    rc = ExecuteSelect(QStringLiteral("SELECT DBVersion AS Version FROM Version"), {}, version);
    if (rc != kDbOk)
        return done(rc);
    if (!version.rows.isEmpty())
        m_version = version.rows.first().value(0).toString().trimmed().left(10);
    TSteuerRows years;
    // 2004 is the first year accepted, the same limit as in InitLastSteuerJahr and GetUserFromDB.
    rc = ExecuteSelect(QStringLiteral("SELECT steuerjahr AS Jahr FROM taxviewer WHERE steuerjahr > 2003 ORDER BY steuerjahr DESC"), {}, years);
    if (rc != kDbOk || years.rows.isEmpty())
        return done(rc);
    for (const QVariantList& row : years.rows)
        m_jahre << row.value(0).toInt();
    // The years come in descending order, so the first is the newest. It is also the current year
    // until a stored one replaces it.
    m_newest = m_steuerJahr = m_jahre.first();
    // The result is either a year or a code. With 2023 and 2021 in the file and "2021" stored,
    // m_newest stays 2023 and m_steuerJahr becomes 2021. Without a stored row one is added for the
    // newest year.
    int r = GetLastSteuerJahr(m_newest);
    if (r == kDbNoLastYear)
        r = InitLastSteuerJahr(m_newest);
    else if (r > 0)
        m_steuerJahr = r;
    return done(r < 0 ? r : 0);
}

int TDAOSteuer::DoGetLast(TVXDatabase* db, int defaultYear)
{
    auto q = Statement(db, kLastYearSelect);
    q->Open();
    if (!q->HasRows())
        return kDbNoLastYear;
    // A stored text that is no number counts as the default year; only a missing row yields
    // kDbNoLastYear.
    bool ok = false;
    const int year = q->FieldByName(QStringLiteral("Wert")).AsString().trimmed().toInt(&ok);
    const int result = ok ? year : defaultYear;
    Log(QStringLiteral("GetLastSteuerJahr result: (%1)").arg(result), false);
    return result;
}

int TDAOSteuer::GetLastSteuerJahr(int defaultYear)
{
    return Frame(QStringLiteral("GetLastSteuerJahr"), [&](TVXDatabase* db) { return DoGetLast(db, defaultYear); });
}

// Needs the caller's transaction, since the ID is worked out from the current maximum: with 41 as
// the highest ID the new row gets 42.
int TDAOSteuer::DoInitLast(TVXDatabase* db, int year)
{
    auto m = Statement(db, QStringLiteral("SELECT MAX(UserdatenID) AS ID FROM Userdaten"));
    m->Open();
    const int max = m->HasRows() ? m->FieldByName(QStringLiteral("ID")).AsInteger() : 0;
    // Without a positive ID to count on from, no row is added, yet the result is kDbOk; callers
    // cannot take that code as proof of a row.
    if (max <= 0)
        return kDbOk;
    Statement(db,
              QStringLiteral("INSERT INTO Userdaten (UserdatenID, Gruppe, Eintrag, Wert) VALUES (:pID, 'User', 'steuerjahr', :pWert)"),
              {{QStringLiteral("pID"), max + 1}, {QStringLiteral("pWert"), QString::number(year)}})
        ->ExecSql();
    return kDbOk;
}

int TDAOSteuer::InitLastSteuerJahr(int year)
{
    if (year < 2004)
        return kDbInvalidData;
    const int rc = Frame(QStringLiteral("InitLastSteuerJahr"), [&](TVXDatabase* db) {
        // The next free ID and the row are one step: nobody takes the ID in between.
        TVXTransaction tx(db);
        const int r = DoInitLast(db, year);
        tx.Commit();
        return r;
    });
    Log(QStringLiteral("InitLastSteuerJahr[%1] result: (%2)").arg(year).arg(rc), false);
    return rc;
}

// Changes an existing row only; without one it returns kDbOk and leaves m_steuerJahr alone. The
// SQL compares with IS NOT rather than <> so that a NULL in Wert is replaced too.
int TDAOSteuer::DoSetLast(TVXDatabase* db, int year)
{
    auto q = Statement(db, kLastYearSelect);
    q->Open();
    if (!q->HasRows())
        return kDbOk;
    // The same year again writes nothing: a commit on this connection would make the program's
    // own connection read and decipher every page it holds once more.
    Statement(db, QStringLiteral("UPDATE Userdaten SET Wert = :pWert WHERE UserdatenID = :pID AND Wert IS NOT :pWert"),
              {{QStringLiteral("pWert"), QString::number(year)},
               {QStringLiteral("pID"), q->FieldByName(QStringLiteral("UserdatenID")).AsInteger()}})
        ->ExecSql();
    m_steuerJahr = year;
    return kDbOk;
}

// Returns nothing: a failure shows in the log only, and m_steuerJahr then keeps its year unless
// the update itself went through.
void TDAOSteuer::SetLastSteuerJahr(int year)
{
    Log(QStringLiteral("SetLastSteuerJahr: \n") + kLastYearSelect);
    const int rc = Frame(QStringLiteral("SetLastSteuerJahr"), [&](TVXDatabase* db) { return DoSetLast(db, year); });
    Log(QStringLiteral("SetLastSteuerJahr: result (%1)").arg(rc));
}

int TDAOSteuer::GetUserFromDB(TSteuerfall& target, TSteuerfall& key, bool neuesJahrErlaubt)
{
    // The key is also an output: a year below 2004 is replaced by the current one, and the caller
    // finds the year really used in it.
    if (key.grunddaten.steuerjahr < 2004)
        key.grunddaten.steuerjahr = std::uint16_t(m_steuerJahr);
    const int year = key.grunddaten.steuerjahr;
    return Frame(QStringLiteral("GetUserFromDB"), [&](TVXDatabase* db) {
        const QString sql = QStringLiteral("SELECT * FROM taxviewer WHERE steuerjahr = :pJahr");
        Log(QStringLiteral("GetUserFromDB: \n") + sql);
        auto q = Statement(db, sql, {{QStringLiteral("pJahr"), year}});
        q->Open();
        // A year of the law that the file holds no row for yet starts from the basic data of the
        // year before it (as the file's own new years do); its amounts start empty.
        const bool neuesJahr = neuesJahrErlaubt && !q->HasRows();
        if (neuesJahr) {
            // Descending order puts the nearest earlier year first. If the file holds 2021 and
            // 2023 and 2022 is asked for, the row of 2021 is taken.
            q = Statement(db, QStringLiteral("SELECT * FROM taxviewer WHERE steuerjahr < :pJahr AND steuerjahr > 2003 ORDER BY steuerjahr DESC"),
                          {{QStringLiteral("pJahr"), year}});
            q->Open();
        }
        if (!q->HasRows()) {
            Log(QStringLiteral("GetUserFromDB: %1").arg(kDbNoUserData));
            return int(kDbNoUserData);
        }
        QSet<QString> vorhanden;
        for (const TVXFieldDef& d : q->GetFields())
            vorhanden.insert(d.name.toLower());
        const QSet<Gruppe> fehlend = FehlendeGruppen(vorhanden);
        for (Gruppe g : fehlend)
            LogFailure(QStringLiteral("GetUserFromDB"), GruppenText(g), QStringLiteral("column missing"), true);
        // Read into a copy: a failure half-way leaves the target as it was.
        TSteuerfall fall = target;
        fall.grunddaten.steuerjahr = std::uint16_t(q->FieldByName(QStringLiteral("steuerjahr")).AsInteger());
        Spalten(fall, [&](const char* name, Gruppe g, auto& field, bool isDate) {
            using T = std::remove_reference_t<decltype(field)>;
            // Keine is never in the set, so ungrouped columns always pass. A missing column gives
            // the empty value of its type, not what the target held before.
            if (fehlend.contains(g)) {
                field = T{};
                return;
            }
            const TVXField f = q->FieldByName(QString::fromLatin1(name));
            // The branch is chosen by the field's type at compile time; whatever is neither bool
            // nor double is read as an integer and cast to its own type.
            if constexpr (std::is_same_v<T, bool>)
                field = f.AsBoolean();
            else if constexpr (std::is_same_v<T, double>) {
                field = f.AsFloat();
                if (isDate && field <= 0)
                    field = kGeburtstagStandard;
            } else
                field = T(f.AsInteger());
        });
        // Only grunddaten come from the earlier row. All else is taken from target, so the amounts
        // are empty only if the caller passes an empty record. The year is set last because the
        // copied basic data carry the earlier one.
        if (neuesJahr) {
            TSteuerfall leer = target;
            leer.grunddaten = fall.grunddaten;
            leer.grunddaten.steuerjahr = std::uint16_t(year);
            fall = leer;
        }
        target = fall;
        Log(QStringLiteral("GetUserFromDB: %1").arg(kDbOk));
        return int(kDbOk);
    });
}

// Belongs inside the caller's transaction, as a new year takes an insert and then an update. With
// anlegen false a missing year returns kDbNoUserData before anything is written.
int TDAOSteuer::DoPutUser(TVXDatabase* db, const TSteuerfall& fall, int year, bool anlegen)
{
    auto exists = Statement(db, QStringLiteral("SELECT steuerjahr FROM taxviewer WHERE steuerjahr = :pJahr"), {{QStringLiteral("pJahr"), year}});
    exists->Open();
    const QSet<QString> spalten = TaxviewerSpalten(db);
    if (!exists->HasRows()) {
        if (!anlegen)
            return kDbNoUserData;
        // The first save of a new year adds its row as a copy of the newest one (every column is
        // required), which the values below then overwrite.
        QStringList namen, werte;
        // Both lists grow in the same loop, so names and values stay paired although a set has no
        // fixed order. The result reads like ([steuerjahr], [spenden]) SELECT :pJahr, [spenden].
        for (const QString& c : spalten) {
            namen << QLatin1Char('[') + c + QLatin1Char(']');
            werte << (c == QLatin1String("steuerjahr") ? QStringLiteral(":pJahr") : QLatin1Char('[') + c + QLatin1Char(']'));
        }
        Statement(db,
                  QStringLiteral("INSERT INTO taxviewer (%1) SELECT %2 FROM taxviewer WHERE steuerjahr = (SELECT MAX(steuerjahr) FROM taxviewer)")
                      .arg(namen.join(QStringLiteral(", ")), werte.join(QStringLiteral(", "))),
                  {{QStringLiteral("pJahr"), year}})
            ->ExecSql();
        // Asks again because the insert copies a row: in an empty table there is none to copy,
        // nothing is added, and the year is still missing.
        exists->Close();
        exists->Open();
        if (!exists->HasRows())
            return kDbNoUserData;
    }
    const QSet<Gruppe> fehlend = FehlendeGruppen(spalten);
    for (Gruppe g : fehlend)
        LogFailure(QStringLiteral("PutUserToDB"), GruppenText(g), QStringLiteral("column missing"), true);
    QStringList sets;
    QVariantMap params{{QStringLiteral("pJahr"), year}};
    // Each column adds one assignment and its parameter, as in "spenden = :pspenden". Columns of a
    // missing group are left out, since naming them would fail the whole update. steuerjahr is not
    // in the list, so it serves only to find the row.
    Spalten(fall, [&](const char* name, Gruppe g, const auto& field, bool) {
        if (fehlend.contains(g))
            return;
        const QString col = QString::fromLatin1(name);
        sets << col + QStringLiteral(" = :p") + col;
        using T = std::remove_cv_t<std::remove_reference_t<decltype(field)>>;
        // bool and double keep their type, and the rest become int, so TypeOf binds none of them
        // as text.
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double>)
            params.insert(QStringLiteral("p") + col, field);
        else
            params.insert(QStringLiteral("p") + col, int(field));
    });
    Statement(db, QStringLiteral("UPDATE taxviewer SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE steuerjahr = :pJahr"),
              params)
        ->ExecSql();
    return kDbOk;
}

int TDAOSteuer::PutUserToDB(const TSteuerfall& fall, int year, bool anlegen)
{
    return Frame(QStringLiteral("PutUserToDB"), [&](TVXDatabase* db) {
        Log(QStringLiteral("PutUserToDB: \nUPDATE taxviewer ... WHERE steuerjahr = %1").arg(year));
        // Covers both the copied row and its update, so a new year is not committed with the old
        // year's values if the update throws.
        TVXTransaction tx(db);
        const int rc = DoPutUser(db, fall, year, anlegen);
        tx.Commit();
        Log(QStringLiteral("PutUserToDB: %1").arg(rc));
        return rc;
    });
}

// Appends to the list and does not clear it. Items are built in a local list first, so a failure
// while reading leaves the caller's list as it was.
int TDAOSteuer::GetItemsFromDB(TSteuerItemList* items, int year)
{
    if (!items)
        return kDbInvalidData;
    return Frame(QStringLiteral("GetItemsFromDB"), [&](TVXDatabase* db) {
        const QString sql = BuchungsAbfrage();
        Log(QStringLiteral("GetItemsFromDB: \n") + sql);
        auto q = Statement(db, sql, Fenster(year));
        q->Open();
        TSteuerItemList neu;
        TVXDataSet* ds = q->GetDataSet();
        neu.reserve(q->GetRecordCount());
        for (ds->First(); !ds->Eof(); ds->Next()) {
            TSteuerItem item;
            item.dbid = ds->Field(0).AsInteger();
            const TVXField relevanz = ds->Field(6);
            // NULL means 0 here; other values are converted by RelevanzAusDb, the counterpart of
            // RelevanzFuerDb in DoPutItems.
            item.steuerrelevanz = relevanz.IsNull() ? 0 : RelevanzAusDb(relevanz.AsInteger());
            item.pxid = ds->Field(2).AsInteger();
            item.SetKategorieName(ds->Field(3).AsString());
            item.betrag = ds->Field(4).AsFloat();
            item.buchungstag = ds->Field(1).AsFloat();
            item.abschreibungdauer = ds->Field(8).AsInteger();
            item.abschreibungnutzen = ds->Field(7).AsBoolean();
            // Called after the fields above are filled, so the classification sees the whole
            // booking.
            ClassifySteuerItem(item);
            neu.append(std::move(item));
        }
        const int count = int(neu.size());
        items->append(std::move(neu));
        Log(QStringLiteral("GetItemsFromDB: creating %1 Steueritems (%2)").arg(count).arg(items->size()));
        return int(kDbOk);
    });
}

// Reports the list positions it wrote in written and leaves the geaendert flags alone, because the
// caller's commit is still to come. A null list is nothing to do, not an error.
int TDAOSteuer::DoPutItems(TVXDatabase* db, TSteuerItemList* items, int year, QList<int>& written)
{
    if (!items)
        return kDbOk;
    QHash<int, int> geaendert; // booking ID -> first item of the list with it
    for (int i = 0; i < items->size(); ++i)
        if (!geaendert.contains(items->at(i).dbid))
            geaendert.insert(items->at(i).dbid, i);
    // Only the first item with a given booking ID decides: if it is unchanged, its entry goes. The
    // iterator returned by erase continues the loop.
    for (auto it = geaendert.begin(); it != geaendert.end();)
        it = items->at(it.value()).geaendert ? std::next(it) : geaendert.erase(it);
    if (geaendert.isEmpty())
        return kDbOk;
    // Only bookings the year's query still returns are written (one may have moved meanwhile).
    auto q = Statement(db, BuchungsAbfrage(), Fenster(year));
    q->Open();
    // One statement serves all bookings; every round sets all four parameters anew before it runs.
    auto upd = Statement(db, QStringLiteral("UPDATE Buchung SET SteuerRelevanz = :pRel, SteuerAbschreibung = :pAbs, "
                                            "AbschreibungsDauer = :pDauer WHERE BuchungID = :pID"));
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int id = ds->Field(0).AsInteger();
        const auto it = geaendert.constFind(id);
        if (it == geaendert.constEnd())
            continue;
        const TSteuerItem& item = items->at(it.value());
        upd->SetParam(QStringLiteral("pRel"), RelevanzFuerDb(item.steuerrelevanz), TFieldType::ftInteger);
        upd->SetParam(QStringLiteral("pAbs"), item.abschreibungnutzen ? 1 : 0, TFieldType::ftInteger);
        upd->SetParam(QStringLiteral("pDauer"), int(item.abschreibungdauer), TFieldType::ftInteger);
        upd->SetParam(QStringLiteral("pID"), id, TFieldType::ftInteger);
        upd->ExecSql();
        // The position has to be noted before the erase, which makes the iterator invalid.
        // Removing the entry also means a booking is written at most once.
        written << it.value();
        geaendert.erase(it);
    }
    return kDbOk;
}

int TDAOSteuer::PutItemsToDB(TSteuerItemList* items, int year)
{
    return Frame(QStringLiteral("PutItemsToDB"), [&](TVXDatabase* db) {
        Log(QStringLiteral("PutItemsToDB:\n") + BuchungsAbfrage());
        QList<int> written;
        TVXTransaction tx(db);
        const int rc = DoPutItems(db, items, year, written);
        tx.Commit();
        // The flags are cleared only after the commit, so a write that throws leaves the items
        // marked for the next attempt. With a null list written is empty, and the pointer is not
        // used.
        for (int i : written)
            (*items)[i].geaendert = false;
        Log(QStringLiteral("PutItemsToDB: changed %1 Steueritems (%2)").arg(written.size()).arg(items ? items->size() : 0));
        return rc;
    });
}

// Puts the year's record, its changed bookings and the last used year into one transaction, so
// they are committed together. It calls the Do... methods because the public ones would each
// commit on their own.
int TDAOSteuer::SaveYear(const TSteuerfall& fall, TSteuerItemList* items, int year, bool anlegen)
{
    return Frame(QStringLiteral("SaveYear"), [&](TVXDatabase* db) {
        TVXTransaction tx(db);
        int rc = DoPutUser(db, fall, year, anlegen);
        // Leaves before the commit and before any booking is touched.
        if (rc != kDbOk) {
            Log(QStringLiteral("PutUserToDB: %1").arg(rc));
            return rc;
        }
        QList<int> written;
        DoPutItems(db, items, year, written);
        // DoSetLast only updates, so a missing row is added first. After that its update finds the
        // same year and writes nothing, but it still sets m_steuerJahr.
        if (DoGetLast(db, year) == kDbNoLastYear)
            DoInitLast(db, year);
        DoSetLast(db, year);
        tx.Commit();
        for (int i : written)
            (*items)[i].geaendert = false;
        Log(QStringLiteral("SaveYear: changed %1 Steueritems (%2)").arg(written.size()).arg(items ? items->size() : 0));
        return int(kDbOk);
    });
}

} // namespace px::taxview
