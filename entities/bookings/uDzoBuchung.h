#pragma once
// The bookings (table Buchung): every money movement of every account. Column accessors, the
// key=value action entry point, running balances and balances, evaluation sums, category upkeep,
// account queries, provisional bookings and status marks.
//
// Running balance of a real booking (Standort 3, no split part): the sum of the real unsplit
// bookings of its account up to and including it, in the order (Valuta, BuchungID). It is its Stand
// plus the day shifts of its account up to its day (uStandVerschiebung.h), which spare a change at
// an account's start the rewrite of every later row; readers take it through this object or
// entities::StandAusdruck. Amounts are summed and compared in whole cents.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <QHash>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace px {

// Where a booking stands (Standort).
namespace Standort {
constexpr int Auftrag = 1, Kursiv = 2, Real = 3;
}

// Booking kinds (Art) the table object itself acts on.
namespace BuchungsArt {
constexpr int Normal = 0, Eroeffnungssaldo = 4, UmbuchungEigen = 15, Archiv = 16, SplittParent = 24, KreditRate = 29,
              KreditSonder = 30, KreditZins = 31, KreditSonder2 = 32;
}

// The progress window of the application shell, as far as the running-balance recomputation uses it.
// Without a shell nothing is shown.
struct TBuchungFortschritt {
    std::function<bool()> showing;
    std::function<void(const QString& text, const QString& text2, int max)> show;
    std::function<void(int pos)> setPos;
    std::function<void()> hide;
};
void SetBuchungFortschritt(TBuchungFortschritt fortschritt);
bool HasBuchungFortschritt();

// The loan schedule's interest of the instalment dated on the last day of the date's month; the date
// becomes that row's date when found, else 0 and the date stays. The loan area installs it; without it
// every interest booking is 0.
using TKreditZinsAm = std::function<double(double& datum, int kontoId)>;
void SetKreditZinsAm(TKreditZinsAm zinsAm);
bool HasKreditZinsAm();

// What the transfer and split operations need of the layers above: the counter-booking dialog (answer
// 2 cancel, 4 make the counter booking plain, 6 delete it, other: leave it), the notice the user can
// switch off, and the loan's split of an instalment. Without them: counter bookings stay, the notice
// goes to the message box, instalments are not split.
struct TUmbuchungDienste {
    std::function<int(int buchungId, int gegenbuchungId)> gegenbuchungLoeschen;
    std::function<void(const QString& bereich, const QString& text)> hinweis;
    std::function<bool(int kontoId, double valuta, double& zins, double& tilgung, int& zinsKategorie, int& tilgungKategorie)>
        kreditRatenAnteile;
};
void SetUmbuchungDienste(TUmbuchungDienste dienste);
// True when every service is there.
bool HasUmbuchungDienste();

// Columns of one booking as the transfer operations read them.
struct TBuchungFelder {
    int BuchungID = 0, KontoID = 0, KategorieID1 = 0, GegenkontoID = 0;
    double Buchungsdatum = 0, Valuta = 0, BetragEUR = 0;
    QString Inhaberkontoname, Waehrung, Verwendungszweck1bis8, EmpfKontonummer, EmpfBLZ, Empfaenger;
};

// One receipt as the receipt layout prints it; the layout formats the values and looks up bank names.
struct TBelegTeil {
    QString Verwendungszweck1bis8, Kategorie1, Kategorie2;
    double BetragEUR = 0, MwstSatz = 0;
};
struct TBelegDaten {
    int BuchungID = 0, Art = 0, KategorieID1 = 0;
    QString BuchNummer, Inhaberkontoname, Kontonummer, BLZ, Verwendungszweck, Empfaenger, EmpfBLZ, EmpfKontonummer, Notiz, Waehrung,
        Vorgang;
    QString Kategorie[5];
    double Buchungsdatum = 0, Valuta = 0, BetragEUR = 0, MwstSatz = 0, Kurs = 0, Netto = 0, Mwst = 0;
    // Split parents list their parts.
    bool Splitt = false;
    QList<TBelegTeil> Teile;
};

