#include "entities/online/uDzoAusgangskorb.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/uDzoSql.h"
#include "base/NumberDate.h"

#include <cmath>

namespace px {

using entities::BindInt;
using entities::ExecBound;
using entities::NamedSql;
using entities::OpenBound;

namespace {

const QString kMembers = QStringLiteral("SELECT * FROM Ausgangskorb  WHERE (AkSammlerID=:prmSamId) AND   (AkViewState=0);");

// Texts of the entry point's answers.
const QString kUngueltig = QStringLiteral("ungültiger Funktionsaufruf");
const QString kMuss = QStringLiteral("Es fehlen MUSS-Felder");
const QString kDoppelt = QStringLiteral("Doppelte Angabe Vorgang/BuchungsArt");
const QString kInkompatibel = QStringLiteral("BuchungsArt ist nicht kompatibel zu Onlinecenter");
const QString kDaLastschrift = QStringLiteral("Externe Daueraufträge als Lastschrift sind nicht implementiert");
const QString kTaLastschrift = QStringLiteral("Externe Terminaufträge als Lastschrift sind nicht implementiert");
const QString kVorgangId = QStringLiteral("Ungültige Vorgang-ID");
const QString kKontoId = QStringLiteral("Ungültige Konto-ID");
const QString kNichtGefunden = QStringLiteral("Der AK-Eintrag konnte nicht gefunden werden");
const QString kKontoNichtGefunden = QStringLiteral("Das Konto zum AK-Eintrag konnte nicht gefunden werden");
const QString kImVersand = QStringLiteral("Der AK-Eintrag wird gerade gesendet und kann nicht geändert werden");
const QString kNichtAngelegt = QStringLiteral("AK-Eintrag konnte nicht angelegt werden");
const QString kNichtGeaendert = QStringLiteral("AK-Eintrag konnte nicht geändert werden");
const QString kExAnlegen = QStringLiteral("Exception beim Anlegen des AK-Eintrags");
const QString kExEdit = QStringLiteral("Exception beim Editieren des AK-Eintrags");
const QString kAngelegt = QStringLiteral("AK-Eintrag erfolgreich angelegt");
const QString kGeaendert = QStringLiteral("AK-Eintrag erfolgreich geändert");

void Answer(tKeyValueBearbeitung& answer, int rc, const QString& text)
{
    answer.SetInteger(QStringLiteral("RC"), rc);
    answer.SetString(QStringLiteral("RCText"), text);
}

// Whole days of an automation date value.
double Tag(double v) { return std::floor(v); }

} // namespace

TDzoAusgangskorb::TDzoAusgangskorb(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Ausgangskorb"));
    KeyField = QStringLiteral("AkID");
    SetOrderBy(QStringLiteral("AkID"));
    SetLoadByID(false);
    const QString n = ClassName();
    m_qSenden = NamedSql(db, n + QStringLiteral("-Senden"));
    m_qPos1 = NamedSql(db, n + QStringLiteral("-Pos1"), kMembers);
    m_qPos2 = NamedSql(db, n + QStringLiteral("-Pos2"), kMembers);
    m_qPos3 = NamedSql(db, n + QStringLiteral("-Pos3"), kMembers);
    for (auto* q : {m_qPos1.get(), m_qPos2.get(), m_qPos3.get()})
        q->SetParam(QStringLiteral("prmSamId"), -1, TFieldType::ftInteger);
    m_qSammler = NamedSql(db, n + QStringLiteral("-Sammler"),
                          QStringLiteral("SELECT * FROM Ausgangskorb  WHERE (KontoId=:prmKontoId) AND   (Vorgang=:prmVorgang) AND   "
                                         "(AkBetragWK=:prmWaehrung) AND   (AkViewState=1) AND   (AkSammlerId>0);"));
    m_qSammler->SetParam(QStringLiteral("prmKontoId"), 0, TFieldType::ftInteger);
    m_qSammler->SetParam(QStringLiteral("prmVorgang"), 0, TFieldType::ftInteger);
    m_qSammler->SetParam(QStringLiteral("prmWaehrung"), QStringLiteral("EUR"), TFieldType::ftString);
}

TDzoAusgangskorb::~TDzoAusgangskorb()
{
    for (auto* q : {&m_qSammler, &m_qPos3, &m_qPos2, &m_qPos1, &m_qSenden})
        if (*q)
            (*q)->Close();
}

void TDzoAusgangskorb::InitFields()
{
    TStandardDzo::InitFields();
    SetVorgang(0);
    SetKontoID(0);
    SetBuchungID(0);
    SetAkADatum(m_stapel ? m_stapel->heute : todayDayNumber());
    SetAkAktiv(AkAktiv::Zurueckgestellt);
    SetAkViewState(1);
    SetAkSammlerID(0);
    SetSammlerGuid(QString());
    SetDirektSenden(false);
    SetAkSenden(false);
    SetAkKontoWK(QStringLiteral("EUR"));
    SetAkBetrag(0);
    SetAkBetragWK(QStringLiteral("EUR"));
    SetBestaetigung(-1);
    SetTermin(0);
    SetAkErstmals(0);
    SetAkLetztmals(0);
    SetAkTurnus(0);
    SetAkAusfuehrung(0);
    SetUrsprung(0);
    SetErrorCode(0);
}

QString TDzoAusgangskorb::GetSammlerGuid()
{
    try {
        return PropByName(QStringLiteral("SammlerGuid"))->GetAsString();
    } catch (const std::exception&) {
        return QString();
    }
}

// ---- statements ----

void TDzoAusgangskorb::Exec(const QString& sql, std::initializer_list<QPair<QString, int>> values)
{
    m_tempSql->Close();
    m_tempSql->Reset();
    m_tempSql->SetSqlText(sql);
    m_tempSql->AdaptSql();
    m_tempSql->Prepare();
    for (const auto& v : values)
        m_tempSql->SetParam(v.first, v.second, TFieldType::ftInteger);
    m_tempSql->ExecSql();
    m_tempSql->Close();
}

bool TDzoAusgangskorb::Exists(const QString& sql, std::initializer_list<QPair<QString, int>> values)
{
    m_tempSql->Close();
    m_tempSql->Reset();
    m_tempSql->SetSqlText(sql);
    m_tempSql->AdaptSql();
    m_tempSql->Prepare();
    for (const auto& v : values)
        m_tempSql->SetParam(v.first, v.second, TFieldType::ftInteger);
    m_tempSql->Open();
    const bool found = m_tempSql->GetRecordCount() > 0;
    m_tempSql->Close();
    return found;
}

int TDzoAusgangskorb::SammlerIdOf(int akId)
{
    int s = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT AkSammlerID from Ausgangskorb WHERE AkId=:id;"), {BindInt(QStringLiteral("id"), akId)}))
        s = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return s;
}

void TDzoAusgangskorb::SetAkAktivById(int akId, int value)
{
    Exec(QStringLiteral("UPDATE Ausgangskorb SET AkAktiv=:v WHERE AkID=:id;"), {{QStringLiteral("v"), value}, {QStringLiteral("id"), akId}});
}

void TDzoAusgangskorb::SetDirektSendenById(int akId, bool flag)
{
    Exec(flag ? QStringLiteral("UPDATE Ausgangskorb SET DirektSenden=TRUE WHERE AkID=:id;")
              : QStringLiteral("UPDATE Ausgangskorb SET DirektSenden=FALSE WHERE AkID=:id;"),
         {{QStringLiteral("id"), akId}});
}

void TDzoAusgangskorb::SetAkAktivWithSammler(int akId, int value)
{
    TVXTransaction tx(m_db);
    const int s = SammlerIdOf(akId);
    SetAkAktivById(akId, value);
    if (s > 0)
        Exec(QStringLiteral("UPDATE Ausgangskorb SET AkAktiv=:v WHERE (AkSammlerId=:s) AND   (AkViewState=0);"),
             {{QStringLiteral("v"), value}, {QStringLiteral("s"), s}});
    tx.Commit();
}

void TDzoAusgangskorb::SetAkAktivUndSammler(int akId, int value)
{
    TVXTransaction tx(m_db);
    const int s = SammlerIdOf(akId);
    SetAkAktivById(akId, value);
    const QString q = QStringLiteral("SELECT AkID from Ausgangskorb WHERE (AkSammlerId=:s) AND (AkViewState=0) AND (AkAktiv=:a);");
    int kopf = AkAktiv::Aktiv;
    if (Exists(q, {{QStringLiteral("s"), s}, {QStringLiteral("a"), AkAktiv::Zurueckgestellt}}))
        kopf = AkAktiv::Zurueckgestellt;
    else if (Exists(q, {{QStringLiteral("s"), s}, {QStringLiteral("a"), AkAktiv::Wartend}}))
        kopf = AkAktiv::Wartend;
    if (s > 0)
        SetAkAktivById(s, kopf);
    tx.Commit();
}

void TDzoAusgangskorb::SetAkViewStateById(int akId, int value)
{
    Exec(QStringLiteral("UPDATE Ausgangskorb SET AkViewState=:v WHERE AkID=:id;"), {{QStringLiteral("v"), value}, {QStringLiteral("id"), akId}});
}

void TDzoAusgangskorb::SetAkViewStateBySammler(int head, int value)
{
    Exec(QStringLiteral("UPDATE Ausgangskorb SET AkViewState=:v WHERE AkSammlerId=:s;"), {{QStringLiteral("v"), value}, {QStringLiteral("s"), head}});
}

void TDzoAusgangskorb::ResetAkSenden() { Exec(QStringLiteral("UPDATE Ausgangskorb SET AkSenden=FALSE;"), {}); }

void TDzoAusgangskorb::ResetDirektSenden() { Exec(QStringLiteral("UPDATE Ausgangskorb SET DirektSenden=FALSE;"), {}); }

void TDzoAusgangskorb::MarkAktiveZumSenden()
{
    Exec(QStringLiteral("UPDATE Ausgangskorb SET AkSenden=TRUE WHERE AkAktiv=:a;"), {{QStringLiteral("a"), AkAktiv::Aktiv}});
}

void TDzoAusgangskorb::AktiviereFaelligeTermine()
{
    ExecBound(m_tempSql,
              QStringLiteral(" UPDATE Ausgangskorb SET AkAktiv=2 WHERE  (Ursprung>0) AND    (AkAktiv=4) AND   ((Vorgang=20)   OR   "
                             "(Vorgang=30)       ) AND    (AkADatum<:heute);"),
              {entities::BindDate(QStringLiteral("heute"), todayDayNumber() + 1)});
}

// ---- collective orders ----

void TDzoAusgangskorb::SetAkSammlerIdById(int akId, int head)
{
    if (akId <= 0 || head < 0)
        return;
    TVXTransaction tx(m_db);
    const int alt = SammlerIdOf(akId);
    Exec(QStringLiteral("UPDATE Ausgangskorb SET AkSammlerID=:s WHERE AkId=:id;"), {{QStringLiteral("s"), head}, {QStringLiteral("id"), akId}});
    // A member that moves changes the sum of the collective it left and of the one it joined.
    if (alt > 0 && alt != akId && alt != head)
        UpdateSammlerSumme(alt);
    if (head > 0 && head != akId)
        UpdateSammlerSumme(head);
    tx.Commit();
}

void TDzoAusgangskorb::ClearSammlerZuordnung(int head)
{
    Exec(QStringLiteral("UPDATE Ausgangskorb SET AkSammlerID=0 WHERE AkSammlerId=:s;"), {{QStringLiteral("s"), head}});
}

void TDzoAusgangskorb::UpdateSammlerSumme(int head)
{
    // Summed in whole cents: adding the doubles drifts by fractions of a cent.
    qint64 cents = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE (AkViewState=0) AND   (AkSammlerId=:s) AND (AkId<>:s);"),
                  {BindInt(QStringLiteral("s"), head)})) {
        TVXDataSet* ds = m_tempSql->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r)
            cents += toCents(ds->FieldAt(r, 0).AsFloat());
    }
    m_tempSql->Close();
    ExecBound(m_tempSql, QStringLiteral("UPDATE Ausgangskorb SET AkBetrag=:b WHERE (AkViewState=1) AND   (AkId=:s) AND   (AkSammlerId=:s);"),
              {entities::BindFloat(QStringLiteral("b"), double(cents) / 100.0), BindInt(QStringLiteral("s"), head)});
}

