#pragma once
#include <QString>
// The accounts (table KontoIntern): codes, defaults of a new account, lookups, finders, the lists
// behind the account choosers, the default account, balances and the online-banking settings.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <QStringList>
#include <memory>

namespace px {

// Account types (KontoTyp).
namespace KontoTyp {
constexpr int Girokonto = 101, Bargeld = 102, GeldKarte = 103, Haushaltsbuch = 105, Sparbuch = 201, Festgeld = 202,
              Bausparvertrag = 204, Renten = 205, Sparplan = 206, Kredit = 301, Kleinkredit = 302, Kreditkarte = 303,
              KreditFinanzplan = 304, Versicherungsdepot = 401, Sachwertdepot = 402, Wertpapierdepot = 501,
              GirokontoDepot = 502, Punktekonto = 601;
constexpr int ErsterDepotTyp = 400; // below: money accounts
// The money accounts in statements over KontoIntern.
inline QString GeldkontoBedingung() { return QStringLiteral("KontoTyp < 400"); }
} // namespace KontoTyp

// Sort key of an account offered to pay from when none is set: current accounts first, then cash,
// cards and savings, loans last (an "Autokredit" is no account to pay a purchase from).
inline const QString kZahlkontoRangSql = QStringLiteral(
    "CASE Kontotyp WHEN 101 THEN 0 WHEN 102 THEN 1 WHEN 105 THEN 2 WHEN 103 THEN 3 WHEN 303 THEN 4 "
    "WHEN 301 THEN 9 WHEN 302 THEN 9 WHEN 304 THEN 9 ELSE 5 END");

// Access kinds (OnlineZugang); every value above Offline is an online account.
namespace OnlineZugang {
constexpr int Offline = 0, PinTanMirondo = 1, HBCI = 2, PinTanInternet = 3, PinTanWeb = 4, PinTanOpenVeltrum = 5,
              PinTanOpenConsors = 6, HBCIPlus = 7;
}

class TDzoKontoIntern : public TStandardDzo {
public:
    explicit TDzoKontoIntern(TVXDatabase* db);
    ~TDzoKontoIntern() override;
    QString ClassName() const override { return QStringLiteral("TDzoKontoIntern"); }

