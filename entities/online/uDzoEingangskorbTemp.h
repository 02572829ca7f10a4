#pragma once
// The inbox work tables: the rules' working copy of every inbox entry (EingangskorbTemp) and the
// entries the reconciliation has settled (EkAbgeglichen).
#include "entities/uDzoAccessors.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace px {

// What the inbox tables (Eingangskorb, its work copy, the settled entries, the multiple matches) do
// alike by their common columns KontoId, Vorgang and EkId. Table and column names are the callers'
// own constants; every value is bound.
namespace eingangskorb {
// The prepared statement opened anew with these integer parameters, at its first row.
TVXDataSet* OeffneAbErsterZeile(TVXSqlBase& q, std::initializer_list<std::pair<const char*, int>> werte);
// The payee of every row of the entry; the tables name the address column differently.
void SetzeEmpfaenger(TVXSqlBase* q, const char* tabelle, const char* adressSpalte, int ekId, int adressId, const QString& name);
// The rows of the account, of one kind only when vorgang is given.
void LoescheKonto(TVXSqlBase* q, const char* tabelle, int kontoId, std::optional<int> vorgang = std::nullopt);
} // namespace eingangskorb

class TDzoEingangskorbTemp : public TStandardDzo {
public:
    explicit TDzoEingangskorbTemp(TVXDatabase* db);
    ~TDzoEingangskorbTemp() override;
    QString ClassName() const override { return QStringLiteral("TDzoEingangskorbTemp"); }

    PX_DZO_INT(EkId)
    PX_DZO_INT(KontoId)
    PX_DZO_INT(Vorgang)
    PX_DZO_BOOL(HasChanged)
    PX_DZO_DATE(EkDtBuchung)
    PX_DZO_DATE(EkDtValuta)
    PX_DZO_TEXT(EmpfName)
    PX_DZO_TEXT(EmpfKtoNr)
    PX_DZO_TEXT(EmpfBLZ)
    PX_DZO_INT(EmpfAdressId)
    PX_DZO_FLOAT(Betrag)
    PX_DZO_TEXT(Waehrung)
    PX_DZO_TEXT(OriginalWaehrung)
    PX_DZO_FLOAT(WechselKurs)
    PX_DZO_FLOAT(KaufKurs)
    PX_DZO_FLOAT(Nennwert)
    PX_DZO_FLOAT(Stueckzahl)
    PX_DZO_FLOAT(Courtage)
    PX_DZO_FLOAT(Spesen)
    PX_DZO_FLOAT(FremdSpesen)
    PX_DZO_FLOAT(Gebuehren)
    PX_DZO_INT(OrderTyp)
    PX_DZO_TEXT(WKN)
    PX_DZO_TEXT(ISIN)
    PX_DZO_TEXT(Wertpapiername)
    PX_DZO_TEXT(TextSchluessel)
    PX_DZO_TEXT(TsErgaenzung)
    PX_DZO_DATE(Termin)
    PX_DZO_DATE(Erstmals)
    PX_DZO_DATE(Letztmals)
    PX_DZO_INT(Ausfuehrung)
    PX_DZO_INT(Turnus)
    PX_DZO_TEXT(Zeiteinheit)
    PX_DZO_TEXT(AuftragsId)
    PX_DZO_INT(Bestaetigung)
    PX_DZO_TEXT(VZweckA)
    PX_DZO_TEXT(VZweckB)
    PX_DZO_BOOL(Umbuchen)
    PX_DZO_INT(GegenKontoId)
    PX_DZO_BOOL(Splitten)
    PX_DZO_BOOL(HypoSplit)
    PX_DZO_INT(SpUmBuchId)
    PX_DZO_INT(KategorieId1)
    PX_DZO_INT(KategorieId2)
    PX_DZO_INT(KategorieId3)
    PX_DZO_INT(KategorieId4)
    PX_DZO_INT(KategorieId5)
    PX_DZO_TEXT(Kategorie1)
    PX_DZO_TEXT(Kategorie2)
    PX_DZO_TEXT(Kategorie3)
    PX_DZO_TEXT(Kategorie4)
    PX_DZO_TEXT(Kategorie5)
    PX_DZO_FLOAT(MwstSatz)

    TVXDataSet* QtByKontoVorgang(int kontoId, int vorgang);
    // On the temporary query; empty when there is no such row.
    TVXDataSet* QtByTmpId(int tmpId);
    // 0 when none or several rows copy the entry.
    int FindTmpId(int ekId, int kontoId);
    void SetEmpfaengerByEkId(int ekId, int adressId, const QString& name);
    void DeleteByKonto(int kontoId);
    void DeleteByKontoVorgang(int kontoId, int vorgang);
    // True when a working copy of the entry and kind exists.
    bool ExistsEkId(int ekId, int vorgang);

protected:
    void InitFields() override;

private:
    std::unique_ptr<TVXSqlBase> m_qKontoVorgang;
};

class TDzoEkAbgeglichen : public TStandardDzo {
public:
    explicit TDzoEkAbgeglichen(TVXDatabase* db);
    ~TDzoEkAbgeglichen() override;
    QString ClassName() const override { return QStringLiteral("TDzoEkAbgeglichen"); }

    PX_DZO_INT(EkId)
    PX_DZO_INT(BuchungId)
    PX_DZO_INT(KontoId)
    PX_DZO_DATE(DtBuchung)
    PX_DZO_DATE(DtValuta)
    PX_DZO_TEXT(EmpfName)
    PX_DZO_TEXT(EmpfKtoNr)
    PX_DZO_TEXT(EmpfBlz)
    PX_DZO_FLOAT(Betrag)
    PX_DZO_TEXT(Waehrung)
    PX_DZO_TEXT(VZweckA)
    PX_DZO_TEXT(VZweckB)
    PX_DZO_TEXT(Vorgang)
    PX_DZO_INT(KategorieId1)
    PX_DZO_INT(KategorieId2)
    PX_DZO_INT(KategorieId3)
    PX_DZO_INT(KategorieId4)
    PX_DZO_INT(KategorieId5)
    PX_DZO_TEXT(Kategorie1)
    PX_DZO_TEXT(Kategorie2)
    PX_DZO_TEXT(Kategorie3)
    PX_DZO_TEXT(Kategorie4)
    PX_DZO_TEXT(Kategorie5)
    PX_DZO_INT(EmpfAdrId)
    PX_DZO_INT(GegenKontoId)
    PX_DZO_FLOAT(MwstSatz)
    PX_DZO_BOOL(HypoSplit)
    PX_DZO_BOOL(Umbuchen)
    PX_DZO_BOOL(Splitten)
    PX_DZO_INT(SpUmBuchId)
    PX_DZO_INT(Bestaetigung)
    PX_DZO_INT(Zuweisung)

    TVXDataSet* QtByKonto(int kontoId);
    void SetEmpfaengerByEkId(int ekId, int adressId, const QString& name);
    void DeleteByKonto(int kontoId);
    void DeleteByKontoEkId(int kontoId, int ekId);

protected:
    void InitFields() override;

private:
    std::unique_ptr<TVXSqlBase> m_qKonto;
};

} // namespace px
