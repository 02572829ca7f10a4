#include "services/netbank/uDzoNbTabellen.h"

#include "base/NumberDate.h"
#include "entities/addresses/uDzoOnlineNamen.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/uDzoSql.h"

#include <QDate>
#include <QLocale>

#include <array>

namespace px::services::netbank {

using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

namespace {

QString FieldText(TVXSqlBase* sql, int i = 0) { return sql->GetDataSet()->Field(i).AsString(); }

// Sums and balances in whole cents: no binary fraction creeps into a running balance.
double Euro(std::int64_t cents) { return double(cents) / 100.0; }

int NextId(TVXSqlBase* sql, const QString& table, const QString& key)
{
    int id = 1;
    if (OpenBound(sql, QStringLiteral("SELECT Max(%1) AS MaxID FROM %2").arg(key, table), {})) {
        const TVXField f = sql->GetDataSet()->Field(0);
        if (!f.IsNull())
            id = f.AsInteger() + 1;
    }
    sql->Close();
    return id;
}

} // namespace

TDzoKontoUndAllg::TDzoKontoUndAllg(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("KontoIntern"));
    KeyField = QStringLiteral("KontoID");
}

int TDzoKontoUndAllg::FindKontoID(const QString& kontoNr, const QString& blz)
{
    int id = -1;
    if (OpenBound(GetTempSql(),
                  QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (Kontonummer = :nr) AND (BLZ = :blz) AND (OnlineZugang > 0) ORDER BY KontoID"),
                  {BindText(QStringLiteral("nr"), kontoNr), BindText(QStringLiteral("blz"), blz)}))
        id = GetTempSql()->GetDataSet()->Field(0).AsInteger();
    GetTempSql()->Close();
    return id;
}

