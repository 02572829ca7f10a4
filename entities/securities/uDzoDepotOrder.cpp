/*
 * Stores and answers for the booked transactions of depot accounts in the table DepotOrder. A
 * key=value request enters through KvbFunktion, which creates, edits or deletes records; for the
 * first two, ApplyAnfrage moves the request into the current record and derives the cash flow if
 * none was sent. The static amount formulas touch no database. The lookups and bulk changes run
 * their own SQL, many of them through the shared m_tempSql, so a result still open there does not
 * survive the next such call. They bypass the record object, which is why the Delete action
 * reloads it afterwards.
 */
#include "entities/securities/uDzoDepotOrder.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoKurse.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <cmath>

namespace px {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::ExecBound;
using entities::NamedSql;
using entities::OpenBound;

namespace {

// Gives "3,7,12" for use inside an IN list. The numbers go straight into the SQL text, which works
// without quoting because they are ints. An empty list gives an empty string and thus an invalid
// "IN ()", so callers must check for that first.
QString IdsText(const QList<int>& ids)
{
    QStringList t;
    for (int id : ids)
        t << QString::number(id);
    return t.join(QLatin1Char(','));
}

// Overwrites the RC of 0 that KvbFunktion sets at its start. Being void, it can be used as "return
// Fehler(...)" to leave the action at once.
void Fehler(tKeyValueBearbeitung& antwort, int rc, const QString& text)
{
    antwort.SetInteger(QStringLiteral("RC"), rc);
    antwort.SetString(QStringLiteral("RCText"), text);
}

} // namespace

TDZODepotOrder* DzoDepotOrder() { return GlobalDzoAs<TDZODepotOrder>(GlobalDzo::DepotOrder); }

TDZODepotOrder::TDZODepotOrder(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("DepotOrder"));
    KeyField = QStringLiteral("DOID");
    SetLoadByID(false);
    // Inside this constructor the virtual call resolves to this class's own name, even for a
    // derived object. It prefixes the query names, as in "TDZODepotOrder-Liste1".
    const QString n = ClassName();
    m_qListe1 = NamedSql(db, n + QStringLiteral("-Liste1"));
    m_qListe2 = NamedSql(db, n + QStringLiteral("-Liste2"));
    m_qListe3 = NamedSql(db, n + QStringLiteral("-Liste3"));
    m_qListe4 = NamedSql(db, n + QStringLiteral("-Liste4"));
    m_qListe5 = NamedSql(db, n + QStringLiteral("-Liste5"));
    m_qWalk = NamedSql(db, n + QStringLiteral("-Walk"));
    m_qWalkAlle = NamedSql(db, n + QStringLiteral("-WalkAlle"));
    m_qLaufend = NamedSql(db, n + QStringLiteral("-Laufend"));
    m_qPapiere = NamedSql(db, n + QStringLiteral("-Papiere"));
    // The valuation walks a depot's orders of one security in date order.
    entities::EnsureIndexes(db, {"CREATE INDEX IF NOT EXISTS IX_DepotOrder_DepotWertpapier ON DepotOrder (DepotID, WertpapierID, OrderDatum)"}, n);
}

TDZODepotOrder::~TDZODepotOrder()
{
    // Closes the queries before the unique_ptr members release them; the null check covers a query
    // that was never created.
    for (auto* q : {&m_qListe1, &m_qListe2, &m_qListe3, &m_qListe4, &m_qListe5, &m_qWalk, &m_qWalkAlle, &m_qLaufend, &m_qPapiere})
        if (*q)
            (*q)->Close();
}

QString TDZODepotOrder::GetOrderTypName(int typ)
{
    // The position in the list is the OrderTyp value, so the order must match the constants in the
    // header: index 9 is Ankauf, index 24 the last kind. A new kind needs its name at the matching
    // place. Values outside the list give an empty string.
    static const QStringList namen = {
        QStringLiteral("Bareinlage"),         QStringLiteral("Barentnahme"),       QStringLiteral("Werbung"),
        QStringLiteral("Sollzins"),           QStringLiteral("Habenzins"),         QStringLiteral("Limitgebühr"),
        QStringLiteral("Margincall"),         QStringLiteral("Neutral"),           QStringLiteral("Festgeld"),
        QStringLiteral("Ankauf"),             QStringLiteral("Verkauf"),           QStringLiteral("Endfälligkeit"),
        QStringLiteral("Nennwertumstellung"), QStringLiteral("Gratisaktien"),      QStringLiteral("Splitting"),
        QStringLiteral("Ausübung OS"),        QStringLiteral("BR Abschlag einbuchen"), QStringLiteral("Fonds-Wiederanlage"),
        QStringLiteral("Dividende"),          QStringLiteral("Zinsen"),            QStringLiteral("Stückzinsen"),
        QStringLiteral("FondsAusschüttung"),  QStringLiteral("Fonds"),             QStringLiteral("Festgeld auflösen"),
        QStringLiteral("Festgeld Zins")};
    return typ >= 0 && typ < namen.size() ? namen[typ] : QString();
}