void TDzoAusgangskorb::SyncSammlerAktiv(int head)
{
    const bool wartet = Exists(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE (AkAktiv=4) AND   (AkSammlerId=:s) AND   (AkId<>:s) AND   "
                                              "(AkViewState=0);"),
                               {{QStringLiteral("s"), head}});
    // A head the user set back stays set back: raising it to waiting would let it turn active by date.
    if (wartet)
        Exec(QStringLiteral("UPDATE Ausgangskorb SET AkAktiv=4 WHERE (AkId=:s) AND (AkAktiv=2) AND   (AkViewState<>0);"), {{QStringLiteral("s"), head}});
    else
        Exec(QStringLiteral("UPDATE Ausgangskorb SET AkAktiv=2 WHERE (AkId=:s) AND   (AkAktiv=4) AND   (AkViewState<>0);"), {{QStringLiteral("s"), head}});
}

void TDzoAusgangskorb::SyncAlleSammler()
{
    const int merk = GetID();
    Refresh();
    if (GetRecordCount() > 0) {
        TVXDataSet* ds = m_sql->GetDataSet();
        const int cId = ds->FieldIndex(QStringLiteral("AkID")), cS = ds->FieldIndex(QStringLiteral("AkSammlerID")),
                  cV = ds->FieldIndex(QStringLiteral("AkViewState"));
        std::vector<int> heads;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            const int id = ds->FieldAt(r, cId).AsInteger();
            if (id == ds->FieldAt(r, cS).AsInteger() && ds->FieldAt(r, cV).AsInteger() != 0)
                heads.push_back(id);
        }
        for (int h : heads)
            SyncSammlerAktiv(h);
    }
    if (merk > 0)
        Seek(merk);
}

