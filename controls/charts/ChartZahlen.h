#pragma once
// Charts write their numbers as the rest of the program does: "18.997,90", never "18997.9".
class QAbstractBarSeries;
class QChart;
class QString;

namespace px::controls {

// A new chart whose axis and series labels use the German number format.
QChart* NeuesDiagramm();
// The same for a chart made elsewhere.
void DeutscheZahlen(QChart* chart);

// Qt writes a bar's value with as few digits as it needs ("51,7"): these labels keep a fixed number
// of decimals and a unit ("51,70 €"). Takes the place of the series' own labels, in their position
// and angle, for every set whose label colour is not transparent; call it once the series is in the
// chart with its axes. A label that does not fit inside its bar stands above it.
void BalkenWerte(QChart* chart, QAbstractBarSeries* serie, int stellen, const QString& einheit);

} // namespace px::controls