// ---- amounts ----

double TDZODepotOrder::BerechneCashFlow(int typ, double nennwert, double kurs, double wechselkurs, double spesen, double kursfaktor)
{
    // A rate of 0 counts as 1, which avoids the division by zero and treats the price as already
    // being in euro. BerechneGesamtsumme differs here: it returns 0 for such a rate.
    const double w = wechselkurs == 0 ? 1 : wechselkurs;
    const double k = kursfaktor == 0 ? 1 : kursfaktor; // an unset factor stands for quotes per piece
    // The sign of the nominal is dropped because the kind of order decides the direction. Example:
    // 100 pieces at 50 with rate 1.25 and factor 1 give 100 * 40 = 4000; with costs of 10 a
    // purchase yields -4010 and a sale 3990. For a percentage quote the factor is 100, so nominal
    // 10000 at 98 gives 9800.
    const double a = std::abs(nennwert) * (kurs / w) / k;
    switch (typ) {
    case OrderTyp::Ankauf:
    case OrderTyp::FondsWiederanlage: return -(a + spesen);
    case OrderTyp::Verkauf:
    case OrderTyp::Endfaelligkeit:
    case OrderTyp::AusuebungOS:
    case OrderTyp::BRAbschlag:
    case OrderTyp::Dividende:
    case OrderTyp::Zinsen:
    case OrderTyp::FondsAusschuettung:
    case OrderTyp::Fonds: return a - spesen;
    // The one kind where the sign of the nominal matters: above 0 the interest is paid out,
    // otherwise it is received. Costs reduce the result in both cases.
    case OrderTyp::Stueckzinsen: return nennwert > 0 ? -a - spesen : a - spesen;
    // Kinds without a formula here, among them cash bookings, splits and bonus shares, move no
    // money.
    default: return 0;
    }
}

double TDZODepotOrder::BerechneWpSumme(double nennwert, double kurs, double kursfaktor, double stueckzinsen)
{
    // A factor of 0 makes the whole sum 0, accrued interest included, unlike BerechneCashFlow,
    // where it counts as 1. Example: 10000 * 98.5 / 100 + 120 = 9970.
    return kursfaktor == 0 ? 0 : nennwert * kurs / kursfaktor + stueckzinsen;
}

double TDZODepotOrder::BerechneGesamtsumme(int typ, double brutto, double wechselkurs, double spesen, double steuern, double ertrag)
{
    if (wechselkurs == 0)
        return 0;
    // Only the gross amount is converted; costs, taxes and income enter as passed, so they must
    // already be in the target currency. Example: gross 1250 at rate 1.25 is 1000; with costs of
    // 10 and taxes of 5 a sale gives 985 and a purchase -1010, since purchases ignore taxes.
    const double b = brutto / wechselkurs;
    double s = 0;
    switch (typ) {
    case OrderTyp::Ankauf:
    case OrderTyp::FondsWiederanlage: s = -(b + spesen); break;
    case OrderTyp::Nennwertumstellung:
    case OrderTyp::Gratisaktien:
    // These change the number of pieces without a price being paid, so just the costs remain.
    case OrderTyp::Splitting: s = -spesen; break;
    case OrderTyp::Verkauf:
    case OrderTyp::Endfaelligkeit:
    case OrderTyp::AusuebungOS:
    case OrderTyp::BRAbschlag: s = b - spesen - steuern; break;
    case OrderTyp::Dividende:
    // The gross amount plays no part for these two; the payment comes from the income argument
    // alone.
    case OrderTyp::Zinsen: s = ertrag - spesen - steuern; break;
    case OrderTyp::Stueckzinsen:
    case OrderTyp::FondsAusschuettung:
    case OrderTyp::Fonds: s = b - spesen - steuern + ertrag; break;
    default: return 0;
    }
    return RoundTo(2, s);
}

// ---- key=value entry point ----

