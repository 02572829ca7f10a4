#pragma once
// The schedule as the repayment-plan window shows it, as a spreadsheet: title, date, interval, the
// top figures, the schedule's visible columns (numbers as numbers) and the six bottom figures.
#include <QString>
#include <vector>

class QWidget;

namespace px {

class TTilgPlanDaten;

// Writes through a temporary file beside the target that is renamed over it; returns the error
// text shown to the user, empty on success. `order` lists the grid columns in the order the user
// sees them (empty: as in the model).
QString ExportTilgplanXLS(TTilgPlanDaten& daten, const QString& file, const std::vector<int>& order = {});
// Asks for the file and exports; a failure is shown through the message box.
void ExportTilgplanXLS(TTilgPlanDaten& daten, QWidget* parent, const std::vector<int>& order = {});

} // namespace px