TVXDataSet* TDzoAusgangskorb::OpenMembers(TVXSqlBase* q, int head)
{
    q->Close();
    q->SetParam(QStringLiteral("prmSamId"), head < 1 ? -1 : head, TFieldType::ftInteger);
    q->Open();
    q->First();
    return q->GetDataSet();
}

TVXDataSet* TDzoAusgangskorb::QtSammlerPositionen(int head) { return OpenMembers(m_qPos1.get(), head); }
TVXDataSet* TDzoAusgangskorb::QtSammlerPositionen2(int head) { return OpenMembers(m_qPos2.get(), head); }
TVXDataSet* TDzoAusgangskorb::QtSammlerPositionen3(int head) { return OpenMembers(m_qPos3.get(), head); }

TVXDataSet* TDzoAusgangskorb::QtSammlerByKontoVorgang(int vorgang, int kontoId)
{
    m_qSammler->Close();
    m_qSammler->SetParam(QStringLiteral("prmKontoId"), kontoId, TFieldType::ftInteger);
    m_qSammler->SetParam(QStringLiteral("prmVorgang"), vorgang, TFieldType::ftInteger);
    m_qSammler->SetParam(QStringLiteral("prmWaehrung"), QStringLiteral("EUR"), TFieldType::ftString);
    m_qSammler->Open();
    m_qSammler->First();
    return m_qSammler->GetDataSet();
}

