#pragma once
// The balance forecast page (TFormPrognoseKontostand, history name "Prognose Kontostand"): the chart
// of the running balance above the forecast rows, the account and period choice, markers on the rows
// of one schedule, and the work area.
#include "planning/forecast/uPrognose.h"
#include "shell/global/uPXForm.h"

#include <QPointer>

class QChartView;
class QComboBox;
class QDateTimeAxis;
class QDateTime;
class QLabel;
class QLineSeries;
class QMenu;
class QPlainTextEdit;
class QScatterSeries;
class QAbstractItemModel;
class QTableView;
class QToolButton;

namespace px::controls {
class TNewCustomGrid;
}

namespace px::planning {

class TPrognoseModell;

class TFormPrognoseKontostand : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnPrognose";
    explicit TFormPrognoseKontostand(QWidget* parent = nullptr);
    ~TFormPrognoseKontostand() override;

    // Account 0 all, -1 the chosen set; months 3, 6, 12, 24 (0 gives 12) or -1 for the stored end date.
    void ShowPage(int auswahl, int monate);
    void RefreshPage() { ShowPage(m_prognose.Auswahl, m_monate); }
    bool OnAnchor(const QString& name);
    void ArbeitsbereichGenerieren();
    void ZeigeMarker();
    void GeheZuDatum(double tag);
    // The period choice's item (0..7); item 7 asks for the date.
    void ZeitraumWaehlen(int index);
    void KontoWaehlen(int kontoId, const QString& caption);
    void SpezielleAuswahl();
    void Doppelklick(int zeile);
    void Drucken();
    QList<int> AusgewaehlteZeilen() const;

    TPrognose& Prognose() { return m_prognose; }
    int Monate() const { return m_monate; }
    double EndDatum() const { return m_ende; }
    int MarkerAnzahl() const;
    double Radius() const { return m_radius; }
    bool MarkerAn() const { return m_markerAn; }
    void MarkerEin() { m_markerAn = true; }
    int GewaehlterTermin() const { return m_terminId; }

    QWidget* PanelForm = nullptr;
    QLabel* PanelUeberschrift = nullptr;
    QToolButton* cbAuswahl = nullptr;
    QComboBox* cbZeitraum = nullptr;
    QChartView* ChartPrognose = nullptr;
    QLineSeries* Series1 = nullptr;
    QScatterSeries* Series2 = nullptr;
    QTableView* DBGridPrognose = nullptr;
    QAbstractItemModel* Modell = nullptr;
    // The grid behind DBGridPrognose: its columns, chosen and ordered by the user, stored in the
    // forecast's report row.
    controls::TNewCustomGrid* Raster() const;
    void FelderAuswahl();
    void Standardansicht();
    QLabel* LabelSaldo = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QMenu* PopupMenuKonten = nullptr;

    // The dialogs, replaceable by tests: true after "Ok"; the date dialog gives the chosen day.
    std::function<bool()> KontenDialog;
    std::function<bool(double&)> DatumDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void KontenMenu();
    void Fuellen();
    void Chart();
    void ZeileGeklickt();
    void LayoutLaden();
    void LayoutSpeichern();

    TPrognose m_prognose;
    QString m_kontoCaption = QStringLiteral("Alle Konten");
    int m_monate = 12;
    double m_ende = 0;
    double m_radius = 0;
    int m_terminId = 0;
    bool m_markerAn = true;
    TPrognoseModell* m_modell = nullptr;
};

TFormPrognoseKontostand* FormPrognoseKontostand();

// Sets the date axis to the period with labels that name each tick once: months for a long period,
// days for one of a few weeks.
void DatumsAchseSetzen(QDateTimeAxis& achse, const QDateTime& von, const QDateTime& bis);

namespace frmPrognoseKontostand {
QWidget* generateForm();
void destroyForm();
void showForm(int auswahl, int monate);
} // namespace frmPrognoseKontostand

} // namespace px::planning
