#pragma once
// The quote history (table Kurs): one quote per entry of Wertpapiere and day; for a currency entry
// its exchange rates (units per euro). Storing, the latest quote, the quote at a date with linear
// interpolation between neighbouring days, and removal.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <memory>

namespace px {

class TDzoKurse : public TStandardDzo {
public:
    explicit TDzoKurse(TVXDatabase* db);
    ~TDzoKurse() override;
    QString ClassName() const override { return QStringLiteral("TDzoKurse"); }

    PX_DZO_FLOAT(Kurs)

    // Stores the day's quote (one row per entry and day) and passes it on as the entry's current
    // quote unless that is newer. WPID 0: looked up by code and ISIN. False when no entry is found:
    // then nothing is stored.
    bool SaveKurs(int wpid, const QString& code, const QString& isin, double datum, double kurs, const QString& waehrung);
    int GetKursIDImZeitraum(int wpid, double von, double bis);
    void InsertKurs(int kursId, int wpid, double datum, double kurs, const QString& waehrung, int typ);
    void UpdateKursWert(int kursId, double kurs);
    int GetMaxKursID();
    double GetLetztesKursdatum(int wpid);
    double GetMaxKursdatum(int wpid);
    bool ExistsKursAm(int wpid, double datum);
    int GetKursIDAm(int wpid, double datum);
    // The quote on the entry's latest quote day; without one 0 for a currency entry, else 1.
    double GetAktKurs(int wpid, bool devise);
    // Latest rate of the currency entry with that code; 1 without one ("EUR" included).
    double GetDevisenKurs(const QString& code);
    // 2 up, 1 down, 0 level or fewer than two quotes.
    int GetKursTendenz(int wpid);
    // Quote at a date, interpolated between the neighbouring quotes; 1 without any.
    double GetKursAmDatum(int wpid, bool& geschaetzt, double datum);
    double GetKursZumDatum(const QString& code, int wpid, double datum, bool& geschaetzt);
    TVXDataSet* QtKursHistorie(bool alle, int wpid);
    int DeleteByKvbIds(const tKeyValueBearbeitung& kv);
    void DeleteByWertpapier(int wpid);
    void DeleteAelterAls(int wpid, double datum);
    void DeleteDoppelteKurse(int wpid);

private:
    std::unique_ptr<TVXSqlBase> m_qHistorie, m_qInsert, m_qTag, m_qUpdate;
    // A valuation asks these once per security: each keeps its prepared text.
    std::unique_ptr<TVXSqlBase> m_qVorher, m_qNachher, m_qTendenz;
};

TDzoKurse* DzoKurse();

// The IDs Id_1, Id_2, ... of a key=value record up to the first missing index; false when one is no
// whole number.
bool ReadKvbIds(const tKeyValueBearbeitung& kv, QList<int>& ids);
// Seeks the largest ID + 1, else the smallest - 1, else the first row; the key now current.
int SeekNachLoeschen(TBaseDzo* dzo, const QList<int>& ids);

} // namespace px
