#pragma once
// Choosing the printer for a printout the caller paints itself.
class QPrinter;
class QWidget;

namespace px::shell {

// The program's print dialog (printer, copies, orientation) where the reports installed it, else the
// platform's; the choice is applied to the printer. False when the user cancelled.
bool DruckerWaehlen(QPrinter& drucker, QWidget* parent = nullptr);

} // namespace px::shell
