#include "entities/accounts/uDzoKontoIntern.h"

#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/settings/uObjUser.h"
#include "base/AccountTexts.h"
#include "base/IdList.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QDomDocument>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace px {

using entities::BindInt;
using entities::BindText;
using entities::NamedSql;
using entities::OpenBound;

namespace {

QString Num(int v) { return QString::number(v); }

QString Betragstext(double v) { return germanLocale().toString(v, 'f', 2); }

} // namespace

TDzoKontoIntern::TDzoKontoIntern(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("KontoIntern"));
    KeyField = QStringLiteral("KontoID");
    SetLoadByID(false);
    RetryLimit = 0;
    RequiredFields << QStringLiteral("Kontoname") << QStringLiteral("Kontotyp") << QStringLiteral("KontoWaehrung")
                   << QStringLiteral("OnlineZugang");
    const QString n = ClassName();
    m_qGV = NamedSql(db, n + QStringLiteral("-GV"), QStringLiteral(" SELECT GV FROM KontoIntern  WHERE (KontoId=:prmKontoId);"));
    m_qAuswahl = NamedSql(db, n + QStringLiteral("-Auswahl"),
                          QStringLiteral(" SELECT KontoID, Kontoname, BLZ, Kontonummer, OnlineZugang, KontoTyp, Kontostand, "
                                         "Bankkontostand, Kontowaehrung FROM KontoIntern  WHERE (KontoID>0);"));
    m_qAbgleich = NamedSql(db, n + QStringLiteral("-Abgleich"),
                           QStringLiteral(" SELECT KontoID FROM KontoIntern  WHERE (KontoID= :pKtoId)  AND   (Abgleichgenauigkeit>=0) ;"));
    m_qListe = NamedSql(db, n + QStringLiteral("-Liste"));
    m_qAktualisieren = NamedSql(db, n + QStringLiteral("-Aktualisieren"));
    m_qStatus = NamedSql(db, n + QStringLiteral("-Status"));
    m_qUebersicht = NamedSql(db, n + QStringLiteral("-Uebersicht"));
    m_qEigene = NamedSql(db, n + QStringLiteral("-Eigene"));
    m_qKredit = NamedSql(db, n + QStringLiteral("-Kredit"));
}

TDzoKontoIntern::~TDzoKontoIntern()
{
    for (auto* q : {&m_qGV, &m_qAuswahl, &m_qAbgleich, &m_qListe, &m_qAktualisieren, &m_qStatus, &m_qUebersicht, &m_qEigene, &m_qKredit})
        if (*q)
            (*q)->Close();
}

void TDzoKontoIntern::InitFields()
{
    TStandardDzo::InitFields();
    SetKontoTyp(-1);
    SetOnlineZugang(0);
    SetMedium(0);
    SetOnlineZeitraum(90);
    SetLUAbfrage(0);
    SetLUAbfrageCount(0);
    SetAbgleichArt(0);
    SetAbgleichgenauigkeit(0);
    for (auto f : {&TDzoKontoIntern::SetKontostand, &TDzoKontoIntern::SetBankkontostand, &TDzoKontoIntern::SetEroeffnungssaldo,
                   &TDzoKontoIntern::SetDispolimit, &TDzoKontoIntern::SetDispozins, &TDzoKontoIntern::SetHabenZins,
                   &TDzoKontoIntern::SetSollZins, &TDzoKontoIntern::SetKontofuehrungsgebuehr, &TDzoKontoIntern::SetJahresgebuehr,
                   &TDzoKontoIntern::SetAbhebungsgebuehrBetrag, &TDzoKontoIntern::SetAbhebungsgebuehrProzent,
                   &TDzoKontoIntern::SetAuslandsgebuehr, &TDzoKontoIntern::SetMwstVorgabe, &TDzoKontoIntern::SetFreistellungssumme,
                   &TDzoKontoIntern::SetMax, &TDzoKontoIntern::SetMin, &TDzoKontoIntern::SetKreditAnlageBetrag,
                   &TDzoKontoIntern::SetDisagio, &TDzoKontoIntern::SetLaufenderbetrag, &TDzoKontoIntern::SetTeilauszahlungsgebuehr,
                   &TDzoKontoIntern::SetRestzahlung, &TDzoKontoIntern::SetKreditgebuehr, &TDzoKontoIntern::SetVLBetrag})
        (this->*f)(0.0);
    SetSaldoVom(0);
    for (auto f : {&TDzoKontoIntern::SetAdressID, &TDzoKontoIntern::SetAdressID2, &TDzoKontoIntern::SetGegenkontoID,
                   &TDzoKontoIntern::SetVerrechnungsTyp, &TDzoKontoIntern::SetZinskategorieID,
                   &TDzoKontoIntern::SetTilgungskategorieID, &TDzoKontoIntern::SetMinMaxStatus, &TDzoKontoIntern::SetLaufzeit,
                   &TDzoKontoIntern::SetAbrechnungstag, &TDzoKontoIntern::SetVerzinsungam, &TDzoKontoIntern::SetKreditgebuehrtyp,
                   &TDzoKontoIntern::SetVLWann, &TDzoKontoIntern::SetVLZahlungam, &TDzoKontoIntern::SetZeileEmpfaenger,
                   &TDzoKontoIntern::SetZeileVZ1, &TDzoKontoIntern::SetZeileVZ2})
        (this->*f)(0);
    SetVertragsabschluss(0);
    for (auto f : {&TDzoKontoIntern::SetLaufzeittyp, &TDzoKontoIntern::SetZahlungshaeufigkeit, &TDzoKontoIntern::SetKreditFPlanId,
                   &TDzoKontoIntern::SetKreditId, &TDzoKontoIntern::SetKreditTyp, &TDzoKontoIntern::SetKreditZvId,
                   &TDzoKontoIntern::SetBestaetigung})
        (this->*f)(-1);
    SetDisagiotyp(1);
    for (auto f : {&TDzoKontoIntern::SetAutoErzeugung, &TDzoKontoIntern::SetHypothek, &TDzoKontoIntern::SetKreditZinssteuer,
                   &TDzoKontoIntern::SetKreditAuto, &TDzoKontoIntern::SetSammlerSeparat})
        (this->*f)(false);
    SetAktualisieren(true);
    SetUebernehmen(true);
    SetAnzeigen(true);
    SetWertsteigerung1(1.0);
    SetWertsteigerung2(1.0);
}