    // ---- columns of the current row ----
    PX_DZO_TEXT(Kontoname)
    PX_DZO_INT(KontoTyp)
    PX_DZO_TEXT(BLZ)
    PX_DZO_TEXT(Kontonummer)
    PX_DZO_TEXT(KontoWaehrung)
    PX_DZO_INT(OnlineZugang)
    PX_DZO_INT(Medium)
    PX_DZO_TEXT(HBCIUnterkonto)
    PX_DZO_TEXT(GV)
    PX_DZO_INT(OnlineZeitraum)
    PX_DZO_DATE(LUAbfrage)
    PX_DZO_INT(LUAbfrageCount)
    PX_DZO_INT(AbgleichArt)
    PX_DZO_INT(Abgleichgenauigkeit)
    PX_DZO_FLOAT(Kontostand)
    PX_DZO_FLOAT(Bankkontostand)
    PX_DZO_DATE(SaldoVom)
    PX_DZO_FLOAT(Eroeffnungssaldo)
    PX_DZO_INT(AdressID)
    int GetAdressID2() { return PropByName(QStringLiteral("AdressID2"))->GetAsInteger(); }
    void SetAdressID2(int v) { PropByName(QStringLiteral("AdressID2"))->SetAsInteger(v < 0 ? 0 : v); }
    PX_DZO_INT(GegenkontoID)
    PX_DZO_INT(VerrechnungsTyp)
    PX_DZO_INT(ZinskategorieID)
    PX_DZO_INT(TilgungskategorieID)
    PX_DZO_FLOAT(Dispolimit)
    PX_DZO_FLOAT(Dispozins)
    PX_DZO_FLOAT(HabenZins)
    PX_DZO_FLOAT(SollZins)
    PX_DZO_FLOAT(Kontofuehrungsgebuehr)
    PX_DZO_FLOAT(Jahresgebuehr)
    PX_DZO_FLOAT(AbhebungsgebuehrBetrag)
    PX_DZO_FLOAT(AbhebungsgebuehrProzent)
    PX_DZO_FLOAT(Auslandsgebuehr)
    PX_DZO_FLOAT(MwstVorgabe)
    PX_DZO_FLOAT(Freistellungssumme)
    PX_DZO_TEXT(Kontobeschreibung)
    PX_DZO_INT(MinMaxStatus)
    PX_DZO_FLOAT(Max)
    PX_DZO_FLOAT(Min)
    PX_DZO_DATE(Vertragsabschluss)
    PX_DZO_INT(Laufzeit)
    PX_DZO_INT(Laufzeittyp)
    PX_DZO_INT(Zahlungshaeufigkeit)
    PX_DZO_TEXT(KKHerausgeber)
    PX_DZO_TEXT(Kartennummer)
    PX_DZO_TEXT(Notrufnummer)
    PX_DZO_TEXT(Validbis)
    PX_DZO_INT(Abrechnungstag)
    PX_DZO_FLOAT(KreditAnlageBetrag)
    PX_DZO_INT(Disagiotyp)
    PX_DZO_FLOAT(Disagio)
    PX_DZO_FLOAT(Laufenderbetrag)
    PX_DZO_FLOAT(Teilauszahlungsgebuehr)
    PX_DZO_FLOAT(Restzahlung)
    PX_DZO_BOOL(AutoErzeugung)
    PX_DZO_INT(Verzinsungstyp)
    PX_DZO_INT(Verzinsungam)
    PX_DZO_BOOL(Hypothek)
    PX_DZO_BOOL(KreditZinssteuer)
    PX_DZO_INT(Kreditgebuehrtyp)
    PX_DZO_FLOAT(Kreditgebuehr)
    PX_DZO_INT(KreditFPlanId)
    PX_DZO_INT(KreditId)
    PX_DZO_INT(KreditTyp)
    PX_DZO_BOOL(KreditAuto)
    PX_DZO_INT(KreditZvId)
    PX_DZO_INT(VLWann)
    PX_DZO_FLOAT(VLBetrag)
    PX_DZO_INT(VLZahlungam)
    PX_DZO_INT(Bestaetigung)
    PX_DZO_BOOL(Aktualisieren)
    PX_DZO_BOOL(Uebernehmen)
    PX_DZO_BOOL(SammlerSeparat)
    PX_DZO_BOOL(Anzeigen)
    PX_DZO_FLOAT(Wertsteigerung1)
    PX_DZO_FLOAT(Wertsteigerung2)
    PX_DZO_INT(ZeileEmpfaenger)
    PX_DZO_INT(ZeileVZ1)
    PX_DZO_INT(ZeileVZ2)

    // The account the action entry point created or changed last.
    int LetzteKontoID = 0;

    // ---- single values by ID (empty or 0 when there is no such account) ----
    QString GetKontonameByID(int id);
    double GetMwstVorgabeByID(int id);
    double GetBankkontostandByID(int id);
    double GetKontostandByID(int id);
    int GetKontoTypByID(int id);
    QString GetBLZByID(int id);
    int GetOnlineZugangByID(int id);
    QString GetKontoWaehrungByID(int id);
    bool IsGeldKarteKonto(int id);
    // KontoTyp; name and type name, empty when there is no account.
    int GetNameUndTyp(int id, QString& name, QString& typName);
    void GetBankSaldo(int id, double& saldo, QString& waehrung, double& datum);
    // The name of the booking's counter account; "Konto nicht lokalisiert" without the booking.
    QString GetGegenkontonameByBuchung(int buchungId);

