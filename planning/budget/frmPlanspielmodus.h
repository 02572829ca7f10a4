#pragma once
// The budget planner page (TFormPlanspielmodus, history name "Budgetplaner"): the setup steps from the
// introduction over income, expenses and savings goals to the summary, the overview that compares
// budgets with bookings, and the one-off amounts.
#include "planning/budget/uBudgetEinmalSparziele.h"
#include "planning/budget/uBudgetAnsicht.h"
#include "planning/budget/uBudgetPlanung.h"
#include "planning/budget/uObjBerechnungBudget.h"
#include "shell/global/uPXForm.h"

#include <QDialog>
#include <memory>
#include <vector>

class QChartView;
class QCheckBox;
class QLabel;
class QSpinBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QComboBox;
class QDoubleSpinBox;

namespace px::planning {

// "Verteilung des Budgets": a periodic amount or twelve individual month amounts.
class TFormBudgetZeit : public QDialog {
    Q_OBJECT
public:
    explicit TFormBudgetZeit(QWidget* parent = nullptr);
    void SetZeitraum(int zeitraum);
    int Zeitraum() const;
    void SetAngepasst(bool angepasst);
    bool Angepasst() const;

    QRadioButton* rbPeriodisch = nullptr;
    QRadioButton* rbAngepasst = nullptr;
    QDoubleSpinBox* edMonat = nullptr;
    QComboBox* cbZeitraum = nullptr;
    QDoubleSpinBox* edMonate[12] = {};
    QPushButton* btnOk = nullptr;
};

class TFormPlanspielmodus : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnBudget";
    enum Ansicht { Einleitung = 0, Einnahmen = 1, Ausgaben = 2, Sparziele = 3, Zusammenfassung = 4, Uebersicht = 5, Einmal = 6 };

    explicit TFormPlanspielmodus(QWidget* parent = nullptr);
    ~TFormPlanspielmodus() override;

    void ShowPage(int p1, int modus);
    void Zeige(int ansicht);
    bool OnAnchor(const QString& anker);
    int AktuelleAnsicht() const { return m_ansicht; }
    // The edit dialog of the current row of the budget grid; false when there is no row.
    bool BudgetBearbeiten();
    void BudgetZuruecksetzen();
    void KategorieHinzufuegen();
    // A transfer budget between two own accounts, then its edit dialog.
    void TransferHinzufuegen();
    // The one-off amount of the current row (0: a new one).
    void EinmalBearbeiten(bool neu);
    void EinmalLoeschen();
    // The savings goal of the current row, or a new one.
    void SparzielBearbeiten(bool neu);
    void SparzielLoeschen();
    // "Grafik Sparziele": the chart of all goals against the free capital.
    void GrafikSparziele();
    // The overview's computation for the chosen period, kind and filter.
    void CBZeitraumChange();
    void LoadBudgetSettings();
    void SaveBudgetSettings();
    // The overview as PDF; false when the user cancelled or nothing is open.
    bool ExportPdf();
    // "&Neukalkulation": a new suggestion for the current row's category.
    void Neukalkulation();

    QWidget* pnlFormWindow = nullptr;
    QLabel* LabelUeberschrift = nullptr;
    QStackedWidget* Seiten = nullptr;
    QRadioButton* rbJa = nullptr;
    QRadioButton* rbNein = nullptr;
    QTableWidget* GridBudgetPlanung = nullptr;
    QLabel* LabelErklaerung = nullptr;
    QLabel* LabelSummen = nullptr;
    QTableWidget* GridSparziele = nullptr;
    QLabel* LabelSparziele = nullptr;
    QLabel* LabelErgebnis = nullptr;
    // Summary: the charts of the largest budgets.
    QSpinBox* SEAnzahlderWerteInChart = nullptr;
    QComboBox* CBChartEinAusStyle = nullptr;
    QChartView* ChartEinnahmen = nullptr;
    QChartView* ChartAusgaben = nullptr;
    QLabel* LabelSparzieleZusammenfassung = nullptr;
    // Overview.
    QComboBox* CBZeitraum = nullptr;
    QRadioButton* rbUEinnahmen = nullptr;
    QRadioButton* rbUAusgaben = nullptr;
    QCheckBox* CBVerfehlte = nullptr;
    QCheckBox* CBGrafik = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* LabelGeplant = nullptr;
    // Rows Einnahmen, Ausgaben, Summe; columns Aktuell, Budget, Differenz.
    QLabel* LabelWerte[3][3] = {};
    QTableWidget* GridAuswertung = nullptr;
    QLabel* LabelFusszeile = nullptr;
    QChartView* ChartDetail = nullptr;
    QLabel* LabelDetail = nullptr;
    QLabel* LabelSparzieleUebersicht = nullptr;
    QPushButton* btnNeukalk = nullptr;
    QPushButton* btnEditBudgetDetails = nullptr;
    QPushButton* btnEinmalbetrag = nullptr;
    QTableWidget* GridEinmalBetrag = nullptr;
    QWidget* NaviBar = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnAddTransfer = nullptr;

    TObjBerechnungBudget* Berechnung() const { return m_berechnung.get(); }
    TBudgetPlanung& Planung() { return m_planung; }
    // The auto-budget marker: 3 both pages still to fill, 2 the expense page, 0 nothing.
    int AutoBudget = 3;

private:
    void FillArbeitsbereich();
    void LadeBudgetGrid();
    void ZeigeSparziele();
    void ZeigeZusammenfassung();
    void ZeigeUebersicht();
    void ZeigeEinmal();
    void ZeichneZusammenfassung(bool neuAufbauen);
    void Weiter();
    void Zurueck();
    void Navigation();
    // Runs a database step; a failure is reported and the page stays as it was.
    bool Sicher(const std::function<void()>& schritt);

    int m_ansicht = Einleitung;
    std::unique_ptr<TObjBerechnungBudget> m_berechnung;
    TBudgetPlanung m_planung;
    TSparziele m_sparziele;
    TEinmalBetraege m_einmal;
    std::int64_t m_frei = 0;
    TBudgetEinstellungen m_einstellungen;
    std::vector<TBudgetAuswertung> m_auswertung;
    bool m_ladeEinstellungen = false;
};

TFormPlanspielmodus* FormPlanspielmodus();

namespace frmPlanSpielModus {
QWidget* generateForm();
void destroyForm();
void showForm(qintptr p1, qintptr modus);
} // namespace frmPlanSpielModus

// The page's command, the main window's action and the help topic; called by planning's install.
void InstallBudgetPlaner();
bool BudgetPlanerInstalliert();

} // namespace px::planning
