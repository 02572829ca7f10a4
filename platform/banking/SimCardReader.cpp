#include "platform/banking/SimCardReader.h"

#include "platform/banking/SimulatedBank.h"

#include <QDir>
#include <QFileInfo>

namespace px::platform {

bool LoadInstalledCard(SimCard& card, QString& error)
{
    card = {};
    const QString szenario = InstalledScenarioFile();
    const QString dir = SimBankStateDir();
    if ((szenario.isEmpty() || !QFileInfo::exists(szenario)) && !QFileInfo::exists(QDir(dir).filePath(QStringLiteral("state.json")))) {
        error = QStringLiteral("Es ist kein Chipkartenleser angeschlossen.");
        return false;
    }
    SimulatedBank bank(dir, szenario);
    if (!bank.state().card.present) {
        error = QStringLiteral("Im Chipkartenleser steckt keine Geldkarte.");
        return false;
    }
    card = bank.state().card;
    return true;
}

} // namespace px::platform