// ---- single values ----

int TDzoKontoIntern::IntById(const QString& column, int id, int def)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT %1 FROM KontoIntern WHERE KontoID=:id;").arg(column), {BindInt(QStringLiteral("id"), id)}))
        return def;
    const int v = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return v;
}

double TDzoKontoIntern::FloatById(const QString& column, int id, double def)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT %1 FROM KontoIntern WHERE KontoID=:id;").arg(column), {BindInt(QStringLiteral("id"), id)}))
        return def;
    const double v = m_tempSql->GetDataSet()->Field(0).AsFloat();
    m_tempSql->Close();
    return v;
}

QString TDzoKontoIntern::TextById(const QString& column, int id)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT %1 FROM KontoIntern WHERE KontoID=:id;").arg(column), {BindInt(QStringLiteral("id"), id)}))
        return QString();
    const QString v = m_tempSql->GetDataSet()->Field(0).AsString();
    m_tempSql->Close();
    return v;
}

QString TDzoKontoIntern::GetKontonameByID(int id) { return TextById(QStringLiteral("Kontoname"), id); }
double TDzoKontoIntern::GetMwstVorgabeByID(int id) { return FloatById(QStringLiteral("MwstVorgabe"), id, 0); }
double TDzoKontoIntern::GetBankkontostandByID(int id) { return FloatById(QStringLiteral("Bankkontostand"), id, 0); }
double TDzoKontoIntern::GetKontostandByID(int id) { return FloatById(QStringLiteral("KontoStand"), id, 0); }
int TDzoKontoIntern::GetKontoTypByID(int id) { return IntById(QStringLiteral("KontoTyp"), id, 0); }
QString TDzoKontoIntern::GetBLZByID(int id) { return TextById(QStringLiteral("BLZ"), id).trimmed(); }
int TDzoKontoIntern::GetOnlineZugangByID(int id) { return IntById(QStringLiteral("OnlineZugang"), id, 0); }
QString TDzoKontoIntern::GetKontoWaehrungByID(int id) { return TextById(QStringLiteral("Kontowaehrung"), id); }
bool TDzoKontoIntern::IsGeldKarteKonto(int id) { return IntById(QStringLiteral("KontoTyp"), id, 0) == KontoTyp::GeldKarte; }

int TDzoKontoIntern::GetNameUndTyp(int id, QString& name, QString& typName)
{
    name.clear();
    typName.clear();
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT Kontoname, KontoTyp FROM KontoIntern WHERE (KontoID=:id) ;"),
                   {BindInt(QStringLiteral("id"), id)}))
        return 0;
    name = m_tempSql->GetDataSet()->Field(0).AsString();
    const int typ = m_tempSql->GetDataSet()->Field(1).AsInteger();
    typName = KontoTypName(typ);
    m_tempSql->Close();
    return typ;
}

void TDzoKontoIntern::GetBankSaldo(int id, double& saldo, QString& waehrung, double& datum)
{
    saldo = 0;
    waehrung.clear();
    datum = 0;
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT Bankkontostand, SaldoVom, Kontowaehrung FROM KontoIntern WHERE KontoID=:id;"),
                   {BindInt(QStringLiteral("id"), id)}))
        return;
    const TVXDataSet* d = m_tempSql->GetDataSet();
    saldo = RoundTo(4, d->Field(0).AsFloat()); // a currency value keeps four decimals
    datum = d->Field(1).AsDateTime();
    waehrung = d->Field(2).AsString();
    m_tempSql->Close();
}