    // ---- finders (values bound, never part of the statement text) ----
    int GetKontoIDByName(const QString& name);
    int SeekByKontoname(const QString& name);
    int FindKontoIDByName(const QString& name);
    int FindKontoIDByBLZKonto(const QString& blz, const QString& kontonummer);
    int FindAnderesKontoByBLZKonto(int id, const QString& blz, const QString& kontonummer);
    // 0 also when several accounts match.
    int FindOnlineKontoID(const QString& blz, const QString& kontonummer, const QString& waehrung);
    int FindOfflineKontoID(const QString& blz, const QString& kontonummer, const QString& waehrung);
    // -1 none, 1 several (id untouched), 0 exactly one (id set).
    int FindEigenesKonto(int adressId, const QString& blz, const QString& kontonummer, int& id);
    bool ExistsBLZKonto(qint64 blz, const QString& kontonummer);

    // ---- counts and existence ----
    int CountGirokonten();
    int CountByAdressID(int adressId);
    int CountByKontoTyp(int kontoTyp);
    bool HasKonten(bool nurOnline, bool nurOffline);
    bool HasWertpapierdepot();
    int GetDepotTyp();
    // IDs joined by ","; an unreadable type list gives the empty text.
    QString GetKontoIDsByTypen(const QString& typListe);
    void GetDepotKontoIDs(QStringList& liste);

    // ---- lists (each dataset stays valid until the next call on the same query) ----
    TVXDataSet* QtKontenAuswahl();
    TVXDataSet* OpenKontenListe(bool nurOnline);
    TVXDataSet* QtPrognoseKonten();
    TVXDataSet* QtAktualisierenListe();
    TVXDataSet* QtOnlineBLZListe(bool nurOnline);
    // On the temporary query: valid until the object's next statement on it.
    TVXDataSet* QtGeldkonten();
    // How many money accounts the file has (on a query of its own).
    int AnzahlGeldkonten();
    // The condition is written by the program (column tests and ID lists it made itself); user
    // text never goes into it.
    TVXDataSet* QtKontenOnlineStatus(const QString& bedingung);
    // The same limited to the accounts (stored account filters go this way); empty: all accounts.
    TVXDataSet* QtKontenOnlineStatus(const QList<int>& kontoIds);
    TVXDataSet* OpenKontenUebersicht(const QString& bedingung);
    TVXDataSet* OpenEigeneKontenAdressen(int art);

    // ---- default account (user settings DefaultKontoAuftrag, DefaultOfflineKontoAuftrag) ----
    int GetStandardKontoID(bool online, bool offlineStandard);

    // ---- balances ----
    QString RecalcKontostand(int id);
    double RecalcKontostandJetzt(int id);
    // Stores the account's balance as known to the caller (the running balance of its last booking
    // up to today), with its balance date as RecalcKontostandJetzt does.
    double SetKontostandJetzt(int id, double kontostand);
    bool SetKontostandGleichBank(int id);
    void UpdateKontostand(int id, double datum, double betrag);
    void PostKeepPosition();

    // ---- answers of online queries ----
    bool ApplyUmsatzabfrageAntwort(tKeyValueBearbeitung& kv);
    bool ApplySaldoabfrageAntwort(tKeyValueBearbeitung& kv);
    bool ApplyDepotabfrageAntwort(tKeyValueBearbeitung& kv);

    // ---- online settings ----
    bool GetOnlineEinstellungen(int id, double& abDatum, double& luAbfrage, int& luAbfrageCount, int& abgleichArt,
                                int& abgleichGenauigkeit);
    static double GetOnlineAbDatum(int tage);
    QString GetOnlineAbDatumText();
    QString GetUmsatzAbfrageAbText();
    QString GetOnlineZugangText();
    int GetOnlineZugangStatus();
    void GetKontoBeschreibung(int id, QString& name, QString& blz, QString& kontonummer, QString& zugang);
    void SetAktualisierenById(int id, bool flag);
    void GetUebernehmenKontoIDs(QStringList& liste);
    bool SetOfflineById(int id);
    void ResetOnlineZugang();
    bool SetAbgleichArtById(int id);
    bool HasAbgleichArt(int id);
    bool IsAbgleichKonto(int id);

