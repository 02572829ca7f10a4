#pragma once
// The outbox (table Ausgangskorb): every online-banking job that waits to be sent, is being sent or
// stands for results waiting in the inbox; collective orders as a head row with member rows; the
// key=value entry point through which callers queue and change jobs; and the list object of the grid.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"

#include <QHash>
#include <memory>
#include <optional>

namespace px {

// Kinds of job (Vorgang).
namespace AkVorgang {
constexpr int Nachricht = 10, Ueberweisung = 20, SammelUeberweisung = 22, EUUeberweisung = 25, Lastschrift = 30,
              SammelLastschrift = 32, DauerauftragNeu = 40, DauerauftragLoeschen = 44, TerminauftragNeu = 50,
              TerminauftragLoeschen = 54, Saldo = 101, Umsaetze = 102, Bestand = 110, Terminauftraege = 112,
              Dauerauftraege = 114, Depot = 150, Kurse = 200;
}
// States (AkAktiv).
namespace AkAktiv {
constexpr int Zurueckgestellt = 0, Aktiv = 2, Wartend = 4, Ergebnis = 8;
}

class TDzoAusgangskorb : public TStandardDzo {
public:
    explicit TDzoAusgangskorb(TVXDatabase* db);
    ~TDzoAusgangskorb() override;
    QString ClassName() const override { return QStringLiteral("TDzoAusgangskorb"); }

    PX_DZO_INT(Vorgang)
    PX_DZO_INT(KontoID)
    PX_DZO_INT(BuchungID)
    void SetAkADatum(double v) { PropByName(QStringLiteral("AkADatum"))->SetAsDateTime(v); }
    PX_DZO_INT(AkAktiv)
    PX_DZO_INT(AkViewState)
    PX_DZO_INT(AkSammlerID)
    // Empty when the column can't be read.
    QString GetSammlerGuid();
    void SetSammlerGuid(const QString& v) { PropByName(QStringLiteral("SammlerGuid"))->SetAsString(v); }
    PX_DZO_BOOL(DirektSenden)
    void SetAkSenden(bool v) { PropByName(QStringLiteral("AkSenden"))->SetAsBoolean(v); }
    PX_DZO_TEXT(AkKontoName)
    PX_DZO_TEXT(AkKontoBLZ)
    PX_DZO_TEXT(AkKontoNr)
    PX_DZO_TEXT(AkKontoWK)
    PX_DZO_TEXT(AkEmpfName)
    PX_DZO_TEXT(AkEmpfBLZ)
    PX_DZO_TEXT(AkEmpfKtoNr)
    PX_DZO_FLOAT(AkBetrag)
    PX_DZO_TEXT(AkBetragWK)
    PX_DZO_TEXT(AkText)
    PX_DZO_TEXT(AkTextB)
    PX_DZO_TEXT(TextSchluessel)
    PX_DZO_TEXT(TsErgaenzung)
    PX_DZO_TEXT(AuftragsId)
    PX_DZO_INT(Bestaetigung)
    PX_DZO_DATE(Termin)
    PX_DZO_DATE(AkErstmals)
    PX_DZO_DATE(AkLetztmals)
    PX_DZO_TEXT(AkZeiteinheit)
    PX_DZO_INT(AkTurnus)
    PX_DZO_INT(AkAusfuehrung)
    PX_DZO_INT(Ursprung)
    PX_DZO_INT(ErrorCode)
    PX_DZO_TEXT(RiEmpfName)
    PX_DZO_TEXT(RiKundenInfo)
    PX_DZO_TEXT(RiEMail)
    PX_DZO_TEXT(RiPartnerID)

    // ---- states and flags ----
    void SetAkAktivById(int akId, int value);
    void SetDirektSendenById(int akId, bool flag);
    // The row and, when it belongs to a collective, every member of it.
    void SetAkAktivWithSammler(int akId, int value);
    // One member, then its head: 0 when a member is set back, else 4 when one waits, else 2.
    void SetAkAktivUndSammler(int akId, int value);
    void SetAkViewStateById(int akId, int value);
    void SetAkViewStateBySammler(int head, int value);
    void ResetAkSenden();
    void ResetDirektSenden();
    void MarkAktiveZumSenden();
    void AktiviereFaelligeTermine();

    // ---- collective orders ----
    void SetAkSammlerIdById(int akId, int head);
    void ClearSammlerZuordnung(int head);
    // The members' sum (in whole cents) into the head.
    void UpdateSammlerSumme(int head);
    void SyncSammlerAktiv(int head);
    void SyncAlleSammler();
    TVXDataSet* QtSammlerPositionen(int head);
    TVXDataSet* QtSammlerPositionen2(int head);
    TVXDataSet* QtSammlerPositionen3(int head);
    TVXDataSet* QtSammlerByKontoVorgang(int vorgang, int kontoId);
    int CountSammlerPositionen(int head);
    double GetSammlerBetrag(int head);
    QString GetSammlerKontoname(int head);
    QString GetSammlerBetragWK(int head);
    QString GetSammlerGuidById(int head);

