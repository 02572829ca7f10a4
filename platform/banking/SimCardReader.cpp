#include "platform/banking/SimCardReader.h"

#include "platform/banking/SimulatedBank.h"


namespace px::platform {

bool InstalledCardTerminal(QString& error)
{
    if (SimBankInstalled())
        return true;
    error = QStringLiteral("Es ist kein Chipkartenleser angeschlossen.");
    return false;
}

bool LoadInstalledCard(SimCard& card, QString& error)
{
    card = {};
    if (!InstalledCardTerminal(error))
        return false;
    SimulatedBank bank(SimBankStateDir(), InstalledScenarioFile());
    if (!bank.state().card.present) {
        error = QStringLiteral("Im Chipkartenleser steckt keine Geldkarte.");
        return false;
    }
    card = bank.state().card;
    return true;
}

} // namespace px::platform
