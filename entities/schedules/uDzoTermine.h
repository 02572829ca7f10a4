#pragma once
// Scheduled and standing payments of all accounts (table Termine) with their split rows: the payments
// list, the clean-up when accounts or categories go, the duplicate check and the key=value entry point.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <memory>

namespace px {

class TDZOTermine : public TStandardDzo {
public:
    explicit TDZOTermine(TVXDatabase* db);
    ~TDZOTermine() override;
    QString ClassName() const override { return QStringLiteral("TDZOTermine"); }

    PX_DZO_INT(KontoId)
    PX_DZO_INT(Art)
    PX_DZO_INT(SplittID)
    PX_DZO_DATE(StartDatum)
    PX_DZO_DATE(EndDatum)
    PX_DZO_DATE(LetzteAusfuehrung)
    PX_DZO_DATE(NextTermin)
    PX_DZO_BOOL(WocheMonat)
    PX_DZO_INT(Turnus)
    PX_DZO_INT(AnfangsTag)
    PX_DZO_INT(Vorlaufzeit)
    PX_DZO_BOOL(Nachfragen)
    PX_DZO_INT(NochFaellige)
    PX_DZO_BOOL(Extern)
    PX_DZO_TEXT(AuftragsIdentifikation)
    PX_DZO_INT(Status)
    PX_DZO_INT(State)
    PX_DZO_TEXT(MessageText)
    PX_DZO_TEXT(Titel)
    PX_DZO_TEXT(Inhaberkontoname)
    PX_DZO_INT(EmpfAdressID)
    PX_DZO_TEXT(Empfaenger)
    PX_DZO_TEXT(EmpfBLZ)
    PX_DZO_TEXT(EmpfKontonummer)
    PX_DZO_TEXT(Empfaengerkonto)
    PX_DZO_TEXT(Vorgang)
    PX_DZO_INT(GegenkontoID)
    PX_DZO_FLOAT(BetragEUR)
    PX_DZO_BOOL(BetragIstVariabel)
    PX_DZO_TEXT(Waehrung)
    PX_DZO_FLOAT(Kurs)
    PX_DZO_INT(KategorieID1)
    PX_DZO_INT(KategorieID2)
    PX_DZO_INT(KategorieID3)
    PX_DZO_INT(KategorieID4)
    PX_DZO_INT(KategorieID5)
    PX_DZO_TEXT(Kategorie1)
    PX_DZO_TEXT(Kategorie2)
    PX_DZO_TEXT(Kategorie3)
    PX_DZO_TEXT(Kategorie4)
    PX_DZO_TEXT(Kategorie5)
    PX_DZO_FLOAT(MWSTSatz)
    PX_DZO_TEXT(Verwendungszweck1bis8)
    PX_DZO_TEXT(Verwendungszweck9bis16)
    PX_DZO_TEXT(TextSchluessel)
    PX_DZO_TEXT(TsErgaenzung)
    PX_DZO_TEXT(Notiz)
    PX_DZO_TEXT(DateiAttachment)
    PX_DZO_FLOAT(ZAst)
    PX_DZO_FLOAT(SolZ)
    PX_DZO_DATE(sStartDatum)
    PX_DZO_DATE(sLetzteAusfuehrung)
    PX_DZO_DATE(sNextTermin)
    PX_DZO_BOOL(sExtSave)
    PX_DZO_BOOL(LiquidActive)
    PX_DZO_DATE(LiquidStart)
    PX_DZO_DATE(LiquidEnd)
    PX_DZO_FLOAT(LiquidBetrag)
    PX_DZO_FLOAT(LiquidProzent)
    double GetLiquidDatum() { return PropByName(QStringLiteral("LiquidDatum"))->GetAsDateTime(); }

    // The amount as the account sees it: bank-held orders carry the opposite sign.
    double GetSignedBetragEUR();

    TVXDataSet* QtTerminListe(int kontoId, bool alle);
    void DeleteWithSplits(int terminId, bool reopen);
    void DeleteArt39ByKontoNoRefresh(int kontoId);
    void DeleteArt39ByKonto(int kontoId);
    void DeleteExterneByKonto(int kontoId);
    void DeleteByKonto(int kontoId);
    void ClearKategorieSpalte(int n);
    void ClearKategorieByID(int n, int kategorieId);
    void RenameKategorie(int n, int kategorieId, const QString& name);
    TVXDataSet* QtSplits(int splittId);
    void DeleteBySplittID(int splittId);
    // The condition comes from the program's own report code, never from user input.
    TVXDataSet* QtByWhere(const QString& condition);
    // Null when the query fails (the failure goes to the exception log).
    TVXDataSet* GetQtKategorienMitAktivenZahlungen(int kontoId, double datum);
    bool FindPassenderTermin(int empfAdressId, int turnus, bool wocheMonat, int kategorieId1, int anfangsTag,
                             double betrag);

    // Key=value entry point ("Aktion": New, Edit, Delete, Read).
    void KvbFunktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbNew(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbEdit(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbDelete(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbRead(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    static void GetRCText(int code, QString& text);
    // The two instalment schedules of a loan account (one for a loan of type 5).
    void CreateKreditTermin(int kontoId, int art, double startDatum);

private:
    void SetAnswer(tKeyValueBearbeitung& answer, int rc, bool add);
    void FillFromRequest(const tKeyValueBearbeitung& request, bool isNew);
    void AdjustKategorieSign();

    std::unique_ptr<TVXSqlBase> m_stmt;
    std::unique_ptr<TVXSqlBase> m_katSql;
};

} // namespace px