class TDzoBuchung : public TStandardDzo {
public:
    explicit TDzoBuchung(TVXDatabase* db);
    ~TDzoBuchung() override;
    QString ClassName() const override { return QStringLiteral("TDzoBuchung"); }

    // ---- columns of the current row ----
    PX_DZO_INT(KontoID)
    PX_DZO_INT(Art)
    PX_DZO_INT(Standort)
    PX_DZO_INT(Status)
    PX_DZO_INT(KategorieID1)
    PX_DZO_INT(KategorieID2)
    PX_DZO_INT(KategorieID3)
    PX_DZO_INT(KategorieID4)
    PX_DZO_INT(KategorieID5)
    PX_DZO_INT(EmpfAdressID)
    PX_DZO_INT(GegenkontoID)
    PX_DZO_INT(SplittID)
    PX_DZO_INT(SteuerRelevanz)
    PX_DZO_DATE(Valuta)
    PX_DZO_DATE(Buchungsdatum)
    PX_DZO_FLOAT(BetragEUR)
    PX_DZO_FLOAT(MwstSatz)
    PX_DZO_FLOAT(Kurs)
    void SetZAst(double v) { PropByName(QStringLiteral("ZAst"))->SetAsFloat(v); }
    void SetSolZ(double v) { PropByName(QStringLiteral("SolZ"))->SetAsFloat(v); }
    void SetStand(double v) { PropByName(QStringLiteral("Stand"))->SetAsFloat(v); }
    PX_DZO_TEXT(Inhaberkontoname)
    PX_DZO_TEXT(Empfaenger)
    PX_DZO_TEXT(EmpfBLZ)
    PX_DZO_TEXT(EmpfKontonummer)
    PX_DZO_TEXT(Kategorie1)
    PX_DZO_TEXT(Kategorie2)
    PX_DZO_TEXT(Kategorie3)
    PX_DZO_TEXT(Kategorie4)
    PX_DZO_TEXT(Kategorie5)
    PX_DZO_TEXT(Verwendungszweck1bis8)
    PX_DZO_TEXT(Verwendungszweck9bis16)
    PX_DZO_TEXT(Vorgang)
    PX_DZO_TEXT(Waehrung)
    PX_DZO_TEXT(Notiz)
    PX_DZO_TEXT(BuchNummer)
    PX_DZO_TEXT(SammlerGuid)
    void SetEmpfaengerkonto(const QString& v) { PropByName(QStringLiteral("Empfaengerkonto"))->SetAsString(v); }
    PX_DZO_BOOL(SteuerAbschreibung)
    bool GetChanged() { return PropByName(QStringLiteral("changed"))->GetAsBoolean(); }
    void SetChanged(bool v) { PropByName(QStringLiteral("changed"))->SetAsBoolean(v); }
    // Tree n (1..5).
    int GetKategorieID(int n);
    void SetKategorieID(int n, int v);
    void SetKategorie(int n, const QString& v);

    // ---- record operations ----
    // The attachment without its leading "OpNummer=...#" tag; the tag alone; a new attachment keeps the tag.
    QString GetDateiAttachment();
    QString GetDateiAttachmentKennung();
    void SetDateiAttachment(const QString& v);
    static QString AttachmentOhneKennung(const QString& v);
    static QString AttachmentKennung(const QString& v);
    int GetStatusBasis();
    void PostUndSeek();
    // The split parts of the booking (prepared statement; valid until the next call).
    TVXDataSet* OpenByBuchungID(int buchungId);
    int GetKontoIDByBuchungID(int buchungId);
    bool BuchungExistiert(int buchungId);

    // ---- key=value actions ("Aktion" New, Edit, MultiEdit, Delete, Read) ----
    // One action runs in one transaction: a failure leaves the database as it was (RC -1). An
    // "Import" or "Stapel" action inside the caller's transaction is part of the caller's batch: on a
    // failure what it wrote stays until the caller rolls back. A new booking with "OhneStand" moves no running
    // balances: the caller recomputes them (RecalcStandAb) once it has booked all.
    void ExecuteAktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    static QString GetRCText(int rc);
    // A batch of new bookings in one transaction that is kept or rolled back as a whole (an import
    // run): until it ends, what each new booking asks of the database is remembered (the latest
    // times of an account's days, the loan facts of an account, the sign last stored for a category).
    // The batch's bookings go through this object, which keeps the remembered times current.
    void StapelBeginnen();
    void StapelBeenden();

