#pragma once
// Budgets against actual bookings: a table per month and category, the evaluation rows of the
// budget grids and the points of the budget charts. All amounts are whole cents.
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace px {
class TVXDatabase;
}

namespace px::planning {

// One month of one category; expense amounts are negative.
struct TBudgetMonat {
    double Monat = 0; // day number of the month's first day
    QString Kategorie;
    int KategorieID = 0;
    std::int64_t BudgetEin = 0, BudgetAus = 0, IstEin = 0, IstAus = 0;
};

// The budget columns of one category; the amounts in cents as stored (expenses negative).
struct TKategorieBudget {
    int KategorieID = 0;
    int BaumID = 0;
    QString Name;
    std::int64_t BEM = 0, BAM = 0;
    int ZeitraumBEM = 0, ZeitraumBAM = 0;
    std::int64_t BEMMonat[12] = {}, BAMMonat[12] = {};
    int Quellkonto = 0, Zielkonto = 0; // transfer budgets only
};

// One row of an evaluation grid. Income rows carry the category's key, expense rows its negative.
// Cents divided and rounded half away from zero, as the commercial rounding does; 0 for a divisor 0.
std::int64_t GeteiltGerundet(std::int64_t betrag, std::int64_t teiler);

// The budget columns of every category of trees 0, 1 and -2 in key order (tree 0 carries none).
std::vector<TKategorieBudget> LeseKategorieBudgets(TVXDatabase* db);

struct TBudgetAuswertung {
    int KategorieID = 0;
    QString Kategorie;
    std::int64_t Aktuell = 0, Budgetiert = 0, Differenz = 0;
};

struct TBudgetSummen {
    std::int64_t IstEin = 0, BudgetAus = 0, BudgetEin = 0, IstAus = 0;
};

// A point of a budget chart (pie and bar show the same points).
struct TDiagrammPunkt {
    QString Name;
    std::int64_t Betrag = 0; // positive
};

class TObjBerechnungBudget {
public:
    explicit TObjBerechnungBudget(TVXDatabase* db);

    void ClearMonatsTabelle() { m_monate.clear(); }
    bool IsMonatsTabelleLeer() const { return m_monate.size() < 2; }
    void SetAlleBuchungen(bool alle) { m_alleBuchungen = alle; }

    // The n calendar months ending with the month of the end date; throws on database errors.
    void CalcMonatsTabelle(int n, double ende);
    // The budget of one calendar month (1-12).
    static std::int64_t GetMonatsBudget(const TKategorieBudget& k, int monat, bool einnahmen);
    // The four totals over the month table, divided by n (rounded) unless keinDurchschnitt.
    TBudgetSummen CalcSummen(int n, bool keinDurchschnitt) const;
    // Appends to or updates the rows of the evaluation over the n months ending at the end date.
    void FillAuswertung(int n, bool einnahmen, bool kumulieren, std::vector<TBudgetAuswertung>& ziel, bool nurVerfehlt, bool ausgaben,
                        double ende);
    // The points of the income and expense charts: the N largest budgets and "Sonstiges".
    void FillDiagramme(bool neuAufbauen, int n);

    const std::vector<TBudgetMonat>& MonatsTabelle() const { return m_monate; }
    const std::vector<TDiagrammPunkt>& DiagrammEin() const { return m_diagrammEin; }
    const std::vector<TDiagrammPunkt>& DiagrammAus() const { return m_diagrammAus; }
    // The budgets of the categories that may carry one (trees 1 and -2), read by the last run.
    const std::vector<TKategorieBudget>& Budgets() const { return m_budgets; }

    int Monate = 0;
    std::int64_t SummeBudgetEin = 0, SummeBudgetAus = 0;
    std::int64_t SummeTransfer = 0;
    std::int64_t EinmalImZeitraum = 0;
    std::int64_t SummeAktuell = 0, SummeBudgetiert = 0, SummeDifferenz = 0;

    // The first day of the month n-1 months before the date.
    static double Periodenanfang(int n, double ende);

private:
    struct TKategorieSumme {
        QString Name;
        int KategorieID = 0;
        std::int64_t BudgetEin = 0, BudgetAus = 0;
    };
    void LeseKategorien(std::vector<TBudgetMonat>& liste);
    std::int64_t TransferSumme(int quelle, int ziel, double von, double bis);

    TVXDatabase* m_db;
    bool m_alleBuchungen = true;
    std::vector<TBudgetMonat> m_monate;
    std::vector<TKategorieBudget> m_budgets;
    std::vector<TKategorieSumme> m_summen;
    std::vector<TDiagrammPunkt> m_diagrammEin, m_diagrammAus;
};

} // namespace px::planning
