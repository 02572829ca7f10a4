#pragma once
// The schedule views of a loan or a financing plan as widgets: selectors, the schedule and account
// grids, the charts and the per-block page, with the summary figures. The repayment-plan window and
// the schedule frame of the financing page both show this one view.
#include "financing/calculators/views/uTilgPlanDaten.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollBar;
class QTabWidget;
class QTableView;
class QToolButton;

namespace px {

class TTilgChart;

class TTilgPlanView : public QWidget {
    Q_OBJECT
public:
    // rahmen: the frame's captions ("Alle"), tabs hidden.
    explicit TTilgPlanView(bool rahmen, QWidget* parent = nullptr);
    ~TTilgPlanView() override;

    TTilgPlanDaten& Daten() { return m_daten; }
    void SetPlan(const TFPlan* plan);
    void SetHypo(const THypo* hypo);
    // The first activation builds the view.
    void Aktiviere();
    void CbBauteineChange();
    void CbRasterChange();
    void cbDetailsClick();
    void PageControl1Change(int page);
    // The per-block page for the schedule's current row (plan view only).
    bool ShowEinzelbausteine();
    void Drucken();
    void Exportieren();
    void RSShow();
    void CloseInfoWindows();
    // Grid columns in the order the user sees them.
    std::vector<int> SpaltenFolge() const;
    // Hides or shows a schedule column, as its menu does.
    void HideShowCol(int col);

    QComboBox* CbBauteine = nullptr;
    QComboBox* CbRaster = nullptr;
    QCheckBox* cbDetails = nullptr;
    QLabel* LNomb = nullptr;
    QLabel* lNombetrag = nullptr;
    QLabel* LGesAufw = nullptr;
    QLabel* LPangV = nullptr;
    QLabel* LEffzPangV = nullptr;
    QLabel* LISMA = nullptr;
    QLabel* LEffzISMA = nullptr;
    QLabel* LBarwert = nullptr;
    QLabel* LZinsen = nullptr;
    QLabel* LGeb = nullptr;
    QLabel* LRest = nullptr;
    QToolButton* TransparentButton3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableView* TilgGrid = nullptr;
    QTableView* EffzGridPangV = nullptr;
    QTableView* EffzGridIsma = nullptr;
    QTableView* BarGrid = nullptr;
    QTableView* MischEffGrid = nullptr;
    QTableView* GesBarGrid = nullptr;
    QTableView* DetailGrid = nullptr;
    QTableView* DetailSumGrid = nullptr;
    QScrollBar* ScZStep = nullptr;
    QLabel* lbVon = nullptr;
    QLabel* lbBis = nullptr;
    TTilgChart* Chart1 = nullptr;
    TTilgChart* Chart2 = nullptr;

signals:
    // Title, page or enabled states changed; the window or frame follows.
    void Geaendert();

private:
    void fuelleSelektoren();
    void zeigeSummen();
    void setzeTabs();
    void aktualisiere();
    void fuelleEinzelbausteine();
    void druckeChart(TTilgChart* chart);

    TTilgPlanDaten m_daten;
    bool m_rahmen;
    bool m_ersteAktivierung = true;
    bool m_fuelle = false;
};

} // namespace px