    // ---- balances and running balances ----
    // Account list "0" (every account), "3,5" or "(3,5)": the sum of the real unsplit bookings up to and
    // including the day (date 0: all), read from the account index alone, whether or not the running
    // balances were kept. A list that is not made of numbers raises EConvertError.
    double GetSaldoBis(const QString& konten, double datum);
    // The same from the stored running balances (one index step an account): for the start page's
    // curves, which read it only while the running balances are maintained.
    double GetSummeKonten(const QString& konten, double datum);
    // Real unsplit bookings up to and including the moment.
    double GetStandBis(int kontoId, double moment);
    // Provisional and real unsplit bookings up to and including the moment; account 0: every account.
    double GetSummeBisDatum(int kontoId, double moment);
    // GetSaldoBis under its former name.
    double GetSaldoBisSumme(const QString& konten, double datum) { return GetSaldoBis(konten, datum); }
    // The days from von to before bis (day numbers) with an unsplit real or provisional booking of the
    // account: the running balance after the day's last real booking (or the one before), and the sum
    // of the day's provisional bookings. A few index steps per day, not a read of its bookings.
    struct TTagesStand {
        double Tag = 0;
        std::int64_t Real = 0, Kursiv = 0; // cents
    };
    // davor: the running balance before von (0 when von is 0 or less). With teile the split parts count
    // in place of their parents (as the evaluations over categories take them). False when a running
    // balance is missing.
    bool GetTagesStaende(int kontoId, double von, double bis, bool teile, std::int64_t& davor, QList<TTagesStand>& tage);
    // Full form when voll or buchungId 0 (from the day of valuta on, or the whole account); else the
    // incremental form of a new booking (neu) or of an amount changed by betrag.
    void RecalcStand(int kontoId, int buchungId, bool voll, bool neu, double betrag, double valuta);
    // The full form from the day of ab on: for a batch whose bookings all lie on or after that day.
    void RecalcStandAb(int kontoId, double ab);
    // Deleted bookings as read before they went: the later running balances of each one's account
    // lose its amount by day shifts (no read of the accounts' bookings), then each account's balance
    // follows. Only real unsplit ones count.
    struct TGeloeschteBuchung {
        int id = 0, kontoId = 0, standort = 0, splittId = 0;
        double valuta = 0;
        std::int64_t cents = 0;
    };
    void StandNachLoeschen(const QList<TGeloeschteBuchung>& geloescht);
    void RecalcAlleKontostaende();
    double GetMaxValutaAmTag(int kontoId, double datum);
    double GetMaxBuchungsdatumAmTag(int kontoId, double datum);
    void GetNaechsteBuchung(int kontoId, double& datum, int& buchungId);
    double GetLetzteValuta(int kontoId);
    double GetMaxValutaByKonto(int kontoId);
    double MinValuta(int buchungId, double datum);
    void GetBetragUndValuta(int buchungId, double& betrag, double& valuta);
    void GetMinMaxValuta(double& minDatum, double& maxDatum);
    double GetErstesLetztesDatum(bool erstes);
    double GetMinBuchungsdatum(int kontoId);
    double GetMinValuta(int kontoId);
    // Under the object's where condition (which must be set).
    int GetLetzteBuchungID();
    double GetFilterSumme();