    // ---- deleting ----
    void DeleteById(int akId);
    // The same for a row whose head the caller read already (0: none).
    void DeleteById(int akId, int sammlerId);
    void DeleteWithSammler(int akId);
    void DeleteOffeneByVorgangKonto(int vorgang, int kontoId);
    void DeleteVorgang10ByKonto(int kontoId) { DeleteOffeneByVorgangKonto(AkVorgang::Nachricht, kontoId); }
    void DeleteVorgang101ByKonto(int kontoId) { DeleteOffeneByVorgangKonto(AkVorgang::Saldo, kontoId); }
    void DeleteVorgang102ByKonto(int kontoId) { DeleteOffeneByVorgangKonto(AkVorgang::Umsaetze, kontoId); }
    void DeleteVorgang110ByKonto(int kontoId) { DeleteOffeneByVorgangKonto(AkVorgang::Bestand, kontoId); }
    void DeleteVorgang150ByKonto(int kontoId) { DeleteOffeneByVorgangKonto(AkVorgang::Depot, kontoId); }
    void DeleteVorgang200() { DeleteOffeneByVorgangKonto(AkVorgang::Kurse, 0); }
    void DeleteByKonto(int kontoId);
    void DeleteByKontoAkAktiv(int kontoId);

    // ---- lookups and the send list ----
    int SeekByBuchungID(int buchungId);
    void GetSammlerUndBuchungById(int akId, bool nurBuchung, int& buchungId, int& sammlerId);
    bool HasAuftraegeByKonto(int kontoId);
    bool HasAktiveKontoAuftraege();
    bool HasAktiveOhneKonto();
    int HasAktiveVorgaenge();
    int CountAktive(bool nurAuftraege);
    TVXDataSet* QtZuSendende(bool nurDirekt);

    // ---- key=value entry point ----
    void KvbFunktion(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbNew(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbKontoUnabhaengigNew(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbEdit(tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    // The account's fields (name, bank code, number, currency) an order takes.
    struct TAuftragsKonto {
        QString name, blz, nr, waehrung;
    };
    // konto: the fields of the order's account when the request names one (or the order is new).
    void KvbSetFields(const tKeyValueBearbeitung& request, bool neu, const TAuftragsKonto* konto);
    static int VorgangAusBuchungsArt(int buchungsArt, const tKeyValueBearbeitung& request);

    // A run of new orders (an import, in one transaction): each account is read once for the run,
    // not once an order, and a new order's day is the run's day.
    void StapelBeginnen();
    void StapelBeenden() { m_stapel.reset(); }

protected:
    void InitFields() override;

private:
    bool Exists(const QString& sql, std::initializer_list<QPair<QString, int>> values);
    int SammlerIdOf(int akId);
    void Exec(const QString& sql, std::initializer_list<QPair<QString, int>> values);
    // Sum and state of a collective after one of its members changed.
    void SammlerNachfuehren(int head);
    TVXDataSet* OpenMembers(TVXSqlBase* q, int head);

    // The account's fields, from the run's accounts when one is running; false when there is no such account.
    bool KontoLesen(int kontoId, TAuftragsKonto& konto);

    std::unique_ptr<TVXSqlBase> m_qSenden, m_qPos1, m_qPos2, m_qPos3, m_qSammler;
    struct TStapel {
        double heute; // set as the run begins
        QHash<int, TAuftragsKonto> konten;
    };
    std::optional<TStapel> m_stapel;
};

// The new orders of one attempt of a run.
class TAuftragsStapel {
public:
    explicit TAuftragsStapel(TDzoAusgangskorb* k) : m_k(k)
    {
        if (m_k)
            m_k->StapelBeginnen();
    }
    ~TAuftragsStapel()
    {
        if (m_k)
            m_k->StapelBeenden();
    }
    TAuftragsStapel(const TAuftragsStapel&) = delete;
    TAuftragsStapel& operator=(const TAuftragsStapel&) = delete;

private:
    TDzoAusgangskorb* m_k;
};

// The outbox grid: visible rows only, each with its account's access kind.
class TDzoAusgangskorbListe : public TBaseDzo {
public:
    explicit TDzoAusgangskorbListe(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoAusgangskorbListe"); }

protected:
    void InternalDefineSql() override;
};

} // namespace px
