#pragma once
// The periods of the period choice dialog relative to a day: 0 current month, 1 quarter, 2 half-year,
// 3 year, 4 last month, 5 last quarter, 6 last year, 7 free (the current month as a start), 8 current
// year, 9 last year, 10 everything from 01.01.1990, 11 free.
namespace px::planning {

// False for a mode outside 0 to 11 (the dates stay).
bool ZeitraumVonModus(int modus, double heute, double& von, double& bis);
// Whether the mode lets the user type the dates.
inline bool FreierZeitraum(int modus) { return modus == 7 || modus == 11; }

} // namespace px::planning
