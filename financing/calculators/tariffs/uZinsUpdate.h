#pragma once
// Update of the market conditions (mortgage, insurance-loan and building-savings tariffs, PEX index)
// from the configured update address; the command "mZinskonditionen".
#include <QString>

class QWidget;

namespace px {

// Asks, downloads the information file and the archive, imports, reports. True after an import.
bool UpdateZinskonditionen(QWidget* parent = nullptr);
// Registers "mZinskonditionen" with the command dispatcher.
void InstallZinsUpdate();
bool ZinsUpdateInstalliert();

} // namespace px