QString TDzoKontoIntern::GetGegenkontonameByBuchung(int buchungId)
{
    // The booking keeps its row when its counter account is missing (then the name is empty).
    if (!OpenBound(m_tempSql,
                   QStringLiteral("SELECT Kontoname FROM Buchung LEFT JOIN Kontointern ON Kontointern.KontoID=Buchung.GegenkontoID "
                                  "WHERE Buchung.BuchungID=:id"),
                   {BindInt(QStringLiteral("id"), buchungId)}))
        return QStringLiteral("Konto nicht lokalisiert");
    const QString v = m_tempSql->GetDataSet()->Field(0).AsString();
    m_tempSql->Close();
    return v;
}

// ---- finders ----

int TDzoKontoIntern::GetKontoIDByName(const QString& name)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname=:name;"), {BindText(QStringLiteral("name"), name)}))
        return 0;
    const int id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return id;
}

int TDzoKontoIntern::SeekByKontoname(const QString& name)
{
    const int id = GetKontoIDByName(name);
    Seek(id);
    return id;
}

int TDzoKontoIntern::FindKontoIDByName(const QString& name)
{
    try {
        return GetKontoIDByName(name);
    } catch (const std::exception&) {
        return 0;
    }
}

int TDzoKontoIntern::FindKontoIDByBLZKonto(const QString& blz, const QString& kontonummer)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (BLZ=:blz) AND (Kontonummer=:konto);"),
                   {BindText(QStringLiteral("blz"), blz), BindText(QStringLiteral("konto"), kontonummer)}))
        return 0;
    const int id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return id;
}

int TDzoKontoIntern::FindAnderesKontoByBLZKonto(int id, const QString& blz, const QString& kontonummer)
{
    if (blz.isEmpty() || kontonummer.isEmpty())
        return 0;
    try {
        if (!OpenBound(m_tempSql,
                       QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (KontoID<>:id) AND (BLZ=:blz) AND (Kontonummer=:konto);"),
                       {BindInt(QStringLiteral("id"), id), BindText(QStringLiteral("blz"), blz), BindText(QStringLiteral("konto"), kontonummer)}))
            return 0;
        const int found = m_tempSql->GetDataSet()->Field(0).AsInteger();
        m_tempSql->Close();
        return found;
    } catch (const std::exception&) {
        return 0;
    }
}

int TDzoKontoIntern::SingleId(const QString& sql, std::initializer_list<entities::TBoundValue> values)
{
    if (!OpenBound(m_tempSql, sql, values))
        return 0;
    const int id = m_tempSql->GetRecordCount() == 1 ? m_tempSql->GetDataSet()->Field(0).AsInteger() : 0;
    m_tempSql->Close();
    return id;
}

int TDzoKontoIntern::FindOnlineKontoID(const QString& blz, const QString& kontonummer, const QString& waehrung)
{
    return SingleId(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (BLZ=:blz) AND (Kontonummer=:konto) AND "
                                   "(Kontowaehrung=:waehrung) AND (OnlineZugang>0);"),
                    {BindText(QStringLiteral("blz"), blz), BindText(QStringLiteral("konto"), kontonummer),
                     BindText(QStringLiteral("waehrung"), waehrung)});
}

int TDzoKontoIntern::FindOfflineKontoID(const QString& blz, const QString& kontonummer, const QString& waehrung)
{
    return SingleId(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (BLZ=:blz) AND (Kontonummer=:konto) AND "
                                   "(Kontowaehrung=:waehrung) AND (OnlineZugang=0);"),
                    {BindText(QStringLiteral("blz"), blz), BindText(QStringLiteral("konto"), kontonummer),
                     BindText(QStringLiteral("waehrung"), waehrung)});
}

int TDzoKontoIntern::FindEigenesKonto(int adressId, const QString& blz, const QString& kontonummer, int& id)
{
    bool found;
    if (blz.isEmpty())
        found = OpenBound(m_tempSql, QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (AdressID=:adr) AND (") + KontoTyp::GeldkontoBedingung() + QStringLiteral(");"),
                          {BindInt(QStringLiteral("adr"), adressId)});
    else
        found = OpenBound(m_tempSql,
                          QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (AdressID=:adr) AND (KontoTyp<400) AND (BLZ=:blz) "
                                         "AND (Kontonummer=:konto);"),
                          {BindInt(QStringLiteral("adr"), adressId), BindText(QStringLiteral("blz"), blz),
                           BindText(QStringLiteral("konto"), kontonummer)});
    if (!found)
        return -1;
    const int count = m_tempSql->GetRecordCount();
    if (count == 1)
        id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return count == 1 ? 0 : 1;
}

bool TDzoKontoIntern::ExistsBLZKonto(qint64 blz, const QString& kontonummer)
{
    // Counted on the temporary query with bound values: the account number is outside text.
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE (BLZ=:blz) AND (Kontonummer=:konto);"),
                   {BindText(QStringLiteral("blz"), QString::number(blz)), BindText(QStringLiteral("konto"), kontonummer)}))
        return false;
    const int n = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return n > 0;
}

// ---- counts ----

int TDzoKontoIntern::CountGirokonten() { return CountByKontoTyp(KontoTyp::Girokonto); }

