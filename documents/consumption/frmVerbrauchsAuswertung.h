#pragma once
// The consumption evaluation pages: TFormAuswertungFahrzeuge ("Auswertung Fahrzeuge", reports of
// view 8) and TFormAuswertungWohnnebenkosten ("Auswertung Wohnnebenkosten", view 9). The report's
// type chooses the chart or the key-figure table shown; the chosen vehicle or meter and the period
// live in the page.
#include "documents/consumption/uVerbrauchAuswertung.h"
#include "shell/global/uPXForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QStandardItemModel;
class QStackedWidget;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace px::documents {

class TVerbrauchGrid;

class TFormVerbrauchsAuswertung : public shell::TPXForm {
    Q_OBJECT
public:
    TFormVerbrauchsAuswertung(bool fahrzeuge, QWidget* parent = nullptr);
    ~TFormVerbrauchsAuswertung() override;

    void ShowPage(int berichtId);
    // Recomputes the chosen report for the chosen vehicle or meter and period.
    void Berechnen();
    void ArbeitsbereichAufbauen();
    bool ArbeitsbereichClick(const QString& anker);
    int BerichtTyp() const { return m_typ; }
    bool IstTabelle() const { return m_typ == 43 || m_typ == 47; }
    // The chart of the report type drawn on white (661 x 330 for the printout).
    QImage ChartBild(const QSize& groesse = QSize(661, 330));
    // Prints title, period and chart through the program's print dialog (mode 2, with preview).
    void Drucken();
    // "Seite drucken": a chart as "Drucken..." prints it, the key figures as the table shows them.
    void SeiteDrucken();

    QWidget* pnlFormWindow = nullptr;
    QComboBox *cmbVerbraucher = nullptr, *cmbZeitraum = nullptr;
    QLabel* lblTitel = nullptr;
    QDateEdit *dtIntervallVon = nullptr, *dtIntervallBis = nullptr;
    QCheckBox* cbGrundgebuehr = nullptr;
    QStackedWidget* pnlAnzeige = nullptr;
    QChartView* ChartView = nullptr;
    TVerbrauchGrid* grdKennzahlen = nullptr;
    QStandardItemModel* Kennzahlen = nullptr;
    // The last computation's problem (empty when it went through); shown above the chart.
    QLabel* lblFehler = nullptr;
    TFahrzeugAuswertung Fahrzeug;
    TZaehlerAuswertung Zaehler;

private:
    void ChartAufbauen();
    void KennzahlenZeigen(const QList<TKennzahl>& k);
    void DatumGeaendert(bool bisGeaendert);
    // The period as the printout names it: the list's text and both dates.
    QString ZeitraumText() const;
    bool m_fahrzeuge;
    int m_berichtId = 0, m_typ = 0;
    QString m_berichtTitel;
    bool m_laden = false;
};

class TFormAuswertungFahrzeuge : public TFormVerbrauchsAuswertung {
    Q_OBJECT
public:
    explicit TFormAuswertungFahrzeuge(QWidget* parent = nullptr);
};

class TFormAuswertungWohnnebenkosten : public TFormVerbrauchsAuswertung {
    Q_OBJECT
public:
    explicit TFormAuswertungWohnnebenkosten(QWidget* parent = nullptr);
};

TFormAuswertungFahrzeuge* FormAuswertungFahrzeuge();
TFormAuswertungWohnnebenkosten* FormAuswertungWohnnebenkosten();

namespace frmAuswertungFahrzeuge {
QWidget* generateForm();
void destroyForm();
void showForm(int berichtId);
} // namespace frmAuswertungFahrzeuge

namespace frmAuswertungWohnnebenkosten {
QWidget* generateForm();
void destroyForm();
void showForm(int berichtId);
} // namespace frmAuswertungWohnnebenkosten

// "mVerbrauchsdatenFahrzeug" and "mVerbrauchsdatenSWH" without the evaluation chooser: the view's
// first report by title.
int ErsteAuswertung(int ansicht);

} // namespace px::documents