    // ---- evaluation sums and category upkeep ----
    // Kind 1 net, 2 VAT part, 3 gross of a tax category (trees 3 to 5) over real bookings.
    double GetKategorieSumme(int art, int katId, double von, double bis);
    void GetEinnahmenAusgabenMonat(int monat, int jahr, int baum, int katId, double& einnahmen, double& ausgaben);
    void GetSollHabenByKategorie(int baum, int katId, double& haben, double& soll);
    TVXDataSet* QtKategorieSummen(int baum, double von, double bis);
    // Household plan; no dataset when the statement fails (the failure is reported).
    TVXDataSet* QtGroupByKategorie(int kontoId, int baum, double von, double bis);
    TVXDataSet* QtBudgetIstWerte(bool alleBuchungen, bool einnahmen, double von, double bis);
    TVXDataSet* QtKategorieStatistik(int monate, int katId, bool einnahmen);
    TVXDataSet* QtByKategorie(int baum, int katId);
    void RenameKategorie(int baum, int katId, const QString& name);
    void ClearKategorieByID(int baum, int katId);
    void ClearKategorieStufe(int baum);

    // ---- account queries, provisional bookings, status marks ----
    // Account list without brackets ("3,5") or empty for all accounts.
    TVXDataSet* QtKursiveBuchungen(const QString& konten);
    int GetAnzahlKursiv(int kontoId);
    void DeleteKursiveByKonto(int kontoId);
    double GetSummeKursive(int kontoId);
    void DeleteKursiveVor(int kontoId, double datum);
    TVXDataSet* QtKursiveSortiert(int kontoId);
    int CountNichtKursive(int kontoId);
    int FilterKursiveImZeitraum(int kontoId, bool status, double von, double bis);
    void SetStatusBuchung(int buchungId, int modus);
    void SetStatusKonto(int kontoId, int standort, int modus);
    TVXDataSet* QtBySammlerGuid(int kontoId, const QString& guid);
    TVXDataSet* QtBySammlerGuid2(int kontoId, const QString& guid);
    TVXDataSet* QtSammlerSummenByKonto(int kontoId);
    void SetSammlerGuidById(int buchungId, const QString& guid);
    TVXDataSet* OpenBuchungenZeitraum(int kontoId, bool nurReale, double von, double bis);
    TVXDataSet* QtRealeNachValuta(int kontoId, double datum);
    // None when there is no such booking.
    TVXDataSet* QtFuerQIFExport(int kontoId, double datum);
    // Account list with brackets ("(3,5)") or empty for all accounts; horizon 0: no date limit.
    TVXDataSet* QtAnstehendeZahlungen(const QString& konten, int tage, bool nurAktive, bool mitArt3536);
    TVXDataSet* QtKreditSonderzahlungen(int kontoId);
    int CountByKonto(int kontoId);
    int CountByKontoDatum(int kontoId, double datum);
    // The accounts of the current report (reports object), or all accounts.
    int CountBuchungenFuerBericht();
    // The report's account text as stored ("(3,5)", "3,5" or empty for all accounts).
    int CountBuchungenFuerBericht(const QString& berichtKonten);
    bool GkBuchungExistiert(int kontoId, int nummer, int code);
    int GetKategorieID1ByID(int buchungId);
    int GetGegenkontoIDByID(int buchungId);
    QString GetVerwendungszweckByID(int buchungId);
    bool GetEmpfaengerDaten(int buchungId, QString& empfaenger, QString& blz, QString& kontonummer);
    void DeleteByKonto(int kontoId);