    // ---- business transactions offered by the bank (column GV) ----
    bool SupportsGV(int id, const QString& code);
    bool SupportsSAL(int id) { return SupportsGV(id, QStringLiteral("SAL")); }
    bool SupportsKAZ(int id) { return SupportsGV(id, QStringLiteral("KAZ")); }
    bool SupportsUEB(int id) { return SupportsGV(id, QStringLiteral("UEB")); }
    bool SupportsLASOrSLA(int id) { return SupportsGV(id, QStringLiteral("LAS")) || SupportsGV(id, QStringLiteral("SLA")); }
    bool SupportsSUB(int id) { return SupportsGV(id, QStringLiteral("SUB")); }
    bool SupportsSLA(int id) { return SupportsGV(id, QStringLiteral("SLA")); }
    bool SupportsDAE(int id) { return SupportsGV(id, QStringLiteral("DAE")); }
    bool SupportsDAL(int id) { return SupportsGV(id, QStringLiteral("DAL")); }
    bool SupportsDAB(int id) { return SupportsGV(id, QStringLiteral("DAB")); }
    bool SupportsTUE(int id) { return SupportsGV(id, QStringLiteral("TUE")); }
    bool SupportsTUL(int id) { return SupportsGV(id, QStringLiteral("TUL")); }
    bool SupportsTUB(int id) { return SupportsGV(id, QStringLiteral("TUB")); }
    bool SupportsESU(int id) { return SupportsGV(id, QStringLiteral("ESU")); }
    bool SupportsMELOrKDM(int id) { return SupportsGV(id, QStringLiteral("MEL")) || SupportsGV(id, QStringLiteral("KDM")); }
    bool SupportsPIN(int id) { return SupportsGV(id, QStringLiteral("PIN")); }
    // Index 0..5 the security transactions, 6 the bank services (always offered).
    bool SupportsPinTanGV(int id, int index);
    static QString PinTanGVText(int index);
    QString GetGVAttribut(int id, const QString& code, const QString& attribut);
    bool IsKAZReversed(int id);

    // ---- account actions (New, Edit, Delete, ListeFreistellung, ListeGegenkonto) ----
    void ExecuteAktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    int SetFieldsFromRequest(int mode, const tKeyValueBearbeitung& request);
    bool ExistsGleichesKonto(const tKeyValueBearbeitung& request);
    bool DeleteKonto(int id, QString& grund);
    bool ConfirmDeleteVerrechnungskonto();
    bool ConfirmDeleteDepot();
    void ClearGegenkontoRefs(int id);
    void DeleteTableSortByKonto(int id);

protected:
    void InitFields() override;

private:
    int IntById(const QString& column, int id, int def);
    double FloatById(const QString& column, int id, double def);
    QString TextById(const QString& column, int id);
    // The single account matching the statement, 0 when none or several.
    int SingleId(const QString& sql, std::initializer_list<entities::TBoundValue> values);
    TVXDataSet* OpenList(TVXSqlBase* q, const QString& sql);
    double SaldoBisHeute(int id);
    double LetzteValuta(int id);
    bool ApplySaldo(tKeyValueBearbeitung& kv, const QString& idKey, const QString& betragKey, const QString& waehrungKey);
    void KvbNew(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbEdit(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbDelete(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbListeFreistellung(tKeyValueBearbeitung& answer);
    void KvbListeGegenkonto(tKeyValueBearbeitung& answer);
    // The payout and the instalments due so far of a new loan account.
    void BucheKreditVerlauf(int id);

    std::unique_ptr<TVXSqlBase> m_qGV, m_qAuswahl, m_qAbgleich, m_qListe, m_qAktualisieren, m_qStatus, m_qUebersicht,
        m_qEigene, m_qKredit;
};

} // namespace px