void TDZODepotOrder::ApplyAnfrage(const tKeyValueBearbeitung& a)
{
    // Decides what a missing key means: a new record gets the default, an edited one keeps its
    // stored value. A request to edit therefore needs to carry only the fields that change.
    const bool neu = IsNew();
    const double jetzt = nowDayNumber();
    auto ganz = [&](const char* key, const QString& col, int defNeu) {
        const int def = neu ? defNeu : PropByName(col)->GetAsInteger();
        PropByName(col)->SetAsInteger(a.GetIntegerDef(QString::fromLatin1(key), def));
    };
    auto zahl = [&](const char* key, const QString& col, double defNeu) {
        const double def = neu ? defNeu : PropByName(col)->GetAsFloat();
        PropByName(col)->SetAsFloat(a.GetFloat(QString::fromLatin1(key), def));
    };
    auto text = [&](const char* key, const QString& col, const QString& defNeu) {
        const QString def = neu ? defNeu : PropByName(col)->GetAsString();
        PropByName(col)->SetAsString(a.GetStringDef(QString::fromLatin1(key), def));
    };
    auto tag = [&](const char* key, const QString& col) {
        const double def = neu ? jetzt : PropByName(col)->GetAsDateTime();
        // Cuts off the time of day, so dates are stored as whole days. GetOrderAmValuta compares
        // for equality and relies on whole days.
        PropByName(col)->SetAsDateTime(std::floor(a.GetFloat(QString::fromLatin1(key), def)));
    };
    ganz("DepotID", QStringLiteral("DepotID"), 0);
    ganz("BuchungID", QStringLiteral("BuchungID"), 0);
    // Without the key the kind stays as it is in the record, for new records too, instead of being
    // set to 0, which would mean Bareinlage.
    if (a.KeyExists(QStringLiteral("OrderTyp")))
        ganz("OrderTyp", QStringLiteral("OrderTyp"), 0);
    ganz("WertpapierID", QStringLiteral("WertpapierID"), 0);
    tag("OrderDatum", QStringLiteral("OrderDatum"));
    tag("Valuta", QStringLiteral("Valuta"));
    for (const char* c : {"Courtage", "Gebuehren", "Spesen", "Fremdspesen", "Bestand", "Nennwert", "Nennwert2", "Kurs", "Stueckzinsen",
                          "Zwischengewinn", "QSt_Anrechenbar", "QSt_Erstattbar", "MittKaufKurs", "MittKaufDevKurs", "ZinsUndDivi"})
        zahl(c, QString::fromLatin1(c), 0);
    // From here on some request keys differ from the column names in upper and lower case, so
    // these fields can't join the loop above.
    zahl("WechselKurs", QStringLiteral("Wechselkurs"), 1);
    ganz("KontoID", QStringLiteral("KontoID"), 0);
    text("Waehrung", QStringLiteral("Waehrung"), QString());
    text("Bemerkung", QStringLiteral("Bemerkung"), QString());
    zahl("Kost", QStringLiteral("KOSt"), 0);
    zahl("Kest", QStringLiteral("KESt"), 0);
    zahl("Zast", QStringLiteral("ZASt"), 0);
    zahl("Solz", QStringLiteral("SolZ"), 0);
    text("Tendenz", QStringLiteral("Tendenz"), QStringLiteral("0"));
    // Must come last, since the formula reads the price, nominal, rate, kind and costs just
    // applied. A sent CashFlow wins over the calculation. The quote factor is taken from the
    // request alone and is 1 when missing.
    if (a.KeyExists(QStringLiteral("CashFlow")))
        SetCashFlow(a.GetFloat(QStringLiteral("CashFlow"), 0));
    else
        SetCashFlow(BerechneCashFlow(GetOrderTyp(), GetNennwert(), GetKurs(), GetWechselkurs(),
                                     GetCourtage() + GetSpesen() + GetFremdspesen() + GetGebuehren(), a.GetFloat(QStringLiteral("Kursfaktor"), 1)));
}