    // ---- transfers and split bookings ----
    // Turns the booking into a transfer to the account and offers or creates the counter booking.
    void CreateUmbuchung(int buchungId, int zielKontoId, bool ohneFrage);
    void RemoveUmbuchung(int buchungId);
    bool resetUmbuchungByID(int buchungId);
    // The counter booking: on the counter account, on the booking's Valuta day, with the negated
    // amount, a transfer back to the booking's account. Out: the counter booking's columns; its
    // GegenkontoID and Waehrung are those of the given booking.
    bool getGegenbuchungID(int buchungId, TBuchungFelder& gegen);
    bool getBuchungByID(int buchungId, TBuchungFelder& felder);
    bool GetBuchungDaten(int buchungId, double& betrag, double& valuta, int& kategorieId1);
    double GetSummeKategorie2(int kontoId, int gegenkontoId, double von, double bis);
    bool FehltGegenbuchung(int kontoId, double betrag, double datum);
    // The booking, its split parts and the addresses' links to it; running balances follow.
    bool DeleteBuchungByID(int buchungId);
    void CreateSplittbuchungen(int zielId, int quelleId, bool skalieren);
    void CreateSplittRest(int parentId);
    void CreateKreditSplits(int parentId, int kategorieId, double betrag);
    void SplitKreditRate(int buchungId, int kreditKontoId);
    int GetErsteSplittBuchungID(int parentId);
    bool HasSplitOhneKategorie(int parentId);
    void DeleteSplittbuchungen(int parentId);
    // Every part without a category goes.
    void DeleteSplitsOhneKategorie(int parentId);
    void SetValutaBySplittID(int parentId, double datum);
    TVXDataSet* QtSplitOderUmbuchungByAdresse(int adressId, bool splitt);

    // ---- archiving, database care, receipts ----
    // The account's bookings up to the start of the day (archive bookings, orders and provisional
    // bookings excepted); the second list holds the split parts of exactly those bookings.
    TVXDataSet* QtArchivierbare(int kontoId, double datum);
    TVXDataSet* QtArchivierbare2(int kontoId, double datum);
    // Deletes what the two lists hold, in one transaction, and recomputes the account's running balances.
    void DeleteArchivierte(int kontoId, double datum);
    // The same three with the cut-off as an exact moment (the bookings before it); the deletion
    // leaves the running balances to the caller, who books the archive booking after it.
    TVXDataSet* QtArchivierbareVor(int kontoId, double vor);
    TVXDataSet* QtArchivierbare2Vor(int kontoId, double vor);
    void DeleteArchivierteVor(int kontoId, double vor);
    // The same for several accounts at once: two statements in all, however many accounts.
    void DeleteArchivierteVor(const QList<int>& konten, double vor);
    // Deletes the archive bookings of the file: the same text, else the same file name.
    void DeleteArchivbuchung(const QString& datei);
    int RepairSplitEmpfaenger();
    int RepairKategorieIDs(int baum);
    int RepairSortierIDs(int baum);
    int RepairEmpfaengerNamen();
    int RepairInhaberkontoname();
    void SetValutaGleichBuchungsdatum();
    int DeleteStandort1();
    int CountBelegDruck();
    void ResetBelegDruck();
    // The receipts marked for printing, in booking order.
    QList<TBelegDaten> GetBelegDaten();

protected:
    void InternalAppend() override;
    void InternalUpdate() override;

private:
    struct TStapel {
        QHash<quint64, double> tagMax; // account, day and which date -> its latest time
        // account, block of days and which date -> the days of it read alone, or -1: every day of it is in tagMax or has no booking
        QHash<quint64, int> bloecke;
        // account and which date -> the earliest and latest day of its bookings when the batch first
        // asked (no bookings: first > last); a day outside it holds only what the batch noted
        QHash<quint64, std::pair<double, double>> spannen;
        QHash<int, std::pair<bool, int>> kredit; // account -> a loan booked by the rules, its interest category
        QHash<int, int> vorzeichen; // category -> sign stored
        int neu; // bookings added (zero: the batch is made by value-initialising emplace())
    };
    std::optional<TStapel> m_stapel;
    int m_stapelTiefe = 0;
    void StapelNachEinfuegen();
    // A tree's category (or its ID) column.
    TVXProp* KategorieProp(int n, bool id);
    struct TAktion;
    void AktionNew(TAktion& a);
    void AktionEdit(TAktion& a);
    void AktionMultiEdit(TAktion& a);
    void AktionDelete(TAktion& a);
    void AktionRead(TAktion& a);
    void FeldUebernahme(TAktion& a, bool edit);
    bool SeekAktuell(int buchungId);
    void KreditRegel(TAktion& a);
    void EmpfaengerInSplitts(int buchungId);
    QList<int> IdListe(const tKeyValueBearbeitung& request, bool& ok);
    double SumCents(TVXSqlBase* q, const QString& text, std::initializer_list<entities::TBoundValue> values);
    // "0" gives every account; a list that is not made of numbers raises EConvertError.
    QList<int> KontoIDs(const QString& konten);
    // Stand of the last real unsplit booking before (or up to) the limit; limit 0: the last one.
    std::int64_t StandCents(int kontoId, double grenze, bool einschliesslich);
    int IntScalar(const QString& text, std::initializer_list<entities::TBoundValue> values, int def);
    double RealSummeVor(int kontoId, double valuta, int buchungId, bool einschliesslich);
    void RecalcKontostand(int kontoId);
    // In whole cents; see the source.
    std::int64_t StandVor(int kontoId, double valuta, int buchungId);
    // The real unsplit bookings of the account after (valuta, buchungId), with it when mitSich, gain
    // diff cents: the rest of the day in their rows, later days by a day shift.
    void SpaetereVerschieben(int kontoId, double valuta, int buchungId, bool mitSich, std::int64_t diff);
    // Stores the booking's running balance (cents) as the day shifts up to its day leave it.
    void StandSetzen(int buchungId, int kontoId, double valuta, std::int64_t cents);
    void KontostandNachStand(int kontoId);
    // Whole cents back to an amount.
    static double Euro(std::int64_t cents) { return double(cents) / 100.0; }
    double TagMax(TVXSqlBase* q, int kontoId, double datum);
    // Reads the day maxima of the block of days round the day into the batch once it has read enough of
    // them alone; false while it has not.
    bool TagBlockLaden(int kontoId, double tag, bool buchungsdatum);
    bool TagAusserhalb(int kontoId, double tag, bool buchungsdatum, bool fragen);
    void StapelVergessen();
    void SetVorzeichenKategorie(int katId, double betrag);
    void MarkSplittParent(int parentId);
    bool KontoDaten(int kontoId, QString& name, int& typ, int& online, int& abgleich);
    TVXDataSet* OpenOn(TVXSqlBase* q, const QString& text, std::initializer_list<entities::TBoundValue> values);

