#pragma once
// Early-repayment penalty ("Vorfälligkeitsrechner"), its discounting account and the PEX chart.
#include "financing/calculators/penalty/uVorfaelligkeit.h"

#include "shell/global/uPXForm.h"

#include <QColor>
#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class QChart;
class QChartView;

namespace px {

namespace controls {
class TFloatEdit;
}

// Computes on a copy of engine; the caller's engine is never changed. datum is the wished payoff
// date (program day number), moved into the fixed-rate period. On OK datum and vorfaelligkeit
// (penalty plus processing fee) are set and the result is true; on cancel both stay as they were.
bool ExecVorfk(const THypo& engine, double& datum, double& vorfaelligkeit, QWidget* parent = nullptr);
// The discounting account over the rows of the last computation.
void ExecVglKto(const TRecLst<THypoRec>& rows, double zahllast, double verwaltung, double risiko, double vorfaelligkeit,
                double abloese, double restschuld, double bearbeitung, QWidget* parent = nullptr);

// The chart's editor: title, legend, line colour and width of each series, range of the value
// axis. Changes apply on OK only.
class TChartEditor : public QDialog {
    Q_OBJECT
public:
    explicit TChartEditor(QChart* chart, QWidget* parent = nullptr);
    void Uebernehmen();

    QLineEdit* EdTitel = nullptr;
    QCheckBox* CbLegende = nullptr;
    QComboBox* CbSerie = nullptr;
    QPushButton* BtnFarbe = nullptr;
    QSpinBox* EdBreite = nullptr;
    QDoubleSpinBox* EdMin = nullptr;
    QDoubleSpinBox* EdMax = nullptr;

private:
    void serieZeigen(int index);
    QChart* m_chart;
    struct Linie {
        QColor Farbe;
        int Breite = 1;
    };
    QList<Linie> m_linien;
};

class TDLGVorfk : public shell::TPXForm {
    Q_OBJECT
public:
    // pex: the index rows (date order); the dialog keeps its own copy.
    TDLGVorfk(const THypo& engine, std::vector<TPexEintrag> pex, QWidget* parent = nullptr);
    void SetAbloeseDatum(double datum);
    double AbloeseDatum() const;
    // "Laden": the rates valid at the payoff date; false (nothing changed) without a valid row.
    bool Laden();
    void Berechnen();
    double Ergebnis() const { return m_rechner.Gesamt(); }
    const TVorfaelligkeitRechner& Rechner() const { return m_rechner; }
    void ZeigeChart(int jahr);
    // Undoing a zoom of the chart (right mouse button): the whole index history, one step of each
    // axis to spare on either side.
    void ZoomZuruecksetzen();
    void ZeigeKonto();

    QTabWidget* PageControl1 = nullptr;
    QDateEdit* DTPAbloeseDatum = nullptr;
    controls::TFloatEdit* EDRisikopr = nullptr;
    controls::TFloatEdit* LbGeb = nullptr;
    controls::TFloatEdit* FEVw = nullptr;
    QRadioButton* VwMonat = nullptr;
    QRadioButton* VwJahr = nullptr;
    controls::TFloatEdit* FloatEdit[12] = {};
    QPushButton* TransparentButton13 = nullptr;
    QLabel* LBGuelig = nullptr;
    QLabel* LbVf1 = nullptr;
    QLabel *LbRS = nullptr, *LbZL = nullptr, *LbRE = nullptr, *LbVE = nullptr, *LbDE = nullptr, *LbVf = nullptr, *LbAblB = nullptr,
           *lbBGeb = nullptr;
    QPushButton* TBShowKto = nullptr;
    QComboBox* cbJahr = nullptr;
    QChartView* Chart1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* seiteZinsstaffel();
    QWidget* seiteAuswertung();
    QWidget* seitePex();
    TVorfaelligkeitRechner m_rechner;
    std::vector<TPexEintrag> m_pex;
    bool m_busy = false;
};

} // namespace px
