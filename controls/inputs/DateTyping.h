#pragma once
// Dates and times are typed with their separators: "30.11.2026", "5.3.1980", "14:30". A date field
// moves on by itself once a section can take no further digit ("30", "5"), and would then read the
// separator the user types next as "skip this section too": the month was lost, "5.3.1980" became
// 05.12.3198. Installed once on the application, this drops exactly that separator.
class QCoreApplication;

namespace px::controls {

void InstallDateTyping(QCoreApplication& app);
bool DateTypingInstalled();

} // namespace px::controls
