#pragma once
// One line chart of the schedule views on Qt Charts: dated series, a value label on a click.
#include "financing/calculators/views/uTilgPlanDaten.h"

#include <QChartView>
#include <QColor>
#include <vector>

class QLabel;

namespace px {

class TTilgChart : public QChartView {
public:
    explicit TTilgChart(const QString& titel, QWidget* parent = nullptr);
    // Replaces all series; a colour per series (invalid: the chart's next one).
    void Zeige(const QString& titel, const std::vector<TChartReihe>& reihen, const std::vector<QColor>& farben, int linienBreite,
               const QString& datumsFormat);
    int SerienAnzahl() const;
    int PunktAnzahl(int serie) const;
    QLabel* XWert = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

} // namespace px