int TDzoAusgangskorb::CountSammlerPositionen(int head)
{
    int n = 0;
    if (OpenBound(m_tempSql, QStringLiteral(" SELECT COUNT(*) AS AnzahlEinzelAuftraege FROM Ausgangskorb  WHERE  (AkSammlerId=:s) AND    "
                                            "(AkViewState=0) AND    (AkId<>:s);"),
                  {BindInt(QStringLiteral("s"), head)}))
        n = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return n;
}

double TDzoAusgangskorb::GetSammlerBetrag(int head)
{
    double v = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE (AkSammlerId=:s) AND   (AkViewState=1) AND   (AkId=:s);"),
                  {BindInt(QStringLiteral("s"), head)}))
        v = m_tempSql->GetDataSet()->Field(0).AsFloat();
    m_tempSql->Close();
    return v;
}

QString TDzoAusgangskorb::GetSammlerKontoname(int head)
{
    QString v;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT AkKontoname FROM Ausgangskorb WHERE (AkSammlerId=:s) AND   (AkViewState=1) AND   (AkId=:s);"),
                  {BindInt(QStringLiteral("s"), head)}))
        v = m_tempSql->GetDataSet()->Field(0).AsString();
    m_tempSql->Close();
    return v;
}

QString TDzoAusgangskorb::GetSammlerBetragWK(int head)
{
    QString v;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT AkBetragWK FROM Ausgangskorb WHERE (AkSammlerId=:s) AND   (AkViewState=1) AND   (AkId=:s);"),
                  {BindInt(QStringLiteral("s"), head)}))
        v = m_tempSql->GetDataSet()->Field(0).AsString();
    m_tempSql->Close();
    return v;
}

QString TDzoAusgangskorb::GetSammlerGuidById(int head)
{
    try {
        QString v;
        if (OpenBound(m_tempSql, QStringLiteral(" SELECT SammlerGuid FROM Ausgangskorb WHERE (AkId=:s) AND   (AkSammlerId=:s);"),
                      {BindInt(QStringLiteral("s"), head)}))
            v = m_tempSql->GetDataSet()->Field(0).AsString();
        m_tempSql->Close();
        return v;
    } catch (const std::exception&) {
        return QString(); // callers treat an unreadable identifier as none
    }
}

void TDzoAusgangskorb::SammlerNachfuehren(int head)
{
    if (head <= 0)
        return;
    UpdateSammlerSumme(head);
}

// ---- deleting ----

void TDzoAusgangskorb::DeleteById(int akId)
{
    int buchung = 0, s = 0;
    GetSammlerUndBuchungById(akId, false, buchung, s);
    DeleteById(akId, s);
}

void TDzoAusgangskorb::DeleteById(int akId, int sammlerId)
{
    const QString sql = QStringLiteral("DELETE FROM Ausgangskorb WHERE AkID=:id;");
    if (sammlerId <= 0 || sammlerId == akId) {
        Exec(sql, {{QStringLiteral("id"), akId}});
        return;
    }
    // A member that goes leaves its head with the sum of the remaining ones.
    TVXTransaction tx(m_db);
    Exec(sql, {{QStringLiteral("id"), akId}});
    SammlerNachfuehren(sammlerId);
    tx.Commit();
}