void TDZODepotOrder::KvbFunktion(const tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort)
{
    antwort.SetInteger(QStringLiteral("RC"), 0);
    const QString aktion = anfrage.GetString(QStringLiteral("Aktion"));
    if (aktion == QLatin1String("New")) {
        const int depot = anfrage.GetInteger(QStringLiteral("DepotID"));
        // Checked before New(), so a rejected request leaves no half-filled record behind.
        if (depot == tKeyValueBearbeitung::NoInteger || depot <= 0)
            return Fehler(antwort, -1, QStringLiteral("Der Depotauftrag hat kein Depot (DepotID fehlt)."));
        New();
        ApplyAnfrage(anfrage);
        // Remembered while the new record is current, because Post and Refresh may change the
        // position; Seek then returns to it.
        const int id = GetID();
        Post();
        Refresh();
        Seek(id);
        antwort.SetInteger(QStringLiteral("NewId"), id);
    } else if (aktion == QLatin1String("Edit")) {
        const int id = anfrage.GetInteger(QStringLiteral("DOID"));
        // The marker for a missing number is tested first, so it is never used as an ID to search
        // for. The message quotes the key as text to show what was sent.
        if (id == tKeyValueBearbeitung::NoInteger || !Seek(id))
            return Fehler(antwort, -1, QStringLiteral("Der Depotauftrag \"%1\" wurde nicht gefunden.").arg(anfrage.GetString(QStringLiteral("DOID"))));
        ApplyAnfrage(anfrage);
        Post();
        Refresh();
        Seek(id);
        antwort.SetInteger(QStringLiteral("Id"), id);
    } else if (aktion == QLatin1String("Delete")) {
        QList<int> ids;
        if (!ReadKvbIds(anfrage, ids))
            return Fehler(antwort, -1, QStringLiteral("Ungültige ID der zu löschenden Depotaufträge."));
        // An empty list would produce invalid SQL, so the statement is skipped and the action
        // still ends with RC 0.
        if (!ids.isEmpty())
            ExecBound(m_tempSql, QStringLiteral("DELETE * FROM DepotOrder WHERE DOID IN (%1)").arg(IdsText(ids)), {});
        Refresh();
        antwort.SetInteger(QStringLiteral("DOID"), SeekNachLoeschen(this, ids));
    } else {
        Fehler(antwort, -1, QStringLiteral("Unbekannte Aktion \"%1\".").arg(aktion));
    }
}

// ---- lookups and maintenance ----

void TDZODepotOrder::DeleteByDepot(int depotId)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE * FROM DepotOrder WHERE DepotID=:d;"), {BindInt(QStringLiteral("d"), depotId)});
}

double TDZODepotOrder::GetStueckzahl(int depotId, int wpid)
{
    // Uses a query of its own, so a dataset the caller still holds from m_tempSql stays open.
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    double v = 0;
    // Kinds from 18 (Dividende) upwards are left out, as their nominal doesn't change the holding.
    // The sum is signed: rows of 100 and -40 plus a dividend row of 100 give 60.
    if (OpenBound(q.get(), QStringLiteral("SELECT Sum(Nennwert) AS Stueckzahl FROM DepotOrder WHERE (DepotID=:d) AND (WertpapierID=:w) AND (OrderTyp<18)"),
                  {BindInt(QStringLiteral("d"), depotId), BindInt(QStringLiteral("w"), wpid)}))
        v = q->GetDataSet()->Field(0).AsFloat();
    q->Close();
    return v;
}

bool TDZODepotOrder::IsWertpapierUsed(int wpid)
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    // Looks across all depots; finding a single order is enough.
    const bool used = OpenBound(q.get(), QStringLiteral("SELECT DOID FROM DepotOrder WHERE WertpapierID=:w"), {BindInt(QStringLiteral("w"), wpid)});
    q->Close();
    return used;
}

TVXDataSet* TDZODepotOrder::QtWertpapierIDsByDepot(int depotId)
{
    // Returns one row per order, so a security can appear repeatedly. The dataset belongs to
    // m_tempSql and stays open: read it completely before calling another method that uses that
    // query, and don't delete it.
    OpenBound(m_tempSql, QStringLiteral("SELECT WertpapierID FROM DepotOrder WHERE DepotID=:d"), {BindInt(QStringLiteral("d"), depotId)});
    return m_tempSql->GetDataSet();
}

int TDZODepotOrder::GetDOIDOhneNennwert2(int depotId, int wpid)
{
    // Yields the lowest matching DOID, or 0 if there is none. Together with ClearNennwert2ByDepot
    // and SetNennwerte this allows orders to be worked off one by one: reset, fetch the next,
    // write its value.
    int id = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT DOID FROM DepotOrder WHERE (DepotID=:d) AND (WertpapierID=:w) AND (Nennwert2=0.00) ORDER BY DOID"),
                  {BindInt(QStringLiteral("d"), depotId), BindInt(QStringLiteral("w"), wpid)}))
        id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return id;
}

void TDZODepotOrder::ClearNennwert2ByDepot(int depotId)
{
    ExecBound(m_tempSql, QStringLiteral("UPDATE DepotOrder SET Nennwert2=0.00 WHERE DepotID=:d"), {BindInt(QStringLiteral("d"), depotId)});
}

