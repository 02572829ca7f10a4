#pragma once
// The addresses (table Adressen): the address book, the payees of bookings, schedules and orders,
// and the holders of the user's own accounts. Keeps the online names and the payee columns of the
// bookings in step when an address is created, renamed, merged or deleted.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <QStringList>
#include <memory>

namespace px {

// Inhaber: who the address is.
namespace AdressInhaber {
constexpr int Keiner = 0, Eigen = 1, Empfaenger = 2;
}

class TDZOAdressen : public TStandardDzo {
public:
    explicit TDZOAdressen(TVXDatabase* db);
    ~TDZOAdressen() override;
    QString ClassName() const override { return QStringLiteral("TDZOAdressen"); }

    PX_DZO_TEXT(SpeichernUnter)
    PX_DZO_TEXT(Anrede)
    PX_DZO_TEXT(Vorname)
    PX_DZO_TEXT(ZusatzVorname)
    PX_DZO_TEXT(Nachname)
    PX_DZO_TEXT(Namenszusatz)
    PX_DZO_TEXT(Position)
    PX_DZO_TEXT(Organisation)
    PX_DZO_TEXT(StrasseGesch)
    PX_DZO_TEXT(PLZGesch)
    PX_DZO_TEXT(OrtGesch)
    PX_DZO_TEXT(BundeslandGesch)
    PX_DZO_TEXT(EMailgesch)
    PX_DZO_TEXT(Tel1gesch)
    PX_DZO_TEXT(Tel2gesch)
    PX_DZO_TEXT(Faxgesch)
    PX_DZO_TEXT(Mobilgesch)
    PX_DZO_TEXT(WebSeitegesch)
    PX_DZO_TEXT(StrassePriv)
    PX_DZO_TEXT(PLZPriv)
    PX_DZO_TEXT(OrtPriv)
    PX_DZO_TEXT(BundeslandPriv)
    PX_DZO_TEXT(EMailpriv)
    PX_DZO_TEXT(Tel1priv)
    PX_DZO_TEXT(Tel2priv)
    PX_DZO_TEXT(Faxpriv)
    PX_DZO_TEXT(Mobilpriv)
    PX_DZO_TEXT(WebSeitepriv)
    PX_DZO_TEXT(Sonstiges)
    PX_DZO_TEXT(Sonstiges2)
    PX_DZO_TEXT(Sonstiges3)
    PX_DZO_TEXT(Sonstiges4)
    PX_DZO_BOOL(GeschPostAdresse)
    PX_DZO_INT(Inhaber)
    PX_DZO_INT(Empfaenger)
    PX_DZO_TEXT(BLZ1)
    PX_DZO_TEXT(BLZ2)
    PX_DZO_TEXT(BLZ3)
    PX_DZO_TEXT(BLZ4)
    PX_DZO_TEXT(BLZ5)
    PX_DZO_TEXT(Kontonummer1)
    PX_DZO_TEXT(Kontonummer2)
    PX_DZO_TEXT(Kontonummer3)
    PX_DZO_TEXT(Kontonummer4)
    PX_DZO_TEXT(Kontonummer5)
    PX_DZO_FLOAT(FreibetragKapital)
    PX_DZO_FLOAT(FreibetragSpek)
    PX_DZO_FLOAT(Werbungskostenpauschale)
    PX_DZO_FLOAT(Steuersatz)
    PX_DZO_INT(BuchungID)
    // Slot n (1..5).
    QString GetBLZ(int n) { return PropByName(QStringLiteral("BLZ%1").arg(n))->GetAsString(); }
    QString GetKontonummer(int n) { return PropByName(QStringLiteral("Kontonummer%1").arg(n))->GetAsString(); }

    // The address list with each address's booking sum (SumEuroBetrag), as of the last change. It
    // is read again when asked for after a change, not at every Post: a run that creates hundreds
    // of payees must not sum the bookings once per new address. Ask again after a change.
    TVXDataSet* GetListeDataSet();

    // Links a payee name and bank data to an address, creating or completing it (see the header of
    // the source for the rules). "Unbekannt", the empty name and blanks link to nothing.
    void FindOrCreateEmpfaenger(bool nurSuchen, bool auchOnlineNamen, bool exakt, const QString& name, QString& blz, QString& kontonummer,
                                bool& eigenesKonto, int& adressId, int& buchungId, QString& gefundenerName);
    int GetAdressIDByName(const QString& name, bool auchOnlineNamen);
    // Actions "New", "Edit", "Delete", "Read"; failures in "RC"/"RCText", shown once as an error.
    void ExecuteAktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);

    bool HasBankverbindung(const QString& blz, const QString& kontonummer);
    // Into the first free slot of the current row; false when all five are used.
    bool AddBankverbindung(const QString& blz, const QString& kontonummer);
    void ClearBankverbindung(int adressId, int slot);
    bool HasBuchungen(int adressId);
    bool HasSplitBuchungen(int adressId);
    bool HasTermine(int adressId);
    void RenameEmpfaengerInBuchungen(const QString& neu, const QString& alt);
    void MergeInBuchungen(int ziel, int quelle);
    // Merges the source address into the target: bookings, schedules, accounts and online names
    // follow, its bank connections fill the target's free slots, and the source goes. One transaction.
    void MergeAdresse(int ziel, int quelle);
    // Deletes the address and clears every reference to it (bookings, schedules, accounts, online names).
    void DeleteAdresse(int adressId);
    void SetBuchungIDById(int adressId, int buchungId);
    QString GetSpeichernUnterByID(int adressId);
    QString SeekSpeichernUnter(int adressId);
    QString SeekSpeichernUnterOrUnbekannt(int adressId);
    void GetInhaberListe(tKeyValueBearbeitung& liste);
    void GetBenutzteAdressIDs(QStringList& liste);
    bool FindOutlookDuplikat(const QString& vorname, const QString& nachname, const QString& speichernUnter, const QString& organisation);
    TVXDataSet* QtNamenListe();
    TVXDataSet* QtBankverbindungen(int adressId);
    // None on failure.
    TVXDataSet* QtAutovervollstaendigung(const QString& prefix);

protected:
    void InitFields() override;
    void InternalRefresh() override;

private:
    // The list is read again when next asked for, on the address it stands on now.
    void ListeVeraltet();
    int CountKonten(int adressId);
    void ClearVerweise(const QList<int>& ids);
    void AktionNew(const tKeyValueBearbeitung& rq, tKeyValueBearbeitung& an);
    void AktionDelete(const tKeyValueBearbeitung& rq, tKeyValueBearbeitung& an);
    void AktionEdit(const tKeyValueBearbeitung& rq, tKeyValueBearbeitung& an);
    void AktionRead(const tKeyValueBearbeitung& rq, tKeyValueBearbeitung& an);
    bool Exists(const QString& sql, std::initializer_list<entities::TBoundValue> values);

    std::unique_ptr<TVXSqlBase> m_liste;
    bool m_listeVeraltet = true;
    // The address the list stood on when it went out of date.
    int m_listePosition = 0;
};

} // namespace px
