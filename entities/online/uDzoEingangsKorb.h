#pragma once
// The inbox (table Eingangskorb): what the bank delivered and the user has not taken over yet —
// statement entries and the orders the bank holds — with the reconciliation's matches, the multiple
// matches (EingangskorbMehrfachZw), and the import of bank answers.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"

#include <QHash>
#include <functional>
#include <memory>

namespace px {

// Inbox kinds (Vorgang).
namespace EkVorgang {
constexpr int Umsaetze = 102, Terminauftraege = 112, Dauerauftraege = 114;
}

// What the import shows while it runs; the program puts its progress window and notices here.
struct TEingangsKorbAnzeige {
    std::function<void(bool on)> busy;                                 // hourglass cursor
    std::function<void(int maximum, const QString& text2)> showProgress; // only for more than 10 entries
    std::function<void(const QString& text1)> setProgressText1;
    std::function<void()> stepProgress;
    std::function<void()> hideProgress;
    // A notice the user can switch off (key "OnlineCenter"); without one the message box shows it.
    std::function<void(const QString& text)> notice;
};

class TDzoEingangsKorb : public TStandardDzo {
public:
    explicit TDzoEingangsKorb(TVXDatabase* db);
    ~TDzoEingangsKorb() override;
    QString ClassName() const override { return QStringLiteral("TDzoEingangsKorb"); }

    void SetKontoID(int v) { PropByName(QStringLiteral("KontoID"))->SetAsInteger(v); }
    void SetVorgang(int v) { PropByName(QStringLiteral("Vorgang"))->SetAsInteger(v); }
    void SetEkDtBuchung(double v) { PropByName(QStringLiteral("EkDtBuchung"))->SetAsDateTime(v); }
    void SetEkDtValuta(double v) { PropByName(QStringLiteral("EkDtValuta"))->SetAsDateTime(v); }
    PX_DZO_TEXT(EmpfName)
    PX_DZO_TEXT(EmpfBLZ)
    PX_DZO_TEXT(EmpfKtoNr)
    void SetEmpfAdressId(int v) { PropByName(QStringLiteral("EmpfAdressId"))->SetAsInteger(v); }
    PX_DZO_FLOAT(Betrag)
    PX_DZO_TEXT(Waehrung)
    void SetOriginalWaehrung(const QString& v) { PropByName(QStringLiteral("OriginalWaehrung"))->SetAsString(v); }
    PX_DZO_TEXT(TextSchluessel)
    PX_DZO_TEXT(TsErgaenzung)
    PX_DZO_TEXT(VZweckA)
    PX_DZO_TEXT(VZweckB)
    PX_DZO_TEXT(AuftragsId)
    PX_DZO_INT(Bestaetigung)
    PX_DZO_DATE(Termin)
    PX_DZO_DATE(Erstmals)
    PX_DZO_DATE(Letztmals)
    PX_DZO_INT(Ausfuehrung)
    PX_DZO_TEXT(Zeiteinheit)
    PX_DZO_INT(Turnus)
    void SetRegelAnwenden(bool v) { PropByName(QStringLiteral("RegelAnwenden"))->SetAsBoolean(v); }
    PX_DZO_INT(BuchungId)
    void SetZuweisung(int v) { PropByName(QStringLiteral("Zuweisung"))->SetAsInteger(v); }

    TEingangsKorbAnzeige Anzeige;

    // ---- reading ----
    TVXDataSet* QtKontoVorgaenge();
    TVXDataSet* QtByKontoVorgang(int kontoId, int vorgang);
    int CountByKontoVorgang(int kontoId, int vorgang);
    TVXDataSet* QtMehrfachZw(int kontoId, int ekId);
    bool HasEintraegeByKonto(int kontoId);
    // The program's own SELECT; its row count.
    int CountBySql(const QString& select);
    bool ExistsInTemp(int ekId, int vorgang);

    // ---- single values ----
    void ToggleRegelAnwenden(int ekId);
    void SetEmpfaengerByEkId(int ekId, int adressId, const QString& name);
    void SetBuchungId(int ekId, int buchungId);
    void SetZuweisung(int ekId, int value);
    void ClearBuchungIds(int kontoId, int vorgang);
    void ClearZuweisungen(int kontoId, int vorgang);
    bool ResetMehrfachBuchungId(int kontoId, int buchungId);

    // ---- multiple matches ----
    void AddMehrfachZw(int kontoId, int ekId, int buchungId);
    void DeleteMehrfachZw(int kontoId, int ekId);
    void DeleteMehrfachZwByKonto(int kontoId);
    void ClearVerwaisteBuchungen(int kontoId, int vorgang);

    // ---- deleting and posting ----
    void DeleteByKonto(int kontoId);
    void DeleteByKontoVorgang(int kontoId, int vorgang);
    void PostKeepPosition();

    // ---- import of bank answers ----
    // Each checks the whole answer before it stores anything and stores in one transaction; a bad
    // entry raises EConvertError naming it, and nothing is stored.
    void SaveUmsaetze(tKeyValueBearbeitung& answer);
    // Booked statement entries leave the inbox; the file keeps what made each one the turnover it
    // was, beside its booking, so that no later answer books it again, whatever period it covers.
    // `gebucht`: EkID -> the booking made or confirmed. Called before the entries are deleted.
    void MerkeGebuchte(int kontoId, const QHash<int, int>& gebucht);
    // A fetch whose entries are compared with the bookings (the reconciliation) needs them all.
    void SetAlleUmsaetzeSpeichern(bool alle) { m_alleSpeichern = alle; }
    void SaveTerminauftraege(tKeyValueBearbeitung& answer);
    void SaveDauerauftraege(tKeyValueBearbeitung& answer);
    void UmsatzTageUmkehren(tKeyValueBearbeitung& answer, const QString& kontoName);
    static void TauscheUmsaetze(int a, int b, tKeyValueBearbeitung& answer);

protected:
    void InitFields() override;

private:
    struct Eintrag;
    // A number column of one entry, or of every entry of an account's kind back to 0 (the columns are
    // this table's own).
    void SetzeZahl(const char* spalte, int wert, int ekId);
    void LeereSpalte(const char* spalte, int kontoId, int vorgang);
    void SaveAuftraege(tKeyValueBearbeitung& answer, bool dauerauftraege);
    void Speichern(const std::vector<Eintrag>& eintraege, int kontoId, int vorgang, bool regelAnwenden);
    void ImportIndex();
    bool m_importIndex = false;
    bool m_alleSpeichern = false;
    void GebuchteZaehlen(int kontoId, double von, double bis, QHash<QString, int>& vorhanden);

    std::unique_ptr<TVXSqlBase> m_qVorgaenge, m_qCount, m_qKontoVorgang, m_qMehrfach, m_qMehrfachAlle, m_qInsert;
};

} // namespace px