    std::unique_ptr<TVXSqlBase> m_qZeitraum, m_qPflege, m_qTagMax, m_qTagMaxBu, m_qTagBlock, m_qTagBlockBu, m_qSpanne, m_qSpanneBu, m_qVorzeichen, m_qNetto, m_qMwst, m_qBrutto, m_qSammler, m_qSammlerSummen,
        m_qSammlerIds, m_qAnzahlKursiv, m_qDeleteKursiv, m_qSplitts, m_qKontoVonBuchung, m_qKursiv, m_qAnstehend, m_qGroup,
        m_qKonto, m_qWork, m_qInsert, m_qStandVor;
    QStringList m_insertText;
    // Each property's part in the insert's text.
    static constexpr signed char kEingefuegt = 1, kNichtGeaendert = 0, kNichtImTisch = -1;
    std::vector<signed char> m_insertSpalten;
    // The place of each inserted property's parameter, and of the key's.
    std::vector<int> m_insertParameter;
    int m_insertSchluessel = -1;
    // What the last Edit action changed of a real unsplit booking (amount and value date, before and
    // after, in cents): the full form from that booking right after it applies just that.
    struct TEditSpur {
        int id = 0, konto = 0;
        double valutaAlt = 0, valutaNeu = 0;
        std::int64_t alt = 0, neu = 0;
    };
    std::optional<TEditSpur> m_editSpur;
    bool EditSpurAnwenden(int kontoId, int buchungId);
};

// A batch of new bookings for the scope of one attempt of a run.
class TBuchungsStapel {
public:
    explicit TBuchungsStapel(TDzoBuchung* b) : m_b(b)
    {
        if (m_b)
            m_b->StapelBeginnen();
    }
    ~TBuchungsStapel()
    {
        if (m_b)
            m_b->StapelBeenden();
    }
    TBuchungsStapel(const TBuchungsStapel&) = delete;
    TBuchungsStapel& operator=(const TBuchungsStapel&) = delete;

private:
    TDzoBuchung* m_b;
};

} // namespace px
