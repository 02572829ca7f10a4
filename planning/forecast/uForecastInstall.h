#pragma once
// What the balance forecast gives the program: its page behind the bar button and the start page's
// forecast balance. Called once by the composition root.

namespace px::planning {

void InstallForecast();
// True when the forecast's services are registered.
bool ForecastInstalliert();

} // namespace px::planning
