#pragma once
// The card reader of the simulated bank: the chip money card that sits in it is the installed
// bank's card, as the banking components' card reader would read it.
#include "platform/banking/SimBankState.h"

#include <QString>

namespace px::platform {

// The card in the installed simulated bank's reader (its saved state, else its scenario); false
// with the reason when there is no reader or no card in it.
bool LoadInstalledCard(SimCard& card, QString& error);
// Whether the installed simulated bank's card reader is there (with or without a card); false with
// the reason. The reader needs no set-up beyond being found.
bool InstalledCardTerminal(QString& error);

} // namespace px::platform
