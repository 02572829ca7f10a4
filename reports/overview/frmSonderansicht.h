#pragma once
// The special views of the evaluation frame: the asset overview (types 20, 23, 24) as grid or chart,
// the payment lists (21, 22) and the two-period comparisons (25 to 27). Built into the frame's upper
// area; the closing statement (28) is a frame of its own.
#include "reports/overview/uVergleich.h"
#include "reports/overview/uVermoegen.h"

#include <QWidget>

class QLabel;
class QStandardItemModel;
class QTableView;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace px::reports {

class TFrameAbschluss;

class TFrameSonderansicht : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSonderansicht(QWidget* parent = nullptr);
    // Shows the report row of this ID with its type.
    void LoadBericht(int berichtId, int typ);

    QTableView* Grid = nullptr;
    QStandardItemModel* Modell = nullptr;
    QChartView* Chart = nullptr;
    QLabel* Meldung = nullptr;
    TFrameAbschluss* Abschluss = nullptr; // type 28, made when first shown
    // What the last showing computed.
    QList<TVermoegenZeile> Vermoegen;
    QList<TTerminZeile> Termine;
    TVergleich Vergleich;

private:
    void ShowVermoegen(int berichtId, int typ);
    void ShowTermine(int berichtId, int art);
    void ShowVergleich(int berichtId, int art);
    void ZeigeMeldung(const QString& text);
    void ZeigeGrid();
};

// The frame's hook: the view of a type below the area (created once, reused); type 28 shows the
// closing statement.
void ZeigeSonderansicht(QWidget* bereich, int berichtId, int typ);
void InstallOverview();
bool OverviewInstalliert();

} // namespace px::reports
