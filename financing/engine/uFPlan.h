#pragma once
// TFPlan: several loan engines on one time line, summed per period and per engine, with the
// present value and effective rate of the whole financing.
#include "financing/engine/uHypo.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace px {

struct TFPlanZeile {
    THypoRec Row;
    std::int32_t HypoIndex = 0;
};

// One period of the plan views; sums follow the signs of the plan rows.
struct TFPlanSumme {
    std::int32_t PeriodenEnde = 0;
    double Auszahlungen = 0;
    double Zahlungen = 0;
    double Gebuehren = 0;
    double Aenderung = 0;
    double Zinsen = 0;
    double Restschuld = 0;
    double GebuehrenOhneDisagio = 0;
};

struct THypoSumme {
    std::int32_t Index = 0;
    QString Name;
    std::int32_t EndTag = 0;
    double Auszahlungen = 0;
    double Zahlungen = 0;
    double Gebuehren = 0;
    double Aenderung = 0;
    double Zinsen = 0;
    double Restschuld = 0;
    double Sonderzahlungen = 0;
};

struct TFPlanKennzahlen {
    double Auszahlungen = 0;
    double Zahlungen = 0;
    double Aenderung = 0;
    double Zinsen = 0;
    double Gebuehren = 0;
    double LaufzeitMonate = 0;
    QString ErstesDatum;
    QString LetztesDatum;
};

class TFPlan {
public:
    TFPlan() = default;
    std::unique_ptr<TFPlan> Clone() const;

    // Engines are shared with the block objects that build them.
    int AddHypo(std::shared_ptr<THypo> hypo);
    int HypoCount() const { return static_cast<int>(m_hypos.size()); }
    const std::shared_ptr<THypo>& Hypo(int index) const { return m_hypos[static_cast<std::size_t>(index)]; }
    int IndexOf(const THypo* hypo) const;
    // Takes the engine out of the plan; false when it is not in it.
    bool RemoveHypo(const THypo* hypo);

    void MergeRows();
    void BuildPeriodRows(int months);
    TFPlanSumme SummarizePeriod(std::int32_t start, int months);
    int FindPeriodRow(std::int32_t day) const;
    std::vector<THypoSumme> GetHypoSummen(std::int32_t day, int months);
    TFPlanKennzahlen GetKennzahlen(int firstLen = 255, int lastLen = 255);
    // Nothing when there are no payments or the search does not settle.
    std::optional<double> CalcBarwert(double rate);
    std::optional<double> CalcEffZins();

    const std::vector<TFPlanZeile>& MergedRows() const { return m_merged; }
    const std::vector<TFPlanSumme>& PeriodRows() const { return m_periods; }
    int Suchschritte() const { return m_steps; }

    QString Name;
    bool KalenderJahre = false;

private:
    bool prepareBarwert();
    std::optional<double> calcBarwertStart(double rate);

    std::vector<TFPlanZeile> m_merged;
    std::vector<TFPlanSumme> m_periods;
    TRecLst<THypoRec> m_pvRows{2000};
    std::vector<std::shared_ptr<THypo>> m_hypos;
    bool m_effSelection = false;
    int m_steps = 0;
    double m_target = 0;
};

} // namespace px
