#pragma once
// Charts write their numbers as the rest of the program does: "18.997,90", never "18997.9".
class QChart;

namespace px::controls {

// A new chart whose axis and series labels use the German number format.
QChart* NeuesDiagramm();
// The same for a chart made elsewhere.
void DeutscheZahlen(QChart* chart);

} // namespace px::controls
