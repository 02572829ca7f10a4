#pragma once
// One-off budget amounts (table Budget) and savings goals (table Sparziele) as the planner lists and
// edits them, without widgets. Amounts are whole cents; one-off amounts are stored negative.
#include <QString>
#include <cstdint>
#include <vector>

namespace px::planning {

struct TEinmalBetrag {
    int ID = 0; // BudgetID
    QString Kategorie;
    int KategorieID = 0;
    double Datum = 0;
    std::int64_t Betrag = 0;
};

// Why a one-off amount cannot be stored; empty when it can.
QString EinmalBetragFehler(int kategorieId, std::int64_t betrag);
// The date a new one-off amount proposes: now rounded to the nearest whole day.
double EinmalBetragVorschlagDatum(double jetzt);

class TEinmalBetraege {
public:
    // All rows, sorted by date.
    void Laden();
    // Stores a new amount (negative whatever the sign given) or changes the one with the row's ID;
    // the row gets its ID. False when the row cannot be stored (EinmalBetragFehler).
    bool Speichern(TEinmalBetrag& zeile);
    void Loeschen(const std::vector<int>& ids);
    const std::vector<TEinmalBetrag>& Zeilen() const { return m_zeilen; }

private:
    std::vector<TEinmalBetrag> m_zeilen;
};

struct TSparziel {
    int ID = 0;
    QString Bezeichnung;
    double Start = 0, Ende = 0;
    std::int64_t Betrag = 0, Erreicht = 0, Monatlich = 0;
};

// The monthly amount still needed to reach the target by the end, from the later of the start month
// and the current month; the whole rest when the goal is inverted or its end has passed.
std::int64_t BerechneSparrate(std::int64_t ziel, std::int64_t erreicht, double ende, double start, double heute);

// A point of the chart of the monthly savings: from the first day of its start month the rate is
// needed, after the last day of its end month no longer.
struct TSparWert {
    double Datum = 0;
    std::int64_t WertPlus = 0;
};
std::vector<TSparWert> SparWerte(const std::vector<TSparziel>& ziele);

// The step curve of the monthly amount needed over time, its peak and the dates it spans.
struct TSparKurve {
    std::vector<std::pair<double, std::int64_t>> Punkte;
    std::int64_t Spitze = 0;
    double Von = 0, Bis = 0;
    // Whether the free capital does not cover the peak (the capital line is drawn red).
    bool UeberKapital(std::int64_t kapital) const { return Spitze > kapital; }
};
TSparKurve SparKurve(std::vector<TSparWert> werte);

// The text of the savings goals view about the free monthly capital (income plus expense budget).
QString FreiesKapitalText(std::int64_t frei);

class TSparziele {
public:
    void Laden(double heute);
    // Stores a new goal (ID 0) or changes an existing one; the rate is computed again.
    void Speichern(TSparziel& ziel, double heute);
    void Loeschen(const std::vector<int>& ids);
    const std::vector<TSparziel>& Zeilen() const { return m_zeilen; }

private:
    std::vector<TSparziel> m_zeilen;
};

} // namespace px::planning