int TDzoKontoIntern::CountByKontoTyp(int kontoTyp)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT count(*) from KontoIntern WHERE KontoTyp=:typ;"), {BindInt(QStringLiteral("typ"), kontoTyp)});
    const int n = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return n;
}

int TDzoKontoIntern::CountByAdressID(int adressId)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT Count(*) FROM Kontointern WHERE (AdressID=:adr) OR (AdressID2=:adr)"),
              {BindInt(QStringLiteral("adr"), adressId)});
    const int n = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return n;
}

bool TDzoKontoIntern::HasKonten(bool nurOnline, bool nurOffline)
{
    QString sql = QStringLiteral("Select Count(1) FROM KontoIntern WHERE (");
    if (nurOffline)
        sql += QStringLiteral("(OnlineZugang=0) AND ");
    else if (nurOnline)
        sql += QStringLiteral("(OnlineZugang>0) AND ");
    sql += QStringLiteral(" (Kontotyp<400))");
    OpenTemp(sql);
    const int n = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return n > 0;
}

bool TDzoKontoIntern::HasWertpapierdepot()
{
    const bool found = OpenTemp(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp=501;"));
    m_tempSql->Close();
    return found;
}

int TDzoKontoIntern::GetDepotTyp()
{
    for (int typ : {KontoTyp::Wertpapierdepot, KontoTyp::Sachwertdepot, KontoTyp::Versicherungsdepot}) {
        const bool found = OpenTemp(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (KontoTyp=%1);").arg(typ));
        m_tempSql->Close();
        if (found)
            return typ;
    }
    return KontoTyp::Wertpapierdepot;
}

QString TDzoKontoIntern::GetKontoIDsByTypen(const QString& typListe)
{
    // The type list becomes integers before it enters the statement.
    QList<int> typen;
    if (!ParseIdList(QStringLiteral("(") + typListe + QStringLiteral(")"), typen) || typen.isEmpty())
        return QString();
    QStringList ids;
    if (OpenTemp(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp in %1;").arg(FormatIdList(typen)))) {
        TVXDataSet* d = m_tempSql->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            ids << Num(d->FieldAt(r, 0).AsInteger());
    }
    m_tempSql->Close();
    return ids.join(QLatin1Char(','));
}

void TDzoKontoIntern::GetDepotKontoIDs(QStringList& liste)
{
    liste.clear();
    if (OpenTemp(QStringLiteral("SELECT KontoId  FROM KontoIntern WHERE (KontoTyp>=401) ;"))) {
        TVXDataSet* d = m_tempSql->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            liste << Num(d->FieldAt(r, 0).AsInteger());
    }
    m_tempSql->Close();
}

// ---- lists ----

TVXDataSet* TDzoKontoIntern::OpenList(TVXSqlBase* q, const QString& sql)
{
    q->Close();
    q->Reset();
    q->SetSqlText(sql);
    q->AdaptSql();
    q->Prepare();
    q->Open();
    q->First();
    return q->GetDataSet();
}

TVXDataSet* TDzoKontoIntern::QtKontenAuswahl()
{
    m_qAuswahl->Close();
    m_qAuswahl->Open();
    m_qAuswahl->First();
    return m_qAuswahl->GetDataSet();
}

TVXDataSet* TDzoKontoIntern::OpenKontenListe(bool nurOnline)
{
    QString sql = QStringLiteral(" SELECT KontoID, Kontoname, OnlineZugang, KontoTyp, Aktualisieren FROM KontoIntern  WHERE (KontoID>0)");
    if (nurOnline)
        sql += QStringLiteral("\n AND (OnlineZugang>0)");
    sql += QStringLiteral("\n ORDER BY KontoTyp, Kontoname ASC\n;");
    return OpenList(m_qListe.get(), sql);
}

TVXDataSet* TDzoKontoIntern::QtPrognoseKonten()
{
    return OpenList(m_qListe.get(), QStringLiteral(" SELECT KontoID, Kontoname, OnlineZugang, KontoTyp, Anzeigen, Wertsteigerung1, "
                                                   "Wertsteigerung2 FROM KontoIntern  WHERE (KontoID>0) and (KontoTyp<>601)\n"
                                                   " ORDER BY KontoTyp, Kontoname ASC\n;"));
}

TVXDataSet* TDzoKontoIntern::QtAktualisierenListe()
{
    return OpenList(m_qAktualisieren.get(),
                    QStringLiteral(" SELECT KontoID, Kontoname, OnlineZugang, KontoTyp, Aktualisieren FROM KontoIntern  WHERE (KontoID>0) "
                                   "AND   (KontoTyp>=501) AND   (KontoTyp<>601)\n ORDER BY KontoTyp, Kontoname ASC\n;"));
}

TVXDataSet* TDzoKontoIntern::QtOnlineBLZListe(bool nurOnline)
{
    QString sql = QStringLiteral(" SELECT BLZ FROM KontoIntern  WHERE (KontoID>0)");
    if (nurOnline)
        sql += QStringLiteral("\n AND (OnlineZugang>0)");
    sql += QStringLiteral("\n ORDER BY KontoTyp, Kontoname ASC\n;");
    return OpenList(m_qListe.get(), sql);
}

TVXDataSet* TDzoKontoIntern::QtGeldkonten()
{
    OpenTemp(QStringLiteral("SELECT KontoID, KontoTyp, Kontoname FROM KontoIntern WHERE ") + KontoTyp::GeldkontoBedingung());
    return m_tempSql->GetDataSet();
}

int TDzoKontoIntern::AnzahlGeldkonten()
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    return int(entities::FirstFloat(q.get(), QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE ") + KontoTyp::GeldkontoBedingung(), {}, 0));
}

TVXDataSet* TDzoKontoIntern::QtKontenOnlineStatus(const QString& bedingung)
{
    QString sql = QStringLiteral(
        " SELECT KontoID,Kontonummer,BLZ,Kontoname,Kontotyp, IIF((OnlineZugang=0)AND(KontoTyp=103), 3,"
        " IIF(Onlinezugang>0,IIF((kontotyp<400)or(kontotyp=601),1,2),0)) as umsatzabfrage,"
        " IIF(Onlinezugang>0,IIF((kontotyp<400)or(kontotyp=601),1,2),0) as saldenabfrage,"
        " IIF((Onlinezugang>0)and(kontotyp<>601),1, IIF((kontotyp<400)or(kontotyp=601),0,2)) as auftrag,OnlineZugang,"
        " IIF(OnlineZugang>0, Bankkontostand, Kontostand) As DspKontostand, SaldoVom, LUAbfrage FROM Kontointern");
    if (!bedingung.isEmpty())
        sql += QStringLiteral(" WHERE ") + bedingung;
    sql += QStringLiteral(";");
    return OpenList(m_qStatus.get(), sql);
}

TVXDataSet* TDzoKontoIntern::QtKontenOnlineStatus(const QList<int>& kontoIds)
{
    return QtKontenOnlineStatus(kontoIds.isEmpty() ? QString() : QStringLiteral("KontoID IN ") + FormatIdList(kontoIds));
}

TVXDataSet* TDzoKontoIntern::OpenKontenUebersicht(const QString& bedingung)
{
    QString sql = QStringLiteral(
        " SELECT KontoID,Kontonummer,BLZ,Kontoname,Kontotyp,1 as umsatzabfrage, 1 as saldenabfrage, 0 as auftrag, OnlineZugang, "
        "IIF(OnlineZugang>0, Bankkontostand, Kontostand) As DspKontostand, SaldoVom, LUAbfrage FROM Kontointern WHERE  Kontotyp=601");
    if (!bedingung.isEmpty())
        sql += QStringLiteral(" AND ") + bedingung;
    sql += QStringLiteral(";");
    return OpenList(m_qUebersicht.get(), sql);
}

TVXDataSet* TDzoKontoIntern::OpenEigeneKontenAdressen(int art)
{
    // Every account, with or without an owner address: the accounts lead the join.
    QString sql = QStringLiteral(
        "SELECT Adressen.AdressID,Adressen.SpeichernUnter AS Name,Kontointern.BLZ AS BLZ ,Kontointern.onlinezugang AS Onlinezugang, "
        "Kontointern.Kontotyp AS Kontotyp ,Kontointern.Kontonummer AS Kontonummer,Kontointern.Kontoname AS Kontoname ,"
        "Kontointern.kontoID AS KontoID FROM Kontointern LEFT JOIN Adressen ON Adressen.AdressID=Kontointern.adressID ");
    switch (art) {
    case 1: sql += QStringLiteral(" WHERE (Kontotyp<400)"); break;
    case 2: sql += QStringLiteral(" WHERE Kontotyp=501 "); break;
    case 3: sql += QStringLiteral(" WHERE (Kontotyp<400) AND (OnlineZugang>0)"); break;
    case 4: sql += QStringLiteral(" WHERE (Kontotyp<400) AND (OnlineZugang=0)"); break;
    case 5: sql += QStringLiteral(" WHERE (Kontotyp<400) AND (Abgleichgenauigkeit>=0)"); break;
    // The current accounts, the only ones a cheque is drawn on.
    case 6: sql += QStringLiteral(" WHERE (Kontotyp=101)"); break;
    default: break;
    }
    sql += QStringLiteral(";");
    return OpenList(m_qEigene.get(), sql);
}

// ---- default account ----

int TDzoKontoIntern::GetStandardKontoID(bool online, bool offlineStandard)
{
    int id = FindKontoIDByName(ObjUser().GetDefaultKontoAuftrag());
    if (online) {
        if (id > 0 && GetOnlineZugangByID(id) > 0)
            return id;
        const bool found = OpenTemp(QStringLiteral("Select KontoID FROM KontoIntern WHERE ((OnlineZugang>0) AND (Kontotyp<400)) ORDER BY ") +
                                    kZahlkontoRangSql + QStringLiteral(", Kontoname"));
        const int first = found ? m_tempSql->GetDataSet()->Field(0).AsInteger() : -1;
        m_tempSql->Close();
        return first;
    }
    if (offlineStandard) {
        const int offline = FindKontoIDByName(ObjUser().GetDefaultOfflineKontoAuftrag());
        if (offline > 0)
            id = offline;
    }
    if (id <= 0) {
        const bool found = OpenTemp(QStringLiteral("Select KontoID FROM KontoIntern WHERE ") +
                                    (offlineStandard ? QStringLiteral("(OnlineZugang=0) and") : QString()) +
                                    QStringLiteral(" (Kontotyp<400) ORDER BY ") + kZahlkontoRangSql + QStringLiteral(", Kontoname"));
        id = found ? m_tempSql->GetDataSet()->Field(0).AsInteger() : -1;
        m_tempSql->Close();
    }
    return id;
}

// ---- balances ----

double TDzoKontoIntern::SaldoBisHeute(int id)
{
    // Summed in whole cents: a sum of amounts in euros drifts off the cent (-9759.40000000001).
    return double(entities::KontenSummeBis(m_db, {id}, todayDayNumber() + 1, true, false)) / 100.0;
}

double TDzoKontoIntern::LetzteValuta(int id)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE KontoID=:id;"), {BindInt(QStringLiteral("id"), id)});
    const TVXField f = m_tempSql->GetDataSet()->Field(0);
    const double v = f.IsNull() ? nowDayNumber() : f.AsDateTime();
    m_tempSql->Close();
    return v;
}

void TDzoKontoIntern::PostKeepPosition()
{
    const int id = GetID();
    Post();
    if (GetID() != id)
        Seek(id);
}

double TDzoKontoIntern::RecalcKontostandJetzt(int id) { return SetKontostandJetzt(id, SaldoBisHeute(id)); }

double TDzoKontoIntern::SetKontostandJetzt(int id, double kontostand)
{
    if (!Seek(id))
        return 0;
    Edit();
    SetKontostand(kontostand);
    if (GetOnlineZugang() == 0)
        SetSaldoVom(LetzteValuta(id));
    PostKeepPosition();
    return GetKontostand();
}

QString TDzoKontoIntern::RecalcKontostand(int id) { return Betragstext(RecalcKontostandJetzt(id)); }

bool TDzoKontoIntern::SetKontostandGleichBank(int id)
{
    if (id <= 0)
        return false;
    if (GetID() != id && !Seek(id))
        return false;
    Edit();
    SetKontostand(GetBankkontostand());
    PostKeepPosition();
    return true;
}

void TDzoKontoIntern::UpdateKontostand(int id, double datum, double betrag)
{
    if (id <= 0)
        return;
    entities::ExecBound(m_tempSql, QStringLiteral("UPDATE KontoIntern SET  KontoStand=:betrag ,SaldoVom=:datum WHERE (KontoID=:id);"),
                        {entities::BindFloat(QStringLiteral("betrag"), RoundTo(5, betrag)),
                         entities::BindDate(QStringLiteral("datum"), std::floor(datum)), BindInt(QStringLiteral("id"), id)});
}

// ---- answers of online queries ----

bool TDzoKontoIntern::ApplyUmsatzabfrageAntwort(tKeyValueBearbeitung& kv)
{
    const int id = kv.GetInteger(QStringLiteral("KontoId"));
    if (!Seek(id))
        return false;
    Edit();
    if (kv.KeyExists(QStringLiteral("EndeBetrag")) && kv.GetString(QStringLiteral("EndeWaehrung")) == GetKontoWaehrung()) {
        const double betrag = kv.GetFloat(QStringLiteral("EndeBetrag"), GetBankkontostand());
        SetBankkontostand(betrag);
        kv.AddFloat(QStringLiteral("BankKontoStand"), betrag);
    }
    if (kv.KeyExists(QStringLiteral("LuAbfrage"))) {
        const double d = TextZuDatumZeit(kv.GetString(QStringLiteral("LuAbfrage")), std::nan(""));
        if (std::isnan(d))
            throw EConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(kv.GetString(QStringLiteral("LuAbfrage"))).toStdString());
        SetLUAbfrage(d);
        SetLUAbfrageCount(kv.GetInteger(QStringLiteral("LuAbfrageCount")));
    }
    SetSaldoVom(nowDayNumber());
    PostKeepPosition();
    return true;
}

bool TDzoKontoIntern::ApplySaldo(tKeyValueBearbeitung& kv, const QString& idKey, const QString& betragKey, const QString& waehrungKey)
{
    const int id = kv.GetInteger(idKey);
    if (GetID() != id && !Seek(id))
        return false;
    Edit();
    if (kv.KeyExists(betragKey) && kv.GetString(waehrungKey) == GetKontoWaehrung())
        SetBankkontostand(kv.GetFloat(betragKey, GetBankkontostand()));
    SetSaldoVom(nowDayNumber());
    PostKeepPosition();
    return true;
}

bool TDzoKontoIntern::ApplySaldoabfrageAntwort(tKeyValueBearbeitung& kv)
{
    return ApplySaldo(kv, QStringLiteral("KontoId"), QStringLiteral("Betrag"), QStringLiteral("BWaehrung"));
}

bool TDzoKontoIntern::ApplyDepotabfrageAntwort(tKeyValueBearbeitung& kv)
{
    return ApplySaldo(kv, QStringLiteral("DepotID"), QStringLiteral("Betrag"), QStringLiteral("BWaehrung"));
}

// ---- online settings ----

bool TDzoKontoIntern::GetOnlineEinstellungen(int id, double& abDatum, double& luAbfrage, int& luAbfrageCount, int& abgleichArt,
                                             int& abgleichGenauigkeit)
{
    abDatum = luAbfrage = 0;
    luAbfrageCount = abgleichArt = abgleichGenauigkeit = 0;
    if (!OpenBound(m_tempSql,
                   QStringLiteral(" SELECT OnlineZeitraum, LUAbfrage, LUAbfrageCount, AbgleichArt, Abgleichgenauigkeit FROM KontoIntern "
                                  "WHERE (KontoID=:id);"),
                   {BindInt(QStringLiteral("id"), id)}))
        return false;
    const TVXDataSet* d = m_tempSql->GetDataSet();
    abDatum = GetOnlineAbDatum(d->Field(0).AsInteger());
    luAbfrage = d->Field(1).AsDateTime();
    luAbfrageCount = d->Field(2).AsInteger();
    abgleichArt = d->Field(3).AsInteger();
    abgleichGenauigkeit = d->Field(4).AsInteger();
    m_tempSql->Close();
    return true;
}

double TDzoKontoIntern::GetOnlineAbDatum(int tage) { return todayDayNumber() - tage + 1; }

QString TDzoKontoIntern::GetOnlineAbDatumText() { return formatDate(GetOnlineAbDatum(GetOnlineZeitraum())); }

QString TDzoKontoIntern::GetUmsatzAbfrageAbText()
{
    const double ab = GetOnlineAbDatum(GetOnlineZeitraum());
    const double lu = std::floor(GetLUAbfrage());
    return formatDate(std::max(ab, lu));
}

QString TDzoKontoIntern::GetOnlineZugangText() { return ZugangsartName(GetOnlineZugang()); }

int TDzoKontoIntern::GetOnlineZugangStatus()
{
    const int z = GetOnlineZugang();
    if (z <= 0)
        return -1;
    return z == OnlineZugang::HBCI ? 0 : 1;
}

void TDzoKontoIntern::GetKontoBeschreibung(int id, QString& name, QString& blz, QString& kontonummer, QString& zugang)
{
    name.clear();
    blz.clear();
    kontonummer.clear();
    zugang.clear();
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT Kontoname, BLZ, Kontonummer, OnlineZugang, Medium FROM KontoIntern WHERE KontoID=:id;"),
                   {BindInt(QStringLiteral("id"), id)}))
        return;
    const TVXDataSet* d = m_tempSql->GetDataSet();
    name = d->Field(0).AsString();
    blz = d->Field(1).AsString();
    kontonummer = d->Field(2).AsString();
    zugang = ZugangsartText(QString::number(d->Field(3).AsInteger()));
    const int medium = d->Field(4).AsInteger();
    if (medium == 1)
        zugang += QStringLiteral(" (DISK)");
    else if (medium == 2)
        zugang += QStringLiteral(" (CHIP)");
    m_tempSql->Close();
}