void TDzoAusgangskorb::DeleteWithSammler(int akId)
{
    TVXTransaction tx(m_db);
    int buchung = 0, s = 0;
    GetSammlerUndBuchungById(akId, false, buchung, s);
    Exec(QStringLiteral("DELETE FROM Ausgangskorb WHERE AkID=:id;"), {{QStringLiteral("id"), akId}});
    if (s > 0)
        Exec(QStringLiteral("DELETE FROM Ausgangskorb WHERE AkSammlerId=:s;"), {{QStringLiteral("s"), s}});
    tx.Commit();
}

void TDzoAusgangskorb::DeleteOffeneByVorgangKonto(int vorgang, int kontoId)
{
    Exec(QStringLiteral("DELETE FROM Ausgangskorb WHERE (Vorgang=:v) AND   (KontoID=:k) AND   (AkAktiv<>8);"),
         {{QStringLiteral("v"), vorgang}, {QStringLiteral("k"), kontoId}});
}

void TDzoAusgangskorb::DeleteByKonto(int kontoId)
{
    Exec(QStringLiteral("DELETE FROM Ausgangskorb WHERE (KontoID=:k);"), {{QStringLiteral("k"), kontoId}});
}

void TDzoAusgangskorb::DeleteByKontoAkAktiv(int kontoId)
{
    Exec(QStringLiteral("DELETE FROM Ausgangskorb WHERE (KontoID=:k) AND   (AkAktiv=8);"), {{QStringLiteral("k"), kontoId}});
}

// ---- lookups ----

int TDzoAusgangskorb::SeekByBuchungID(int buchungId)
{
    if (buchungId == 0)
        return 0;
    int id = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT AkID from Ausgangskorb WHERE (BuchungID=:b) ORDER BY AkID;"), {BindInt(QStringLiteral("b"), buchungId)}))
        id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    Seek(id);
    return id;
}

void TDzoAusgangskorb::GetSammlerUndBuchungById(int akId, bool nurBuchung, int& buchungId, int& sammlerId)
{
    buchungId = 0;
    sammlerId = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT AkSammlerID, BuchungId FROM Ausgangskorb WHERE AkId=:id;"), {BindInt(QStringLiteral("id"), akId)})) {
        const TVXDataSet* ds = m_tempSql->GetDataSet();
        buchungId = ds->Field(1).AsInteger();
        if (!nurBuchung)
            sammlerId = ds->Field(0).AsInteger();
    }
    m_tempSql->Close();
}

bool TDzoAusgangskorb::HasAuftraegeByKonto(int kontoId)
{
    return Exists(QStringLiteral("SELECT AKID FROM Ausgangskorb WHERE KontoID=:k;"), {{QStringLiteral("k"), kontoId}});
}

bool TDzoAusgangskorb::HasAktiveKontoAuftraege()
{
    return Exists(QStringLiteral(" SELECT AkId FROM Ausgangskorb  WHERE  (AkAktiv=2) AND    (Vorgang<>200) AND    (KontoID<>0);"), {});
}

bool TDzoAusgangskorb::HasAktiveOhneKonto()
{
    return Exists(QStringLiteral(" SELECT AkId FROM Ausgangskorb  WHERE  (AkAktiv=2) AND    (Vorgang=200) AND    (KontoID=0);"), {});
}

int TDzoAusgangskorb::HasAktiveVorgaenge()
{
    OpenTemp(QStringLiteral(" SELECT AkId FROM Ausgangskorb  WHERE  (AkAktiv=8) AND   ((Vorgang=102)OR        (Vorgang=112)OR        (Vorgang=114));"));
    const int n = m_tempSql->GetRecordCount();
    m_tempSql->Close();
    return n < 0 ? 0 : n;
}

int TDzoAusgangskorb::CountAktive(bool nurAuftraege)
{
    QString sql = QStringLiteral("SELECT Count(1) FROM Ausgangskorb  WHERE (AkAktiv=2) AND   (AkViewState=1)");
    if (nurAuftraege)
        sql += QStringLiteral(" AND Vorgang < 100");
    int n = 0;
    if (OpenTemp(sql))
        n = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return n;
}

TVXDataSet* TDzoAusgangskorb::QtZuSendende(bool nurDirekt)
{
    QString sql = QStringLiteral("SELECT * FROM Ausgangskorb  WHERE (AkAktiv=2)AND(AkSenden=TRUE)");
    if (nurDirekt)
        sql += QStringLiteral(" AND   (DirektSenden=TRUE)");
    sql += QStringLiteral(" AND   (AkViewState=1) ORDER BY KontoID, Vorgang, AkId;");
    m_qSenden->Close();
    m_qSenden->Reset();
    m_qSenden->SetSqlText(sql);
    m_qSenden->AdaptSql();
    m_qSenden->Prepare();
    m_qSenden->Open();
    m_qSenden->First();
    return m_qSenden->GetDataSet();
}

// ---- key=value entry point ----

