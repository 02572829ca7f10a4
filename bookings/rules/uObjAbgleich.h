#pragma once
// The reconciliation matcher: scores an account's planned bookings (Standort 2) against a received
// statement entry by a fixed points table and reports the best one, whether it is unique and whether
// it was reached through its collector group. Writes nothing. Widget-free.
//
// Amounts are compared as whole thousandths of a euro: sums stay exact, and both edges of the 0.009
// tolerance (inclusive for the amount, strict for a collector sum) keep their meaning.
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace px::bookings {

// One booking or one statement entry.
struct TOneBuchung {
    double Betrag = 0;
    QString Verwendungszweck1bis8;
    QString Empfaenger;
    QString EmpfBLZ;
    QString EmpfKontonummer;
    QString Waehrung;
    QString Verwendungszweck9bis16;
    QString Vorgang;
    double Valuta = 0;        // day number
    double Buchungsdatum = 0; // day number
    int BuchungID = 0;        // for an entry: its TmpID
    int EmpfAdressId = 0;
    int Art = 0;
    int TmpID = 0;
    QString SammlerGUID;
    int Typ = 0;
};

struct TOneAbgleichBuchung : TOneBuchung {
    int Punkte = 0;
    void SetPunkte(int n) { Punkte = n; }
    void AddPunkte(int n) { Punkte += n; }
};

class TObjAbgleich {
public:
    void SetKonto(int kontoId) { m_kontoId = kontoId; }
    int KontoID() const { return m_kontoId; }
    // Threshold, collector setting and reconciliation kind of the account; nothing without an account.
    void LoadKontoParameter();
    // Appends the account's planned bookings in Valuta order (twice when called twice).
    void LoadBuchungen();
    // Appends the inbox work row tmpId; nothing with fromTemp false or when the row is gone.
    void LoadEingangskorb(int tmpId, bool fromTemp);
    // For callers that hold the rows already (and the tests).
    void AddBuchung(const TOneBuchung& b);
    void AddEintrag(const TOneBuchung& e);

    // Scores every loaded booking against entry `index` and sets the results.
    void MatchEintrag(int index);

    int GetCount() const { return int(m_buchungen.size()); }
    double SummeSammler(const QString& guid) const;

    int MinPunkte() const { return m_minPunkte; }
    void SetMinPunkte(int n) { m_minPunkte = n; }
    bool SammlerSeparat() const { return m_sammlerSeparat; }
    void SetSammlerSeparat(bool v) { m_sammlerSeparat = v; }
    int AbgleichArt() const { return m_abgleichArt; }
    // False for an account with Abgleichgenauigkeit -1: it takes no part and nothing matches.
    bool Teilnahme() const { return m_teilnahme; }

    const std::vector<TOneAbgleichBuchung>& Buchungen() const { return m_buchungen; }
    const std::vector<TOneAbgleichBuchung>& Eintraege() const { return m_eintraege; }

    // ---- results of the last MatchEintrag ----
    bool Eindeutig() const { return m_eindeutig; }
    bool SammlerTreffer() const { return m_sammlerTreffer; }
    int TrefferID() const { return m_trefferId; }
    QString TrefferSammlerGUID() const { return m_trefferSammlerGuid; }

    // Amount in thousandths of a euro.
    static std::int64_t Tausendstel(double betrag);

private:
    // What the scoring needs of a row, prepared once when it is loaded.
    struct TVorbereitet {
        std::int64_t betrag = 0;
        qint64 tag = 0;
        QString z0, z1, v;
    };
    static TVorbereitet Vorbereiten(const TOneBuchung& b);

    int m_kontoId = 0;
    int m_minPunkte = 5;
    bool m_sammlerSeparat = false;
    int m_abgleichArt = 0;
    bool m_teilnahme = true;
    std::vector<TOneAbgleichBuchung> m_buchungen, m_eintraege;
    std::vector<TVorbereitet> m_bv, m_ev;
    // Collector sums of the loaded bookings, in thousandths; rebuilt after a booking is added.
    QHash<QString, std::int64_t> m_sammler;
    bool m_sammlerAlt = true;
    bool m_eindeutig = false, m_sammlerTreffer = false;
    int m_trefferId = 0;
    QString m_trefferSammlerGuid;
};

} // namespace px::bookings