void TDzoKontoIntern::SetAktualisierenById(int id, bool flag)
{
    if (id <= 0)
        return;
    ExecTemp((flag ? QStringLiteral("UPDATE KontoIntern SET Aktualisieren=TRUE  WHERE KontoId=")
                   : QStringLiteral("UPDATE KontoIntern SET Aktualisieren=FALSE WHERE KontoId=")) +
             Num(id) + QStringLiteral(";"));
}

void TDzoKontoIntern::GetUebernehmenKontoIDs(QStringList& liste)
{
    liste.clear();
    if (OpenTemp(QStringLiteral("SELECT KontoId FROM KontoIntern WHERE (Uebernehmen=TRUE)AND(OnlineZugang>0);"))) {
        TVXDataSet* d = m_tempSql->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            liste << Num(d->FieldAt(r, 0).AsInteger());
    }
    m_tempSql->Close();
}

bool TDzoKontoIntern::SetOfflineById(int id)
{
    try {
        ExecTemp(QStringLiteral("UPDATE KontoIntern SET OnlineZugang=0, Medium=0, AbgleichArt=0, AbgleichGenauigkeit=0, "
                                "HBCIUnterkonto='', GV='' WHERE (KontoID=%1);")
                     .arg(id));
        Refresh();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TDzoKontoIntern::ResetOnlineZugang() { ExecTemp(QStringLiteral("UPDATE Kontointern SET Onlinezugang=0")); }

bool TDzoKontoIntern::SetAbgleichArtById(int id)
{
    try {
        ExecTemp(QStringLiteral("UPDATE KontoIntern SET AbgleichArt=2 WHERE (KontoID=%1);").arg(id));
        Refresh();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TDzoKontoIntern::HasAbgleichArt(int id)
{
    const bool found = OpenTemp(QStringLiteral(" SELECT KontoID FROM KontoIntern WHERE (KontoID=%1) AND   (AbgleichArt=2);").arg(id));
    m_tempSql->Close();
    return found;
}

bool TDzoKontoIntern::IsAbgleichKonto(int id)
{
    m_qAbgleich->Close();
    m_qAbgleich->SetParam(QStringLiteral("pKtoId"), id, TFieldType::ftInteger);
    m_qAbgleich->Open();
    const bool one = m_qAbgleich->GetRecordCount() == 1;
    m_qAbgleich->Close();
    return one;
}

// ---- business transactions ----

bool TDzoKontoIntern::SupportsGV(int id, const QString& code)
{
    m_qGV->Close();
    m_qGV->SetParam(QStringLiteral("prmKontoId"), id, TFieldType::ftInteger);
    m_qGV->Open();
    const QString gv = m_qGV->GetRecordCount() > 0 ? m_qGV->GetDataSet()->Field(0).AsString() : QString();
    m_qGV->Close();
    // Banks that list their transactions by name (the demo bank: "UEBERWEISUNG") offer the same
    // transactions as those listing the codes.
    static const QHash<QString, QString> kNamen = {
        {QStringLiteral("SAL"), QStringLiteral("KONTOSTAND")},           {QStringLiteral("KAZ"), QStringLiteral("UMSAETZE")},
        {QStringLiteral("UEB"), QStringLiteral("UEBERWEISUNG")},         {QStringLiteral("LAS"), QStringLiteral("LASTSCHRIFT")},
        {QStringLiteral("SUB"), QStringLiteral("SAMMELUEBERWEISUNG")},   {QStringLiteral("SLA"), QStringLiteral("SAMMELLASTSCHRIFT")},
        {QStringLiteral("ESU"), QStringLiteral("EU_UEBERWEISUNG")},      {QStringLiteral("DAE"), QStringLiteral("DAUERAUFTRAG_ANLEGEN")},
        {QStringLiteral("DAL"), QStringLiteral("DAUERAUFTRAG_LOESCHEN")}, {QStringLiteral("DAB"), QStringLiteral("DAUERAUFTRAEGE_ANZEIGEN")},
        {QStringLiteral("TUE"), QStringLiteral("TERMINUEBERW_ANLEGEN")}, {QStringLiteral("TUL"), QStringLiteral("TERMINUEBERW_LOESCHEN")},
        {QStringLiteral("TUB"), QStringLiteral("TERMINUEBERW_ANZEIGEN")}};
    const auto steht = [&gv](const QString& c) {
        return gv.contains(QLatin1Char('<') + c + QLatin1Char('>')) || gv.contains(QLatin1Char('<') + c + QStringLiteral("/>")) ||
               gv.contains(QLatin1Char('<') + c + QLatin1Char(' '));
    };
    if (steht(code) || (kNamen.contains(code) && steht(kNamen.value(code))))
        return true;
    // An account without a usable list offers everything.
    return gv.size() < 12;
}

namespace {
struct PinTanGV {
    const char* code;
    const char* text;
};
const PinTanGV kPinTanGV[] = {{"PAE", "PIN-Änderung"},          {"PSP", "PIN-Sperrung"},
                              {"TLA", "TAN-Liste Anforderung"}, {"TLF", "TAN-Liste Freischaltung"},
                              {"TSP", "TAN-Liste Sperrung"},    {"TAZ", "TAN-Liste Anzeigen"},
                              {"", "Bankdienste"}};
} // namespace

bool TDzoKontoIntern::SupportsPinTanGV(int id, int index)
{
    if (index == 6)
        return true;
    if (index < 0 || index > 6)
        return false;
    return SupportsGV(id, QString::fromLatin1(kPinTanGV[index].code));
}

QString TDzoKontoIntern::PinTanGVText(int index)
{
    return index >= 0 && index <= 6 ? QString::fromUtf8(kPinTanGV[index].text) : QString();
}

QString TDzoKontoIntern::GetGVAttribut(int id, const QString& code, const QString& attribut)
{
    m_qGV->Close();
    m_qGV->SetParam(QStringLiteral("prmKontoId"), id, TFieldType::ftInteger);
    m_qGV->Open();
    const QString gv = m_qGV->GetRecordCount() > 0 ? m_qGV->GetDataSet()->Field(0).AsString() : QString();
    m_qGV->Close();
    QDomDocument doc;
    if (!doc.setContent(gv))
        return QString();
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("GVs"))
        return QString();
    const QDomElement e = root.firstChildElement(code);
    return e.isNull() ? QString() : e.attribute(attribut);
}

bool TDzoKontoIntern::IsKAZReversed(int id)
{
    return SupportsKAZ(id) && GetGVAttribut(id, QStringLiteral("KAZ"), QStringLiteral("ord")) == QLatin1String("rev");
}

} // namespace px