int TDzoAusgangskorb::VorgangAusBuchungsArt(int buchungsArt, const tKeyValueBearbeitung& request)
{
    const qint64 cents = toCents(request.GetFloat(QStringLiteral("AkBetrag"), 0));
    switch (buchungsArt) {
    case 1: return AkVorgang::Ueberweisung;
    case 2: return AkVorgang::Lastschrift;
    case 10:
    case 12: return cents > 0 ? AkVorgang::Lastschrift : AkVorgang::Ueberweisung;
    case 11: return cents < 0 ? AkVorgang::DauerauftragNeu : 0;
    case 13: return cents < 0 ? AkVorgang::TerminauftragNeu : 0;
    case 34: return AkVorgang::EUUeberweisung;
    default: return 0;
    }
}

void TDzoAusgangskorb::KvbFunktion(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    answer.Clear();
    answer.AddInteger(QStringLiteral("RC"), -1);
    answer.AddString(QStringLiteral("RCText"), kUngueltig);
    const QString aktion = request.GetString(QStringLiteral("Aktion"));
    if (aktion == QLatin1String("New"))
        KvbNew(request, answer);
    else if (aktion == QLatin1String("KontoUnabhaengigNew"))
        KvbKontoUnabhaengigNew(request, answer);
    else if (aktion == QLatin1String("Edit"))
        KvbEdit(request, answer);
}

namespace {

// Standing and dated orders pay out; a positive amount would make them debits.
bool VorgangZumBetrag(int vorgang, double betrag, tKeyValueBearbeitung& answer)
{
    const bool positiv = toCents(betrag) > 0;
    if (vorgang == AkVorgang::DauerauftragNeu && positiv) {
        Answer(answer, -1, kDaLastschrift);
        return false;
    }
    if (vorgang == AkVorgang::TerminauftragNeu && positiv) {
        Answer(answer, -1, kTaLastschrift);
        return false;
    }
    return true;
}

// Step 3 of "New" and step 4 of "Edit": the booking kind becomes a Vorgang, two kinds are refused.
bool PruefeVorgang(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    if (request.KeyExists(QStringLiteral("BuchungsArt"))) {
        request.AddInteger(QStringLiteral("Vorgang"),
                           TDzoAusgangskorb::VorgangAusBuchungsArt(request.GetInteger(QStringLiteral("BuchungsArt")), request));
        if (request.GetInteger(QStringLiteral("Vorgang")) == 0) {
            Answer(answer, -1, kInkompatibel);
            return false;
        }
    } else if (request.KeyExists(QStringLiteral("Vorgang"))) {
        return VorgangZumBetrag(request.GetInteger(QStringLiteral("Vorgang")), request.GetFloat(QStringLiteral("AkBetrag"), 0), answer);
    }
    return true;
}

} // namespace

void TDzoAusgangskorb::KvbNew(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // Read once: an import lays down its orders by the thousand.
    const TKeyValueLeser r(request);
    const bool hatVorgang = r.Has("Vorgang");
    const bool hatArt = r.Has("BuchungsArt");
    if (!(hatVorgang || hatArt) || !r.Has("KontoId")) {
        Answer(answer, -1, kMuss);
        return;
    }
    if (hatVorgang && hatArt) {
        Answer(answer, -1, kDoppelt);
        return;
    }
    int vorgang = 0;
    if (hatArt) {
        // The request gains its Vorgang here.
        if (!PruefeVorgang(request, answer))
            return;
        vorgang = request.GetInteger(QStringLiteral("Vorgang"));
    } else {
        vorgang = r.Int("Vorgang");
        if (!VorgangZumBetrag(vorgang, r.Float("AkBetrag", 0), answer))
            return;
    }
    if (vorgang < 0) {
        Answer(answer, -1, kVorgangId);
        return;
    }
    TAuftragsKonto konto;
    if (!KontoLesen(r.Int("KontoId"), konto)) {
        Answer(answer, -1, kKontoId);
        return;
    }
    try {
        New();
        KvbSetFields(request, true, &konto);
        const int id = GetID();
        const int kopf = GetAkViewState() == 0 ? GetAkSammlerID() : 0;
        Post();
        // A post reads the list again already unless the object loads by key.
        if (LoadByID())
            Refresh();
        if (id <= 0) {
            Answer(answer, -1, kNichtAngelegt);
            return;
        }
        if (kopf > 0 && kopf != id)
            SammlerNachfuehren(kopf);
        Answer(answer, 0, kAngelegt);
        answer.AddInteger(QStringLiteral("NewId"), id);
    } catch (const std::exception&) {
        Answer(answer, -1, kExAnlegen);
    }
}