void TDZODepotOrder::SetNennwerte(int doid, double nennwert, double nennwert2)
{
    // Both values are rounded to 5 places. A Nennwert2 that rounds to 0, such as 0.000001, leaves
    // the row among those GetDOIDOhneNennwert2 finds.
    ExecBound(m_tempSql, QStringLiteral("UPDATE DepotOrder SET Nennwert=:n, Nennwert2=:n2 WHERE DOID=:id"),
              {BindFloat(QStringLiteral("n"), RoundTo(5, nennwert)), BindFloat(QStringLiteral("n2"), RoundTo(5, nennwert2)),
               BindInt(QStringLiteral("id"), doid)});
}

bool TDZODepotOrder::ExistsGleicheOrder(int depotId, int typ, int wpid, double orderDatum, double nennwert, double kurs)
{
    // The day becomes a half-open range, so orders with a time of day match as well: 45000.6
    // searches from 45000 up to but excluding 45001. Nominal and price are rounded to 6 places on
    // both sides, so tiny floating-point differences don't hide an equal order.
    const double tag = std::floor(orderDatum);
    const bool gefunden =
        OpenBound(m_tempSql,
                  QStringLiteral("SELECT DOID FROM DepotOrder WHERE (DepotID=:d) AND (OrderTyp=:t) AND (WertpapierID=:w) AND (OrderDatum>=:von) "
                                 "AND (OrderDatum<:bis) AND (round(Nennwert, 6)=:n) AND (round(Kurs, 6)=:k)"),
                  {BindInt(QStringLiteral("d"), depotId), BindInt(QStringLiteral("t"), typ), BindInt(QStringLiteral("w"), wpid),
                   BindDate(QStringLiteral("von"), tag), BindDate(QStringLiteral("bis"), tag + 1), BindFloat(QStringLiteral("n"), RoundTo(6, nennwert)),
                   BindFloat(QStringLiteral("k"), RoundTo(6, kurs))});
    m_tempSql->Close();
    return gefunden;
}

int TDZODepotOrder::GetOrderAmValuta(int depotId, int wpid, double& cashFlow, double& kurs, double& bestand, double valuta)
{
    // Cleared first, so without a match the caller gets zeros along with the ID 0. If several
    // orders share the value date, the lowest DOID wins.
    cashFlow = kurs = bestand = 0;
    int id = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT DOID, CashFlow, Kurs, Bestand FROM DepotOrder WHERE (DepotID=:d) AND (WertpapierID=:w) AND (Valuta=:v) ORDER BY DOID"),
                  {BindInt(QStringLiteral("d"), depotId), BindInt(QStringLiteral("w"), wpid), BindDate(QStringLiteral("v"), valuta)})) {
        const TVXDataSet* r = m_tempSql->GetDataSet();
        id = r->Field(0).AsInteger();
        cashFlow = r->Field(1).AsFloat();
        kurs = r->Field(2).AsFloat();
        bestand = r->Field(3).AsFloat();
    }
    m_tempSql->Close();
    return id;
}

int TDZODepotOrder::GetDOIDAmValuta(int depotId, int wpid, double valuta)
{
    // Can stay uninitialised, because GetOrderAmValuta sets them before anything else.
    double c, k, b;
    return GetOrderAmValuta(depotId, wpid, c, k, b, valuta);
}

void TDZODepotOrder::DeleteOrder(int depotId, int doid)
{
    // Both conditions must hold, so an ID belonging to another depot deletes nothing.
    ExecBound(m_tempSql, QStringLiteral("DELETE * FROM DepotOrder WHERE (DepotID=:d) AND (DOID=:id)"),
              {BindInt(QStringLiteral("d"), depotId), BindInt(QStringLiteral("id"), doid)});
}

void TDZODepotOrder::DeleteOhneDepot()
{
    TDzoKontoIntern* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!konten)
        return;
    QStringList liste;
    konten->GetDepotKontoIDs(liste);
    QList<int> ids;
    for (const QString& s : liste) {
        bool ok = false;
        const int id = s.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    // With no known depot accounts there is nothing to compare against, and "NOT IN()" would be
    // invalid SQL, so all orders are kept.
    if (ids.isEmpty())
        return;
    // A database error is shown to the user and ends here; the caller isn't told that the cleanup
    // failed.
    try {
        ExecBound(m_tempSql, QStringLiteral("DELETE * FROM DepotOrder WHERE DepotId NOT IN(%1) ;").arg(IdsText(ids)), {});
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Entferne Einträge ohne reelle Depot-ID: SQL!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
}

} // namespace px
