/*
 * Maintains the entries for securities, currencies and other assets in table Wertpapiere, each
 * with its current price, that price's date and an exchange rate. Lookups turn a code, ISIN or
 * name into a WPID, and list methods hand out result sets that stay open for the caller. Current
 * prices arrive in two ways: SetAktKursFallsNeuer takes over one newly stored quote, while
 * UpdateAktKurse recomputes them from the history in TDzoKurse. Short queries share m_tempSql, so
 * a result must be read before the next one runs. Statements that write past the loaded row need a
 * Refresh before the object shows them.
 */
#include "entities/securities/uDzoWertpapiere.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/securities/uDzoKurse.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <algorithm>
#include <cmath>

namespace px {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::NamedSql;
using entities::OpenBound;

namespace {

// The position plus 1 is the stored Wertpapiertyp, so the order must not change: Aktie is 1,
// Devise 7, Future 8, Sachwert 12, Versicherung 13. The type numbers written into the SQL below
// follow the same count.
const QStringList& TypNamen()
{
    static const QStringList namen = {QStringLiteral("Aktie"),        QStringLiteral("Anleihe"),         QStringLiteral("Genußschein"),
                                      QStringLiteral("Fonds"),        QStringLiteral("Konjunkturdaten"), QStringLiteral("Bezugsrecht"),
                                      QStringLiteral("Devise"),       QStringLiteral("Future"),          QStringLiteral("Option"),
                                      QStringLiteral("OS"),           QStringLiteral("Index"),           QStringLiteral("Sachwert"),
                                      QStringLiteral("Versicherung")};
    return namen;
}

QString Fehlertext(const QString& text, const std::exception& e)
{
    return text + QStringLiteral("\r\n") + QString::fromUtf8(e.what());
}

} // namespace

TDzoWertpapiere* DzoWertpapiere() { return GlobalDzoAs<TDzoWertpapiere>(GlobalDzo::Wertpapiere); }

// The display lists each get a query of their own, so the currency list can stay open while the
// securities list is read.
TDzoWertpapiere::TDzoWertpapiere(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Wertpapiere"));
    KeyField = QStringLiteral("WPID");
    SetLoadByID(false);
    const QString n = ClassName();
    m_qAuto = NamedSql(db, n + QStringLiteral("-Auto"));
    m_qBestand = NamedSql(db, n + QStringLiteral("-Bestand"));
    m_qListe = NamedSql(db, n + QStringLiteral("-Liste"));
    m_qDevisen = NamedSql(db, n + QStringLiteral("-Devisen"));
    m_qObjekte = NamedSql(db, n + QStringLiteral("-Objekte"));
    m_qTyp = NamedSql(db, n + QStringLiteral("-Typ"));
    m_qKurs = NamedSql(db, n + QStringLiteral("-Kurs"));
    m_qKursDevise = NamedSql(db, n + QStringLiteral("-KursDevise"));
}

TDzoWertpapiere::~TDzoWertpapiere()
{
    for (auto* q : {&m_qAuto, &m_qBestand, &m_qListe, &m_qDevisen, &m_qObjekte, &m_qTyp, &m_qKurs, &m_qKursDevise})
        if (*q)
            (*q)->Close();
}

// The base class goes first so that the values set here win. Price factor and exchange rate start
// at 1, which leaves a product unchanged.
void TDzoWertpapiere::InitFields()
{
    TStandardDzo::InitFields();
    SetWertpapiertyp(WpTyp::Aktie);
    SetWertpapiername(QString());
    SetWKN(QString());
    SetISIN(QString());
    SetPlaetzeID(0);
    SetLaenderID(0);
    SetBranchenID(0);
    SetSegmenteID(0);
    SetWaehrung(QStringLiteral("EUR"));
    SetKursfaktor(1);
    SetAktKurs(0);
    SetAktExchRate(1);
}

// The statement must have the ID as its first column. Only the first row counts, so callers that
// may match several rows order by WPID to get the lowest. m_tempSql is shared and therefore closed
// on both ways out.
int TDzoWertpapiere::IdOrDefault(const QString& sql, std::initializer_list<entities::TBoundValue> values, int def)
{
    if (!OpenBound(m_tempSql, sql, values)) {
        m_tempSql->Close();
        return def;
    }
    const int id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return id;
}

bool TDzoWertpapiere::Exists(int wpid)
{
    return IdOrDefault(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE WPID=:id"), {BindInt(QStringLiteral("id"), wpid)}, 0) > 0;
}

// Searches by one key only, the first that is not empty in the order WKN, ISIN, name. If a given
// WKN matches nothing, the ISIN is not tried. Returns -1 when nothing is found and erzeugen is
// false, and also after an exception, which is not reported to the user.
int TDzoWertpapiere::FindOrCreate(const QString& wkn, const QString& isin, const QString& name, const QString& waehrung, bool erzeugen)
{
    try {
        QString spalte, wert;
        if (!wkn.isEmpty())
            spalte = QStringLiteral("WKN"), wert = wkn;
        else if (!isin.isEmpty())
            spalte = QStringLiteral("ISIN"), wert = isin;
        else if (!name.isEmpty())
            spalte = QStringLiteral("Wertpapiername"), wert = name;
        else
            return -1; // nothing to look for: never just the first entry
        // Finds entries whose stored value starts with the search text: '12345' matches '123456',
        // and the lowest WPID wins. A column name cannot be a bound parameter, so it is put in
        // with arg() from the fixed names above, while the text itself is bound.
        const int id = IdOrDefault(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE substr(%1, 1, length(:p1))=:p2 ORDER BY WPID").arg(spalte),
                                   {BindText(QStringLiteral("p1"), wert), BindText(QStringLiteral("p2"), wert)}, -1);
        if (id > 0) {
            // The hit becomes the current row; a caller that needs its old position has to restore
            // it.
            Seek(id);
            return id;
        }
        if (!erzeugen)
            return -1;
        New();
        SetWertpapiername(name);
        SetWKN(wkn);
        SetISIN(isin);
        SetWertpapiertyp(WpTyp::Aktie);
        // 'DM' is stored under the currency code DEM, since rates are looked up by exact code.
        if (waehrung == QLatin1String("DM"))
            SetWaehrung(QStringLiteral("DEM"));
        else
            SetWaehrung(waehrung.isEmpty() ? QStringLiteral("EUR") : waehrung);
        // Read before Post, because another row may be current afterwards; PostKeepPosition deals
        // with the same effect.
        const int neu = GetID();
        SetKursfaktor(1);
        Post();
        return neu;
    } catch (const std::exception&) {
        return -1;
    }
}

// A type of 0 or less means not given, and the other type then fills both places: 12 and 0 search
// for IN (12, 12). The name must match in full; without a match the result is 0.
int TDzoWertpapiere::FindByNameUndTyp(const QString& name, int typ1, int typ2)
{
    return IdOrDefault(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE (Wertpapiername=:n) AND (Wertpapiertyp IN (:t1, :t2)) ORDER BY WPID"),
                       {BindText(QStringLiteral("n"), name), BindInt(QStringLiteral("t1"), typ1 > 0 ? typ1 : typ2),
                        BindInt(QStringLiteral("t2"), typ2 > 0 ? typ2 : typ1)},
                       0);
}

// Prefers the name, then the ISIN, then the WKN, the reverse of FindOrCreate. With all three empty
// it returns null without a query, so callers must test for that.
TVXDataSet* TDzoWertpapiere::QtAutovervollstaendigung(const QString& wkn, const QString& isin, const QString& name)
{
    QString spalte, wert;
    if (!name.isEmpty())
        spalte = QStringLiteral("Wertpapiername"), wert = name;
    else if (!isin.isEmpty())
        spalte = QStringLiteral("ISIN"), wert = isin;
    else if (!wkn.isEmpty())
        spalte = QStringLiteral("WKN"), wert = wkn;
    else
        return nullptr;
    // Type 7, the currencies, is never suggested. As in FindOrCreate the text has to match the
    // start of the column.
    OpenBound(m_qAuto.get(),
              QStringLiteral("SELECT WPID AS DatensatzID, %1 AS Bezeichnung FROM Wertpapiere WHERE (Wertpapiertyp<>7) "
                             "AND (substr(%1, 1, length(:p1))=:p2) ORDER BY %1")
                  .arg(spalte),
              {BindText(QStringLiteral("p1"), wert), BindText(QStringLiteral("p2"), wert)});
    return m_qAuto->GetDataSet();
}

// The set lies in the shared m_tempSql, so the caller must finish reading it before another method
// here runs a query through that object.
TVXDataSet* TDzoWertpapiere::QtByTyp(int typ, int sortSpalte)
{
    // For futures only the entries without a WKN are listed, by name; sortSpalte has no effect
    // here.
    if (typ == WpTyp::Future) {
        OpenBound(m_tempSql,
                  QStringLiteral("SELECT WPID, WKN, ISIN, Wertpapiername, Kursfaktor FROM Wertpapiere WHERE (Wertpapiertyp=8) and (WKN is null) "
                                 "ORDER BY Wertpapiername"),
                  {});
        return m_tempSql->GetDataSet();
    }
    // The amount of sortSpalte is the column number in the SELECT list and its sign sets the
    // direction. Clamping keeps ORDER BY on one of the five columns: 0 becomes 1, and 9 becomes 5.
    const int spalte = std::clamp(std::abs(sortSpalte), 1, 5);
    OpenBound(m_tempSql,
              QStringLiteral("SELECT WPID, WKN, ISIN, Wertpapiername, Kursfaktor FROM Wertpapiere WHERE (Wertpapiertyp=:t) ORDER BY %1 %2")
                  .arg(spalte)
                  .arg(sortSpalte < 0 ? QStringLiteral("ASC") : QStringLiteral("DESC")),
              {BindInt(QStringLiteral("t"), typ)});
    return m_tempSql->GetDataSet();
}

// Turns the position from 0 into a type from 1: 'Devise' stands at 6 and gives 7. An unknown name
// counts as Aktie.
int TDzoWertpapiere::GetTypNummer(const QString& name)
{
    const int i = TypNamen().indexOf(name);
    return i < 0 ? WpTyp::Aktie : i + 1;
}

// Reverse of GetTypNummer. The range test keeps 0 and unknown numbers from reading outside the
// list.
QString TDzoWertpapiere::GetTypBezeichnung(int typ)
{
    return typ >= 1 && typ <= TypNamen().size() ? TypNamen()[typ - 1] : QStringLiteral("n/a");
}

// One invalid ID stops the whole request before anything is deleted. Otherwise entries used in
// depot orders are skipped and named to the user at the end, while the rest are deleted.
int TDzoWertpapiere::DeleteByKvbIds(const tKeyValueBearbeitung& kv)
{
    QList<int> ids;
    if (!ReadKvbIds(kv, ids)) {
        MsgBox(QStringLiteral("Wertpapiere löschen: ungültige ID"), mtError, mbOk);
        return GetID();
    }
    QStringList benutzt;
    {
        TVXTransaction tx(m_db);
        for (int id : ids) {
            // Depot orders keep their security: their holdings and gains depend on it.
            if (OpenBound(m_tempSql,
                          QStringLiteral("SELECT Wertpapiere.Wertpapiername FROM DepotOrder INNER JOIN Wertpapiere "
                                         "ON DepotOrder.WertpapierID=Wertpapiere.WPID WHERE DepotOrder.WertpapierID=:id"),
                          {BindInt(QStringLiteral("id"), id)})) {
                benutzt << m_tempSql->GetDataSet()->Field(0).AsString();
                m_tempSql->Close();
                continue;
            }
            m_tempSql->Close();
            ExecBound(m_tempSql, QStringLiteral("DELETE * FROM Wertpapiere WHERE WPID=:id"), {BindInt(QStringLiteral("id"), id)});
            // The quotes go in the same transaction as their entry, so none are left behind
            // without an owner.
            if (TDzoKurse* kurse = DzoKurse())
                kurse->DeleteByWertpapier(id);
        }
        tx.Commit();
    }
    // Shown only after the commit, so the transaction does not stay open while the message waits
    // for the user.
    if (!benutzt.isEmpty())
        MsgBox(QStringLiteral("Folgende Wertpapiere werden in Depotaufträgen verwendet und wurden nicht gelöscht:\r\n") +
                   benutzt.join(QStringLiteral("\r\n")),
               mtError, mbOk);
    Refresh();
    return SeekNachLoeschen(this, ids);
}

// With wpid 0 it walks all loaded rows twice and returns how many it updated. With a single ID the
// result is 1 only for a currency, whose new rate is also written to the securities in that
// currency; a security updates its own row and gives 0, as does an unknown ID.
int TDzoWertpapiere::UpdateAktKurse(int wpid)
{
    TDzoKurse* kurse = DzoKurse();
    if (!kurse)
        return 0;
    int anzahl = 0;
    TVXTransaction tx(m_db);
    if (wpid == 0) {
        // Currencies first: the securities take their rates from them.
        for (int pass = 0; pass < 2; ++pass) {
            First();
            while (!GetEof() && GetRecordCount() > 0) {
                const int typ = GetWertpapiertyp();
                const int id = GetID();
                if (pass == 0 && typ == WpTyp::Devise) {
                    // A date of 0 means that the currency has no quote. GetAktKurs would then
                    // return 0, and converting with that would wipe out every amount, so the rate
                    // becomes 1.
                    const double datum = kurse->GetLetztesKursdatum(id);
                    SetAktKurs(datum == 0 ? 1.0 : RoundTo(5, kurse->GetAktKurs(id, true)));
                    SetKursfaktorDatum(std::floor(datum));
                    SetAktExchRate(1);
                    PostKeepPosition();
                    ++anzahl;
                } else if (pass == 1 && !WpTyp::OhneEigenenDevisenkurs(typ)) {
                    // The false makes a security without quotes come out at 1 instead of 0; its
                    // KursfaktorDatum is 0 in that case.
                    SetAktKurs(RoundTo(5, kurse->GetAktKurs(id, false)));
                    SetAktExchRate(RoundTo(5, kurse->GetDevisenKurs(GetWaehrung())));
                    SetKursfaktorDatum(std::floor(kurse->GetLetztesKursdatum(id)));
                    // Next() goes on from the current row, so posting must leave the walk where it
                    // was.
                    PostKeepPosition();
                    ++anzahl;
                }
                Next();
                if (GetEof())
                    break;
            }
        }
        tx.Commit();
        return anzahl;
    }
    if (!Seek(wpid))
        return 0;
    const int typ = GetWertpapiertyp();
    const bool devise = typ == WpTyp::Devise;
    const double datum = std::floor(kurse->GetLetztesKursdatum(wpid));
    SetAktKurs(RoundTo(5, kurse->GetAktKurs(wpid, devise)));
    SetKursfaktorDatum(datum);
    if (!devise) {
        SetAktExchRate(RoundTo(5, kurse->GetDevisenKurs(GetWaehrung())));
    } else {
        // Same rule as in the full run: a currency without a quote counts as 1, not as the 0 that
        // GetAktKurs returned.
        if (datum == 0)
            SetAktKurs(1);
        SetAktExchRate(1);
    }
    // Currency and rate are taken while this row is surely current, since the post can move the
    // position.
    const QString waehrung = GetWaehrung();
    const double kurs = GetAktKurs();
    PostKeepPosition();
    if (!devise) {
        tx.Commit();
        return 0;
    }
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    // Hands the new rate to the securities kept in this currency; types 7, 12 and 13 are left out.
    // The statement writes past the loaded rows, hence the Refresh after the commit.
    ExecBound(q.get(),
              QStringLiteral("UPDATE Wertpapiere SET AktExchRate=:r WHERE (Waehrung=:w) AND (Wertpapiertyp NOT IN (7, 12, 13))"),
              {BindFloat(QStringLiteral("r"), RoundTo(5, kurs)), BindText(QStringLiteral("w"), waehrung)});
    tx.Commit();
    Refresh();
    return 1;
}

// The LEFT JOIN keeps securities that have no depot orders. MinKursDatum is the same in every row:
// the oldest LetztesKursDatum of all these securities, where a missing date counts as 1. ORDER BY
// 6 and 4 are column positions, Nennwert and LetztesKursDatum, so they must be adjusted when the
// SELECT list changes.
TVXDataSet* TDzoWertpapiere::QtBestandFuerKursabfrage()
{
    OpenBound(m_qBestand.get(),
              QStringLiteral(" SELECT W.WPID, W.WKN, W.ISIN, W.LetztesKursDatum, W.Waehrung, Sum(O.Nennwert) AS Nennwert, "
                             "(SELECT Min(ifnull(W2.LetztesKursDatum, 1)) FROM Wertpapiere AS W2 "
                             "WHERE W2.Wertpapiertyp NOT IN (7, 12, 13)) AS MinKursDatum "
                             " FROM Wertpapiere AS W LEFT JOIN DepotOrder AS O ON (W.WPID = O.WertpapierID)"
                             " WHERE W.Wertpapiertyp NOT IN (7, 12, 13)"
                             " GROUP BY W.WPID, W.WKN, W.ISIN, W.LetztesKursDatum, W.Waehrung "
                             " ORDER BY 6 DESC, 4 DESC"),
              {});
    return m_qBestand->GetDataSet();
}

// Needs the exact code, unlike the prefix search in FindOrCreate, and returns 0 when there is no
// such currency.
int TDzoWertpapiere::GetWaehrungWPID(const QString& code)
{
    return IdOrDefault(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE (Wertpapiertyp=7) AND (WKN=:c) ORDER BY WPID"),
                       {BindText(QStringLiteral("c"), code)}, 0);
}

// Reports a failure as -1 instead of the 0 of GetWaehrungWPID. An empty code or one longer than
// five characters is turned down without a query.
int TDzoWertpapiere::FindWaehrungWPID(const QString& code)
{
    if (code.isEmpty() || code.size() > 5)
        return -1;
    const int id = GetWaehrungWPID(code);
    return id > 0 ? id : -1;
}

// The four texts are inputs and outputs: wkn and isin are the search keys, and a hit overwrites
// all four with the stored values. The ISIN is tried only if the WKN is empty or finds nothing.
// Without a hit all four are cleared, so a caller that still needs its keys must keep copies.
int TDzoWertpapiere::FindByWknIsin(QString& wkn, QString& isin, QString& waehrung, QString& name)
{
    const QString sql = QStringLiteral("SELECT WPID, WKN, ISIN, Waehrung, Wertpapiername FROM Wertpapiere WHERE %1=:v ORDER BY WPID");
    bool gefunden = !wkn.isEmpty() && OpenBound(m_tempSql, sql.arg(QStringLiteral("WKN")), {BindText(QStringLiteral("v"), wkn)});
    if (!gefunden && !isin.isEmpty())
        gefunden = OpenBound(m_tempSql, sql.arg(QStringLiteral("ISIN")), {BindText(QStringLiteral("v"), isin)});
    if (!gefunden) {
        m_tempSql->Close();
        wkn.clear();
        isin.clear();
        waehrung.clear();
        name.clear();
        return -1;
    }
    // The values are copied out before Close gives up the result set.
    const TVXDataSet* d = m_tempSql->GetDataSet();
    const int id = d->Field(0).AsInteger();
    wkn = d->Field(1).AsString();
    isin = d->Field(2).AsString();
    waehrung = d->Field(3).AsString();
    name = d->Field(4).AsString();
    m_tempSql->Close();
    return id;
}

// Always adds a row and does not look for an existing entry with the same code. The row that was
// current before is selected again at the end; the new one is known only by the returned ID.
int TDzoWertpapiere::AddWertpapier(const QString& wkn, const QString& isin, const QString& name, const QString& waehrung, int typ,
                                   double kursfaktor, const QString& bemerkung)
{
    // GetID is asked only when a row is loaded; -1 means there is no position to return to.
    const int vorher = GetActive() && GetRecordCount() > 0 ? GetID() : -1;
    const QString w = waehrung.isEmpty() ? QStringLiteral("EUR") : waehrung;
    New();
    SetWertpapiername(name);
    SetWKN(wkn);
    SetISIN(isin);
    SetWertpapiertyp(typ);
    SetKursfaktor(kursfaktor);
    // The entry keeps its currency: its rate and every valuation follow it.
    SetWaehrung(w);
    // A security starts with the latest rate of its currency, or 1 if that has no quote. Types
    // without a rate of their own keep the 1 from InitFields.
    if (!WpTyp::OhneEigenenDevisenkurs(typ))
        if (TDzoKurse* kurse = DzoKurse())
            SetAktExchRate(kurse->GetDevisenKurs(w));
    SetBemerkung(bemerkung);
    const int neu = GetID();
    PostKeepPosition();
    if (vorher > 0)
        Seek(vorher);
    return neu;
}

// Writes straight to the table without a Refresh, so a row already loaded keeps the old WKN until
// it is read again. SetISINById works the same way.
void TDzoWertpapiere::SetWKNById(int wpid, const QString& wkn)
{
    ExecBound(m_tempSql, QStringLiteral("UPDATE Wertpapiere SET WKN=:v WHERE WPID=:id"),
              {BindText(QStringLiteral("v"), wkn), BindInt(QStringLiteral("id"), wpid)});
}

void TDzoWertpapiere::SetISINById(int wpid, const QString& isin)
{
    ExecBound(m_tempSql, QStringLiteral("UPDATE Wertpapiere SET ISIN=:v WHERE WPID=:id"),
              {BindText(QStringLiteral("v"), isin), BindInt(QStringLiteral("id"), wpid)});
}

// 'Gold:12' gives 'Gold'. A text without a colon comes back whole, one that starts with a colon
// gives an empty string.
QString TDzoWertpapiere::TextVorDoppelpunkt(const QString& text)
{
    const qsizetype i = text.indexOf(QLatin1Char(':'));
    return i < 0 ? text : text.left(i);
}

// Null means only that the query failed, which the user has already been told. A list without rows
// is still returned as a set.
TVXDataSet* TDzoWertpapiere::OpenList(TVXSqlBase* q, const QString& sql, const QString& fehler)
{
    try {
        OpenBound(q, sql, {});
        return q->GetDataSet();
    } catch (const std::exception& e) {
        MsgBox(Fehlertext(fehler, e), mtError, mbOk);
        return nullptr;
    }
}

// Types up to 11 without 7 leave out currencies, Sachwert and Versicherung. Futures, type 8,
// appear both here and in QtObjektListe.
TVXDataSet* TDzoWertpapiere::QtWertpapierListe()
{
    return OpenList(m_qListe.get(),
                    QStringLiteral("SELECT WPID, WKN, ISIN, Wertpapiertyp, Wertpapiername, Kursfaktor FROM Wertpapiere "
                                   "WHERE (Wertpapiertyp<=11) AND (Wertpapiertyp<>7) ORDER BY Wertpapiername"),
                    QStringLiteral("PortFolio Wertpapiere: SQL!"));
}

TVXDataSet* TDzoWertpapiere::QtDevisenListe()
{
    return OpenList(m_qDevisen.get(),
                    QStringLiteral("SELECT WPID, WKN, Waehrung, Wertpapiername AS Devisenname, AktKurs AS AktuellerKurs, Wertpapiertyp "
                                   "FROM Wertpapiere WHERE (Wertpapiertyp=7) ORDER BY Wertpapiername"),
                    QStringLiteral("PortFolio Devisen: SQL!"));
}

// Sorted by type number first, so futures (8) come before Sachwert (12) and Versicherung (13),
// each group by name.
TVXDataSet* TDzoWertpapiere::QtObjektListe()
{
    return OpenList(m_qObjekte.get(),
                    QStringLiteral("SELECT WPID, Wertpapiername, Bemerkung, Wertpapiertyp FROM Wertpapiere "
                                   "WHERE (Wertpapiertyp IN (12, 8, 13)) ORDER BY Wertpapiertyp, Wertpapiername"),
                    QStringLiteral("PortFolio Objekte: SQL!"));
}

// True says that the statement ran without an error, not that an entry with this wpid exists.
bool TDzoWertpapiere::UpdateObjekt(const QString& name, const QString& bemerkung, int typ, int wpid)
{
    try {
        ExecBound(m_tempSql, QStringLiteral("UPDATE Wertpapiere SET Wertpapiername=:n, Bemerkung=:b, Wertpapiertyp=:t WHERE WPID=:id"),
                  {BindText(QStringLiteral("n"), name), BindText(QStringLiteral("b"), bemerkung), BindInt(QStringLiteral("t"), typ),
                   BindInt(QStringLiteral("id"), wpid)});
        return true;
    } catch (const std::exception& e) {
        MsgBox(Fehlertext(QStringLiteral("PortFolio Wertapiere: SQL!"), e), mtError, mbOk);
        return false;
    }
}

// The list is emptied first, so names from an earlier call never remain when the type has no
// entries.
void TDzoWertpapiere::GetNamenListe(int typ, QStringList& liste)
{
    liste.clear();
    if (OpenBound(m_tempSql, QStringLiteral("SELECT Wertpapiername FROM Wertpapiere WHERE Wertpapiertyp=:t ORDER BY Wertpapiername"),
                  {BindInt(QStringLiteral("t"), typ)})) {
        TVXDataSet* d = m_tempSql->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            liste << d->FieldAt(r, 0).AsString();
    }
    m_tempSql->Close();
}

// An empty result can mean an empty remark or an unknown wpid; the two cannot be told apart here.
QString TDzoWertpapiere::GetBemerkungById(int wpid)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT Bemerkung FROM Wertpapiere WHERE WPID=:id"), {BindInt(QStringLiteral("id"), wpid)})) {
        m_tempSql->Close();
        return QString();
    }
    const QString b = m_tempSql->GetDataSet()->Field(0).AsString();
    m_tempSql->Close();
    return b;
}