void TDzoAusgangskorb::KvbKontoUnabhaengigNew(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    if (!request.KeyExists(QStringLiteral("Vorgang"))) {
        Answer(answer, -1, kMuss);
        return;
    }
    const int vorgang = request.GetInteger(QStringLiteral("Vorgang"));
    if (vorgang < 0) {
        Answer(answer, -1, kVorgangId);
        return;
    }
    try {
        New();
        SetVorgang(vorgang);
        SetDirektSenden(request.GetBooleanDef(QStringLiteral("DirektSenden"), false));
        SetKontoID(0);
        SetAkAktiv(request.GetIntegerDef(QStringLiteral("AkAktiv"), 0));
        SetAkViewState(request.GetIntegerDef(QStringLiteral("AkViewState"), 1));
        const int id = GetID();
        Post();
        Refresh();
        if (id <= 0) {
            Answer(answer, -1, kNichtAngelegt);
            return;
        }
        Answer(answer, 0, kAngelegt);
        answer.AddInteger(QStringLiteral("NewId"), id);
    } catch (const std::exception&) {
        Answer(answer, -1, kExAnlegen);
    }
}

void TDzoAusgangskorb::KvbEdit(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    if (!request.KeyExists(QStringLiteral("AkId"))) {
        Answer(answer, -1, kMuss);
        return;
    }
    const int akId = request.GetInteger(QStringLiteral("AkId"));
    Refresh(); // the send run and the answer handlers change rows behind the object's back
    if (!Seek(akId)) {
        Answer(answer, -1, kNichtGefunden);
        return;
    }
    // A job the running send has taken keeps what the bank got; the answer handler decides its fate.
    if (GetAkAktiv() == AkAktiv::Aktiv && PropByName(QStringLiteral("AkSenden"))->GetAsBoolean()) {
        Answer(answer, -1, kImVersand);
        return;
    }
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    int gemerkt = 0;
    const bool mitKonto = request.KeyExists(QStringLiteral("KontoId"));
    if (mitKonto) {
        gemerkt = konten ? konten->GetID() : 0;
        if (!konten || !konten->Seek(request.GetInteger(QStringLiteral("KontoId")))) {
            Answer(answer, -1, kKontoNichtGefunden);
            return;
        }
    }
    if (PruefeVorgang(request, answer)) {
        try {
            const int kopfVorher = GetAkViewState() == 0 ? GetAkSammlerID() : 0;
            Edit();
            TAuftragsKonto konto;
            if (mitKonto)
                konto = {konten->GetKontoname(), konten->GetBLZ(), konten->GetKontonummer(), konten->GetKontoWaehrung()};
            KvbSetFields(request, false, mitKonto ? &konto : nullptr);
            const int id = GetID();
            const int kopf = GetAkViewState() == 0 ? GetAkSammlerID() : 0;
            Post();
            Refresh();
            if (id <= 0) {
                Answer(answer, -1, kNichtGeaendert);
            } else {
                if (kopfVorher > 0 && kopfVorher != id && kopfVorher != kopf)
                    SammlerNachfuehren(kopfVorher);
                if (kopf > 0 && kopf != id)
                    SammlerNachfuehren(kopf);
                Answer(answer, 0, kGeaendert);
                answer.AddInteger(QStringLiteral("NewId"), id);
            }
        } catch (const std::exception&) {
            Answer(answer, -1, kExEdit);
        }
    }
    if (gemerkt > 0 && konten)
        konten->Seek(gemerkt);
}

void TDzoAusgangskorb::StapelBeginnen()
{
    m_stapel.emplace();
    m_stapel->heute = todayDayNumber();
}

bool TDzoAusgangskorb::KontoLesen(int kontoId, TAuftragsKonto& konto)
{
    if (m_stapel) {
        if (const auto it = m_stapel->konten.constFind(kontoId); it != m_stapel->konten.cend()) {
            konto = *it;
            return true;
        }
    }
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!konten || !konten->Seek(kontoId))
        return false;
    konto = {konten->GetKontoname(), konten->GetBLZ(), konten->GetKontonummer(), konten->GetKontoWaehrung()};
    if (m_stapel)
        m_stapel->konten.insert(kontoId, konto);
    return true;
}

