#pragma once
// The income and expense budgets as the planner lists and edits them, without widgets: the grid rows
// with the suggestions drawn from past bookings, the monthly total, edits, resets and transfer budgets.
// Amounts are whole cents; expense amounts are stored negative.
#include <QString>
#include <cstdint>
#include <vector>

namespace px {
class TVXDatabase;
}

namespace px::planning {

// "Monatlich" ... "Für zwei Jahre", "Angepasst"; empty for anything else.
QString ZeitraumText(int zeitraum);

struct TBudgetZeile {
    int KategorieID = 0;
    QString Kategoriename;
    std::int64_t Budgeterrechnet = 0, Budgetvorschlag = 0;
    int Zeitraumvorschlag = 0;
    std::int64_t Budgetgesetzt = 0;
    int Zeitraumgesetzt = 0;
    int ZeitraumBEM = 0, ZeitraumBAM = 0;
    std::int64_t BEM = 0, BAM = 0;
    std::int64_t BEMMonat[12] = {}, BAMMonat[12] = {};
};

// What past bookings of one category suggest.
struct TBudgetVorschlag {
    std::int64_t Budgeterrechnet = 0, Budgetvorschlag = 0;
    int Zeitraum = 0;
    bool Einzeln = false;
};

class TBudgetPlanung {
public:
    explicit TBudgetPlanung(TVXDatabase* db);

    // The suggestion for c bookings summing to s (cents) between the first and last value date.
    static TBudgetVorschlag Vorschlag(double erste, double letzte, int anzahl, std::int64_t summe, double heute);
    // The suggested amount per period rounded to a plain figure, towards minus infinity.
    static std::int64_t RundeBudget(int zeitraum, double betrag);

    // Fills the rows of the kind (1 income, -1 expenses), sorted by name; keepAll keeps the rows
    // without a budget set (for the automatic budget).
    void Laden(int art, bool alleBehalten);
    // Stores the suggestion of a row in a category without a budget of the kind.
    void UebernehmeVorschlag(const TBudgetZeile& zeile);
    // The automatic budget of one kind: every suggestion taken, then the rows without budget dropped.
    void Autobudget(int art);
    // The monthly total of the rows (cents, signed as stored).
    std::int64_t GetMonatsSumme() const;

    // A periodic budget: the amount's sign follows the kind, the month columns are cleared.
    void SetPeriodisch(int kategorieId, std::int64_t betrag, int zeitraum);
    // Individual amounts per calendar month (January first); the amount is cleared.
    void SetAngepasst(int kategorieId, const std::int64_t (&monate)[12]);
    // Clears the kind's budget of the categories; transfer budgets are deleted.
    void Zuruecksetzen(const std::vector<int>& kategorien);
    // A transfer budget between two own accounts; 0 when both are the same account.
    int NeuerTransfer(int vonKonto, const QString& vonName, int nachKonto, const QString& nachName);

    const std::vector<TBudgetZeile>& Zeilen() const { return m_zeilen; }
    int Art() const { return m_art; }

private:
    void Anhaengen(TBudgetZeile z);
    void SchreibeBudget(int kategorieId, int zeitraum, std::int64_t betrag, const std::int64_t (&monate)[12]);

    TVXDatabase* m_db;
    int m_art = 1;
    std::vector<TBudgetZeile> m_zeilen;
};

} // namespace px::planning