// Leaves AktExchRate untouched; meant for the types that SetAktKursFallsNeuer finds to have no
// exchange rate of their own.
void TDzoWertpapiere::UpdateAktKursOhneDevise(int wpid, double datum, double kurs)
{
    ExecBound(m_qKurs.get(), QStringLiteral("UPDATE Wertpapiere  SET AktKurs = :Kurs,      KursfaktorDatum = DateValue(:Datum)  WHERE WPID = :WPID"),
              {BindFloat(QStringLiteral("Kurs"), RoundTo(5, kurs)), BindDate(QStringLiteral("Datum"), datum), BindInt(QStringLiteral("WPID"), wpid)});
}

void TDzoWertpapiere::UpdateAktKursMitDevise(int wpid, double datum, double exchRate, double kurs)
{
    ExecBound(m_qKursDevise.get(),
              QStringLiteral("UPDATE Wertpapiere  SET AktKurs = :Kurs,      KursfaktorDatum = DateValue(:Datum),       AktExchRate = :ExchRate  "
                             "WHERE WPID = :WPID"),
              {BindFloat(QStringLiteral("Kurs"), RoundTo(5, kurs)), BindDate(QStringLiteral("Datum"), datum),
               BindFloat(QStringLiteral("ExchRate"), RoundTo(5, exchRate)), BindInt(QStringLiteral("WPID"), wpid)});
}