void TDzoAusgangskorb::KvbSetFields(const tKeyValueBearbeitung& request, bool neu, const TAuftragsKonto* konto)
{
    // Read once: an order takes some forty fields of its request.
    const TKeyValueLeser r(request);
    if (neu) {
        SetVorgang(r.Int("Vorgang"));
        SetKontoID(r.Int("KontoId"));
    } else {
        SetVorgang(r.Int("Vorgang", GetVorgang()));
        SetKontoID(r.Int("KontoId", GetKontoID()));
    }
    SetBuchungID(r.Int("BuchungID", GetBuchungID()));
    if (r.Has("AkDatum"))
        SetAkADatum(Tag(r.Float("AkDatum", 0)));
    SetAkAktiv(r.Int("AkAktiv", GetAkAktiv()));
    SetErrorCode(r.Int("AkErrorCode", GetErrorCode()));
    SetAkViewState(r.Int("AkViewState", GetAkViewState()));
    SetAkSammlerID(r.Int("AkSammlerId", GetAkSammlerID()));
    SetDirektSenden(r.BoolDef("DirektSenden", GetDirektSenden()));

    if (konto) {
        SetAkKontoName(konto->name);
        SetAkKontoBLZ(konto->blz);
        SetAkKontoNr(konto->nr);
        SetAkKontoWK(konto->waehrung);
    } else if (!neu) {
        SetAkKontoName(r.Text("KontoName", GetAkKontoName()));
        SetAkKontoBLZ(r.Text("Blz", GetAkKontoBLZ()));
        SetAkKontoNr(r.Text("KontoNr", GetAkKontoNr()));
        SetAkKontoWK(r.Text("KontoWaehrung", GetAkKontoWK()));
    }

    SetAkEmpfName(r.Text("AkEmpfName", GetAkEmpfName()));
    SetAkEmpfBLZ(r.Text("AkEmpfBlz", GetAkEmpfBLZ()));
    SetAkEmpfKtoNr(r.Text("AkEmpfKtoNr", GetAkEmpfKtoNr()));
    SetAkBetrag(r.Float("AkBetrag", GetAkBetrag()));
    SetAkBetragWK(r.Text("AkBetragWaehrung", GetAkBetragWK()));

    if (!neu) {
        SetAkText(r.Text("VZweckA", GetAkText()));
        SetAkText(r.Text("AkText", GetAkText()));
        SetAkTextB(r.Text("VZweckB", GetAkTextB()));
    } else if (r.Has("VZweckA")) {
        SetAkText(r.Text("VZweckA"));
        SetAkTextB(r.Text("VZweckB"));
    } else {
        SetAkText(r.Text("AkText", GetAkText()));
    }

    SetBestaetigung(r.Int("Bestaetigung", GetBestaetigung()));
    SetUrsprung(r.Int("Ursprung", GetUrsprung()));
    if (r.Has("Termin"))
        SetTermin(Tag(r.Float("Termin", 0)));
    if (r.Has("AkErstmals"))
        SetAkErstmals(Tag(r.Float("AkErstmals", 0)));
    SetAkZeiteinheit(r.Text("AkZeiteinheit", GetAkZeiteinheit()));
    SetAkTurnus(r.Int("AkTurnus", GetAkTurnus()));
    SetAkAusfuehrung(r.Int("AkAusfuehrung", GetAkAusfuehrung()));
    if (r.Has("AkLetztmals"))
        SetAkLetztmals(Tag(r.Float("AkLetztmals", 0)));
    SetTextSchluessel(r.Text("TextSchluessel", GetTextSchluessel()));
    SetTsErgaenzung(r.Text("TsErgaenzung", GetTsErgaenzung()));
    SetAuftragsId(r.Text("AuftragsId", GetAuftragsId()));
    SetRiEmpfName(r.Text("RiEmpfName", GetRiEmpfName()));
    SetRiKundenInfo(r.Text("RiKundenInfo", GetRiKundenInfo()));
    SetRiEMail(r.Text("RiEMail", GetRiEMail()));
    SetRiPartnerID(r.Text("RiPartnerID", GetRiPartnerID()));
    SetSammlerGuid(r.Text("SammlerGuid", GetSammlerGuid()));
}

// ---- list object ----

TDzoAusgangskorbListe::TDzoAusgangskorbListe(TVXDatabase* db) : TBaseDzo(db)
{
    SetTableName(QStringLiteral("Ausgangskorb"));
    KeyField = QStringLiteral("AKID");
    SetLoadByID(false);
    SetWhere(QString());
    SetOrderBy(QStringLiteral("AKID"));
}

void TDzoAusgangskorbListe::InternalDefineSql()
{
    m_dataSql->Close();
    m_sql->Close();
    m_sql->Reset();
    QStringList lines;
    lines << QStringLiteral("SELECT Ausgangskorb.*, KontoIntern.OnlineZugang FROM Ausgangskorb LEFT JOIN KontoIntern ON "
                            "Ausgangskorb.KontoID=KontoIntern.KontoID WHERE (Ausgangskorb.AkViewState>0)");
    if (!Where().isEmpty())
        lines << QStringLiteral(" AND (") + Where() + QStringLiteral(")");
    if (!OrderBy().isEmpty())
        lines << QStringLiteral(" ORDER BY ") + OrderBy();
    lines << QStringLiteral(";");
    m_sql->SetSql(lines);
    m_sql->AdaptSql();
    m_sql->Prepare();
    m_sql->Open();
}

} // namespace px
