#pragma once
// What the repayment-plan window and the schedule frame show, without widgets: private copies of
// the caller's plan or engine, the selected view and interval, the schedule and account grids, the
// summary figures, the chart series and the per-block breakdown of a period.
#include "financing/calculators/views/uPlanRaster.h"
#include "financing/engine/uFPlan.h"
#include "financing/engine/uHypo.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace px {

// Pages of the window; the frame uses the same numbers for its pages.
namespace TilgSeite {
constexpr int Tilgungsplan = 0, EffzPangV = 1, EffzIsma = 2, Barwert = 3, MischEff = 4, GesBarwert = 5,
              ChartRestschuld = 6, ChartZinsTilg = 7, Einzelbausteine = 8;
}

struct TTilgSummen {
    QString LNomb = QStringLiteral("Nominalbetrag");
    QString lNombetrag, LGesAufw;
    QString LPangV = QStringLiteral("Effektivzins (alt)");
    QString LEffzPangV;
    QString LISMA = QStringLiteral("Effektivzins");
    QString LEffzISMA;
    QString LBarwert, LZinsen, LGeb, LRest;
    bool IsmaSichtbar = true;
    // The hint "exclusive Ansparphasen" on the old rate: plan mode only.
    bool PangvHinweis = false;
};

struct TChartPunkt {
    double Datum = 0; // day number of the calendar
    double Wert = 0;
};

struct TChartReihe {
    QString Titel;
    std::vector<TChartPunkt> Punkte;
};

class TTilgPlanDaten {
public:
    // The frame calls the whole plan "Alle" and sums payouts into the burden; the window "Gesamt".
    explicit TTilgPlanDaten(bool rahmen = false);
    ~TTilgPlanDaten();

    // Takes a copy; the other source is released. Nil changes nothing further.
    void SetPlan(const TFPlan* plan);
    void SetHypo(const THypo* hypo);
    bool PlanModus() const { return bool(m_plan); }
    bool HatQuelle() const { return m_plan || m_hypo; }
    TFPlan* Plan() const { return m_plan.get(); }
    THypo* Hypo() const { return m_hypo.get(); }

    QStringList Ansichten() const { return m_ansichten; }
    int Ansicht() const { return m_ansicht; }
    QStringList Intervalle() const;
    int Intervall() const { return m_intervall; }
    QString IntervallText() const;
    bool Gesamt() const { return m_plan && m_ansicht == 0; }
    // The engine shown: the copy in engine mode, the selected block in plan mode; nil for the plan.
    THypo* AktuelleHypo() const;

    // The view selector changed: schedule and summaries are computed again.
    void WaehleAnsicht(int index);
    // The interval changed: the schedule only; summaries and accounts stay.
    void WaehleIntervall(int index);
    // The Details box: the schedule only.
    void SetDetails(bool on);
    bool Details() const { return m_details; }
    bool DetailsAktiv() const;
    void SetSeite(int page);
    int Seite() const { return m_seite; }
    // Monats-Länge der Periode des Intervalls (plan intervals; 1 otherwise).
    int PeriodenMonate() const;

    // The window caption, or for the frame the title with its prefix.
    QString Titel() const { return m_titel; }
    // The frame's title suffix (kind and name, or " - " and the plan name).
    QString TitelZusatz() const { return m_titelZusatz; }
    const TTilgSummen& Summen() const { return m_summen; }
    // How often the summaries and accounts were computed (an interval change must not add one).
    int Summenlaeufe() const { return m_summenlaeufe; }
    bool BtnDetailsAktiv() const;
    bool RestschuldAktiv() const;

    TPlanRaster& Tilg() { return m_tilg; }
    TPlanRaster& EffzPangV() { return m_effzPangV; }
    TPlanRaster& EffzIsma() { return m_effzIsma; }
    TPlanRaster& Bar() { return m_bar; }
    TPlanRaster& MischEff() { return m_mischEff; }
    TPlanRaster& GesBar() { return m_gesBar; }
    TPlanRaster& Detail() { return m_detail; }
    TPlanRaster& DetailSumme() { return m_detailSum; }
    // The per-block breakdown of the schedule is shown (Details on with the whole plan).
    bool Aufschluesselung() const { return m_aufschluesselung; }

    // The per-block page for the schedule's data row (grid row, from 1); false when the row has no
    // period or the plan view is not shown.
    bool OeffneEinzelbausteine(int gridRow);
    // The per-block page of the summary row at the position.
    void ScrollePeriode(int position);
    int PeriodenAnzahl() const;
    int PeriodenPosition() const { return m_periodenPos; }
    std::int32_t PeriodenEnde() const { return m_periodenEnde; }
    QString Von() const { return m_von; }
    QString Bis() const { return m_bis; }

    // The 30/360 day of a schedule row; the residual-debt window opens at its date.
    std::optional<std::int32_t> ZeilenTag(int gridRow) const { return m_tilg.Tag(gridRow); }

    TChartReihe RestschuldReihe() const;
    // "Tilgung", "Zinsen", "Zahlung" in this order.
    std::vector<TChartReihe> ZinsTilgReihen() const;
    QString ChartName() const;

private:
    void fillRaster(bool plan);
    void zeigeHypoPlan(THypo& h);
    void zeigeFPlan();
    void zeigeFPlanDetails();
    void hypoSummen(THypo& h);
    void fillEinzelbausteine();
    void setTitel(const THypo& h);

    bool m_rahmen;
    std::unique_ptr<TFPlan> m_plan;
    std::unique_ptr<THypo> m_hypo;
    QStringList m_ansichten;
    int m_ansicht = 0;
    int m_intervall = 0;
    bool m_details = false;
    bool m_reraster = false;
    bool m_aufschluesselung = false;
    int m_seite = 0;
    QString m_titel = QStringLiteral("Tilgungsplan");
    QString m_titelZusatz;
    TTilgSummen m_summen;
    int m_summenlaeufe = 0;
    TPlanRaster m_tilg, m_effzPangV, m_effzIsma, m_bar, m_mischEff, m_gesBar, m_detail, m_detailSum;
    std::int32_t m_periodenEnde = 0;
    int m_periodenMonate = 0; // negated: a count back from the end day
    int m_periodenPos = 0;
    QString m_von, m_bis;
};

// "Hypothek (fest) - " ... by the engine's mode; empty for modes outside the list.
QString TilgArtText(const THypo& h);
// Amount with grouping and two decimals (no currency).
QString TilgBetrag(double value);
// A plan day (30/360) as the calendar date it stands for.
QString TilgDatum(std::int32_t tag);

} // namespace px