// Answers two questions with one query: whether the entry may take a quote of this date, and which
// type it has. The <= lets a corrected quote of the same day through, and an entry without a date
// accepts any. A stored price with a later date gives -1, and so does an unknown wpid.
int TDzoWertpapiere::GetTypWennAelter(int wpid, double datum)
{
    if (!OpenBound(m_qTyp.get(),
                   QStringLiteral("SELECT Wertpapiertyp   FROM Wertpapiere  WHERE (WPID = :WPID)    AND (IsNull(KursfaktorDatum) OR "
                                  "(KursfaktorDatum <= DateValue(:Date)));"),
                   {BindInt(QStringLiteral("WPID"), wpid), BindDate(QStringLiteral("Date"), datum)})) {
        m_qTyp->Close();
        return -1;
    }
    const int typ = m_qTyp->GetDataSet()->Field(0).AsInteger();
    m_qTyp->Close();
    return typ;
}

// Called by TDzoKurse::SaveKurs inside its transaction. An older quote ends at the -1 test, so
// filling in history leaves the current price alone.
void TDzoWertpapiere::SetAktKursFallsNeuer(int wpid, const QString& waehrung, double datum, double kurs)
{
    const int typ = GetTypWennAelter(wpid, datum);
    if (typ == -1)
        return;
    if (WpTyp::OhneEigenenDevisenkurs(typ)) {
        UpdateAktKursOhneDevise(wpid, datum, kurs);
    } else {
        // The rate is the currency's latest one, not the one at datum; without the quote object it
        // falls back to 1.
        TDzoKurse* kurse = DzoKurse();
        UpdateAktKursMitDevise(wpid, datum, kurse ? kurse->GetDevisenKurs(waehrung) : 1.0, kurs);
    }
    // The row was changed behind the object; an edit in progress keeps its values.
    if (!HasEditLock())
        Refresh();
}

// Post may leave another row current, so the key is noted first and sought again only if it
// changed. Loops with Next() and callers that go on with the same entry depend on this. An ID of 0
// or less is not sought.
void TDzoWertpapiere::PostKeepPosition()
{
    const int id = GetID();
    Post();
    if (id > 0 && GetID() != id)
        Seek(id);
}

} // namespace px