QString TDzoKontoUndAllg::GetKontoname(int kontoId)
{
    QString name;
    if (OpenBound(GetTempSql(), QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :id"), {BindInt(QStringLiteral("id"), kontoId)}))
        name = FieldText(GetTempSql());
    GetTempSql()->Close();
    return name;
}

double TDzoKontoUndAllg::GetMwstVorgabe(int kontoId)
{
    const double v = entities::FirstFloat(GetTempSql(), QStringLiteral("SELECT MwstVorgabe FROM KontoIntern WHERE KontoID = :id"),
                                          {BindInt(QStringLiteral("id"), kontoId)}, 0.0);
    GetTempSql()->Close();
    return v;
}

QString TDzoKontoUndAllg::GetStoredPassword()
{
    QString wert;
    if (OpenBound(GetTempSql(), QStringLiteral("SELECT Wert FROM UserDaten WHERE (Gruppe = 'User') AND (Eintrag = 'Passwort')"), {}))
        wert = FieldText(GetTempSql());
    GetTempSql()->Close();
    return wert;
}

QString TDzoKontoUndAllg::RefreshBalance(int kontoId)
{
    TVXSqlBase* q = GetTempSql();
    int zugang = 0;
    const bool found = OpenBound(q, QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID = :id"), {BindInt(QStringLiteral("id"), kontoId)});
    if (found)
        zugang = q->GetDataSet()->Field(0).AsInteger();
    q->Close();
    if (!found)
        return germanLocale().toString(0.0, 'f', 2);
    const double morgen = todayDayNumber() + 1.0;
    const std::int64_t cents = std::llround(entities::FirstFloat(
        q, QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = :id) AND (Standort > 1) AND (SplittID = 0) AND (Valuta < :morgen)"),
        {BindInt(QStringLiteral("id"), kontoId), BindFloat(QStringLiteral("morgen"), morgen)}, 0.0));
    q->Close();
    const double stand = Euro(cents);
    if (zugang == 0) {
        double saldoVom = nowDayNumber();
        try {
            saldoVom = entities::FirstFloat(q, QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE KontoID = :id"), {BindInt(QStringLiteral("id"), kontoId)},
                                            saldoVom);
        } catch (const std::exception&) {
            saldoVom = nowDayNumber();
        }
        q->Close();
        ExecBound(q, QStringLiteral("UPDATE KontoIntern SET Kontostand = :stand, SaldoVom = :vom WHERE KontoID = :id"),
                  {BindFloat(QStringLiteral("stand"), stand), BindFloat(QStringLiteral("vom"), saldoVom), BindInt(QStringLiteral("id"), kontoId)});
    } else {
        ExecBound(q, QStringLiteral("UPDATE KontoIntern SET Kontostand = :stand WHERE KontoID = :id"),
                  {BindFloat(QStringLiteral("stand"), stand), BindInt(QStringLiteral("id"), kontoId)});
    }
    return germanLocale().toString(stand, 'f', 2);
}

TDZOAdrNbExt::TDZOAdrNbExt(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Adressen"));
    KeyField = QStringLiteral("AdressID");
    RequiredFields = {QStringLiteral("SpeichernUnter")};
}

QString TDZOAdrNbExt::WorkingName(const QString& name)
{
    QString w = name.trimmed();
    w.replace(QLatin1Char('\n'), QStringLiteral("...")).replace(QLatin1Char('\r'), QStringLiteral("..."));
    return w;
}

int TDZOAdrNbExt::FindAdressID(const QString& name, bool alsoOnlineNames)
{
    int id = 0;
    if (OpenBound(GetTempSql(), QStringLiteral("SELECT AdressID FROM Adressen WHERE SpeichernUnter = :name ORDER BY AdressID"),
                  {BindText(QStringLiteral("name"), name)}))
        id = GetTempSql()->GetDataSet()->Field(0).AsInteger();
    GetTempSql()->Close();
    if (id == 0 && alsoOnlineNames) {
        if (OpenBound(GetTempSql(), QStringLiteral("SELECT AdressID FROM OnlineNamen WHERE OnlineName = :name ORDER BY OnNaID"),
                      {BindText(QStringLiteral("name"), name)}))
            id = GetTempSql()->GetDataSet()->Field(0).AsInteger();
        GetTempSql()->Close();
    }
    return id;
}

bool TDZOAdrNbExt::HasBankConnection(int adressId, const QString& blz, const QString& kontoNr)
{
    bool has = false;
    if (OpenBound(GetTempSql(),
                  QStringLiteral("SELECT BLZ1, Kontonummer1, BLZ2, Kontonummer2, BLZ3, Kontonummer3, BLZ4, Kontonummer4, BLZ5, Kontonummer5 "
                                 "FROM Adressen WHERE AdressID = :id"),
                  {BindInt(QStringLiteral("id"), adressId)}))
        for (int i = 0; i < 5 && !has; ++i)
            has = FieldText(GetTempSql(), 2 * i) == blz && FieldText(GetTempSql(), 2 * i + 1) == kontoNr;
    GetTempSql()->Close();
    return has;
}

bool TDZOAdrNbExt::AddBankConnection(int adressId, const QString& blz, const QString& kontoNr)
{
    int frei = 0;
    if (OpenBound(GetTempSql(),
                  QStringLiteral("SELECT BLZ1, Kontonummer1, BLZ2, Kontonummer2, BLZ3, Kontonummer3, BLZ4, Kontonummer4, BLZ5, Kontonummer5 "
                                 "FROM Adressen WHERE AdressID = :id"),
                  {BindInt(QStringLiteral("id"), adressId)}))
        for (int i = 0; i < 5 && frei == 0; ++i)
            if (FieldText(GetTempSql(), 2 * i).isEmpty() && FieldText(GetTempSql(), 2 * i + 1).isEmpty())
                frei = i + 1;
    GetTempSql()->Close();
    if (frei == 0)
        return false;
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Adressen SET BLZ%1 = :blz, Kontonummer%1 = :nr WHERE AdressID = :id").arg(frei),
              {BindText(QStringLiteral("blz"), blz), BindText(QStringLiteral("nr"), kontoNr), BindInt(QStringLiteral("id"), adressId)});
    return true;
}

TDZOAdrNbExt::Payee TDZOAdrNbExt::FindOrCreatePayee(bool onlySearch, bool alsoOnlineNames, const QString& name, const QString& blz,
                                                    const QString& kontoNr, bool own, int buchungId, bool caseSensitive)
{
    Payee p;
    p.name = name;
    const QString working = WorkingName(name);
    if (working.isEmpty() || working == QLatin1String("Unbekannt"))
        return p;
    p.adressId = FindAdressID(working, alsoOnlineNames);
    TVXSqlBase* q = GetTempSql();
    const QString select = QStringLiteral("SELECT SpeichernUnter, BLZ1, Kontonummer1, Inhaber, BuchungID FROM Adressen WHERE AdressID = :id");
    bool loaded = p.adressId > 0 && OpenBound(q, select, {BindInt(QStringLiteral("id"), p.adressId)});
    QString speichernUnter, blz1, nr1;
    int inhaber = 0, adrBuchung = 0;
    auto read = [&] {
        speichernUnter = FieldText(q, 0);
        blz1 = FieldText(q, 1);
        nr1 = FieldText(q, 2);
        inhaber = q->GetDataSet()->Field(3).AsInteger();
        adrBuchung = q->GetDataSet()->Field(4).AsInteger();
        q->Close();
    };
    if (loaded)
        read();
    else
        q->Close();

    if (onlySearch) {
        if (!loaded) {
            p.adressId = 0;
            return p;
        }
        if (blz.isEmpty() && kontoNr.isEmpty()) {
            p.blz = blz1;
            p.kontoNr = nr1;
        } else {
            p.blz = blz;
            p.kontoNr = kontoNr;
        }
        p.own = inhaber == 1;
        p.buchungId = adrBuchung;
        return p;
    }
    if (p.adressId == 0) {
        p.adressId = NextId(q, QStringLiteral("Adressen"), QStringLiteral("AdressID"));
        ExecBound(q,
                  QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Anrede, Vorname, ZusatzVorname, Nachname, Namenszusatz, Position, "
                                 "Organisation, StrasseGesch, PLZGesch, OrtGesch, BundeslandGesch, EMailgesch, Tel1gesch, Tel2gesch, Faxgesch, "
                                 "Mobilgesch, WebSeitegesch, StrassePriv, PLZPriv, OrtPriv, BundeslandPriv, EMailpriv, Tel1priv, Tel2priv, Faxpriv, "
                                 "Mobilpriv, WebSeitepriv, Sonstiges, Sonstiges2, Sonstiges3, Sonstiges4, GeschPostAdresse, Inhaber, Empfaenger, "
                                 "BuchungID, BLZ1, Kontonummer1, BLZ2, Kontonummer2, BLZ3, Kontonummer3, BLZ4, Kontonummer4, BLZ5, Kontonummer5) "
                                 "VALUES (:id, :name, '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', "
                                 "'', '', '', '', '', '', '', '', 0, :inhaber, -1, :buchung, :blz, :nr, '', '', '', '', '', '', '', '')"),
                  {BindInt(QStringLiteral("id"), p.adressId), BindText(QStringLiteral("name"), working),
                   BindInt(QStringLiteral("inhaber"), own ? 1 : 2), BindInt(QStringLiteral("buchung"), buchungId > 0 ? buchungId : 0),
                   BindText(QStringLiteral("blz"), blz), BindText(QStringLiteral("nr"), kontoNr)});
        auto namen = TBaseDzo::Create<TDzoOnlineNamen>(GetDatabase());
        namen->AddOnlineName(working, p.adressId);
        p.own = own;
        p.buchungId = buchungId > 0 ? buchungId : 0;
        if (!blz.isEmpty() && !kontoNr.isEmpty()) {
            p.blz = blz;
            p.kontoNr = kontoNr;
        }
        return p;
    }
    if (!loaded) {
        p.name = working;
        return p;
    }
    p.name = speichernUnter;
    const bool both = !blz.isEmpty() && !kontoNr.isEmpty();
    if (both && !HasBankConnection(p.adressId, blz, kontoNr))
        AddBankConnection(p.adressId, blz, kontoNr);
    if (!alsoOnlineNames && QString::compare(name, speichernUnter, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
        ExecBound(q, QStringLiteral("UPDATE Adressen SET SpeichernUnter = :name WHERE AdressID = :id"),
                  {BindText(QStringLiteral("name"), working), BindInt(QStringLiteral("id"), p.adressId)});
    if (own && inhaber != 1)
        ExecBound(q, QStringLiteral("UPDATE Adressen SET Inhaber = 1 WHERE AdressID = :id"), {BindInt(QStringLiteral("id"), p.adressId)});
    if (buchungId > 0)
        ExecBound(q, QStringLiteral("UPDATE Adressen SET BuchungID = :b WHERE AdressID = :id"),
                  {BindInt(QStringLiteral("b"), buchungId), BindInt(QStringLiteral("id"), p.adressId)});
    if (OpenBound(q, select, {BindInt(QStringLiteral("id"), p.adressId)}))
        read();
    else
        q->Close();
    if (both) {
        p.blz = blz1;
        p.kontoNr = nr1;
    }
    p.own = inhaber == 1;
    p.buchungId = adrBuchung;
    return p;
}

TDzoBuchungNbExt::TDzoBuchungNbExt(TVXDatabase* db, TDzoKontoUndAllg* konten) : TStandardDzo(db), m_konten(konten)
{
    SetTableName(QStringLiteral("Buchung"));
    KeyField = QStringLiteral("BuchungID");
    entities::EnsureStandVerschiebung(db);
}

void TDzoBuchungNbExt::ExecuteAktion(const tKeyValueBearbeitung& r, tKeyValueBearbeitung& a)
{
    a.Clear();
    a.AddInteger(QStringLiteral("RC"), 0);
    if (r.GetString(QStringLiteral("Aktion")) != QLatin1String("New"))
        return;
    bool complete = true;
    for (const char* key : {"Typ", "Valuta", "KontoId", "EmpfAdressID", "Waehrung", "BetragEur", "Standort"})
        complete = complete && r.KeyExists(QString::fromLatin1(key));
    if (r.GetString(QStringLiteral("Typ")) == QLatin1String("Splittbuchung"))
        complete = complete && r.GetIntegerDef(QStringLiteral("SplittID"), 0) != 0;
    // A booking on no account would stand in no account's list.
    complete = complete && r.GetIntegerDef(QStringLiteral("KontoId"), -1) > 0;
    if (!complete) {
        a.SetInteger(QStringLiteral("RC"), -3);
        a.AddString(QStringLiteral("RCText"), QStringLiteral("Zum Erzeugen der Buchung fehlen Daten."));
        return;
    }
    try {
        const int id = NewBooking(r);
        a.AddInteger(QStringLiteral("BuchungID"), id);
    } catch (const std::exception&) {
        a.SetInteger(QStringLiteral("RC"), -1);
        a.AddString(QStringLiteral("RCText"), QStringLiteral("Die Buchung konnte nicht geändert werden!"));
    }
}

int TDzoBuchungNbExt::NewBooking(const tKeyValueBearbeitung& r)
{
    const double now = nowDayNumber();
    auto text = [&](const char* key, const QString& def = {}) {
        const QString k = QString::fromLatin1(key);
        return r.KeyExists(k) ? r.GetString(k) : def;
    };
    auto integer = [&](const char* key, int def) { return r.GetIntegerDef(QString::fromLatin1(key), def); };
    auto number = [&](const char* key, double def) {
        const QString k = QString::fromLatin1(key);
        if (!r.KeyExists(k))
            return def;
        bool ok = false;
        const double v = r.GetString(k).trimmed().toDouble(&ok);
        return ok ? v : def;
    };
    const double valuta = number("Valuta", now);
    const double buchungsdatum = number("Buchungsdatum", valuta);
    const double betrag = RoundTo(2, number("BetragEur", 0.0));
    const int kontoId = integer("KontoId", 0);

    QList<entities::TBoundValue> v{
        BindInt(QStringLiteral("pKonto"), kontoId), BindText(QStringLiteral("pInhaber"), text("Inhaberkontoname")),
        BindText(QStringLiteral("pEmpf"), text("Empfaenger")), BindText(QStringLiteral("pEmpfNr"), text("EmpfKontonummer")),
        BindText(QStringLiteral("pEmpfBlz"), text("EmpfBLZ")), BindText(QStringLiteral("pEmpfKonto"), text("Empfaengerkonto")),
        BindInt(QStringLiteral("pAdr"), integer("EmpfAdressID", 0)), BindText(QStringLiteral("pVorgang"), text("Vorgang")),
        BindInt(QStringLiteral("pArt"), integer("Art", 0)), BindInt(QStringLiteral("pGegen"), integer("GegenKontoId", 0)),
        BindFloat(QStringLiteral("pValuta"), valuta), BindFloat(QStringLiteral("pDatum"), buchungsdatum),
        BindText(QStringLiteral("pZweck1"), text("Verwendungszweck1bis8")), BindText(QStringLiteral("pZweck2"), text("Verwendungszweck9bis16")),
        BindInt(QStringLiteral("pNr"), integer("BuchungsNr", 0)), BindFloat(QStringLiteral("pMwst"), number("MwstSatz", 0.0)),
        BindText(QStringLiteral("pWk"), text("Waehrung", QStringLiteral("EUR"))), BindInt(QStringLiteral("pStandort"), integer("Standort", 3)),
        BindInt(QStringLiteral("pStatus"), integer("Status", 1)), BindFloat(QStringLiteral("pZast"), number("ZAst", 0.0)),
        BindFloat(QStringLiteral("pSolz"), number("SolZ", 0.0)), BindInt(QStringLiteral("pSplitt"), integer("SplittID", 0)),
        BindFloat(QStringLiteral("pKurs"), number("Kurs", 0.0)), BindFloat(QStringLiteral("pBetrag"), betrag),
        BindText(QStringLiteral("pNotiz"), text("Notiz")), BindText(QStringLiteral("pAnhang"), text("Dateiattachment"))};
    for (int i = 1; i <= 5; ++i) {
        v << BindText(QStringLiteral("pKat%1").arg(i), text(QStringLiteral("Kategorie%1").arg(i).toLatin1().constData(), QStringLiteral("Keine")));
        v << BindInt(QStringLiteral("pKatId%1").arg(i), integer(QStringLiteral("KategorieID%1").arg(i).toLatin1().constData(), 0));
    }
    TVXSqlBase* q = GetTempSql();
    const int id = NextId(q, QStringLiteral("Buchung"), QStringLiteral("BuchungID"));
    v << BindInt(QStringLiteral("pId"), id);
    ExecBound(q,
              QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Empfaenger, EmpfKontonummer, EmpfBLZ, Empfaengerkonto, "
                             "EmpfAdressID, Vorgang, Art, GegenkontoID, Valuta, Buchungsdatum, Verwendungszweck1bis8, Verwendungszweck9bis16, "
                             "BuchungsNr, MwstSatz, Waehrung, Standort, Status, ZAst, SolZ, SplittID, Kurs, BetragEUR, Notiz, DateiAttachment, "
                             "Kategorie1, KategorieID1, Kategorie2, KategorieID2, Kategorie3, KategorieID3, Kategorie4, KategorieID4, Kategorie5, "
                             "KategorieID5, Stand) VALUES (:pId, :pKonto, :pInhaber, :pEmpf, :pEmpfNr, :pEmpfBlz, :pEmpfKonto, :pAdr, :pVorgang, "
                             ":pArt, :pGegen, :pValuta, :pDatum, :pZweck1, :pZweck2, :pNr, :pMwst, :pWk, :pStandort, :pStatus, :pZast, :pSolz, "
                             ":pSplitt, :pKurs, :pBetrag, :pNotiz, :pAnhang, :pKat1, :pKatId1, :pKat2, :pKatId2, :pKat3, :pKatId3, :pKat4, "
                             ":pKatId4, :pKat5, :pKatId5, 0)"),
              v);
    const bool import = r.KeyExists(QStringLiteral("Import")) && r.GetBoolean(QStringLiteral("Import"));
    if (!import && r.GetString(QStringLiteral("Typ")) == QLatin1String("Buchung"))
        UpdateRunningBalances(kontoId, id, betrag, valuta);
    return id;
}

void TDzoBuchungNbExt::UpdateRunningBalances(int kontoId, int buchungId, double betrag, double valuta)
{
    TVXSqlBase* q = GetTempSql();
    const std::int64_t bis = std::llround(entities::FirstFloat(
        q, QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = :konto) AND (SplittID = 0) AND (Standort > 1) AND (Valuta <= :valuta)"),
        {BindInt(QStringLiteral("konto"), kontoId), BindFloat(QStringLiteral("valuta"), valuta)}, 0.0));
    q->Close();
    // Stored as the day shifts up to its day leave it (uStandVerschiebung.h).
    const std::int64_t schiebung = entities::StandVerschiebungBis(q, kontoId, valuta);
    ExecBound(q, QStringLiteral("UPDATE Buchung SET Stand = :stand WHERE BuchungID = :id"),
              {BindFloat(QStringLiteral("stand"), Euro(bis - schiebung)), BindInt(QStringLiteral("id"), buchungId)});
    ExecBound(q,
              QStringLiteral("UPDATE Buchung SET Stand = (Round(Nz(Stand, 0) * 100) + :diff) / 100.0 WHERE (KontoID = :konto) AND (SplittID = 0) AND "
                             "(Standort > 1) AND (Valuta > :valuta)"),
              {BindFloat(QStringLiteral("diff"), double(toCents(betrag))), BindInt(QStringLiteral("konto"), kontoId),
               BindFloat(QStringLiteral("valuta"), valuta)});
    m_konten->RefreshBalance(kontoId);
}

} // namespace px::services::netbank
