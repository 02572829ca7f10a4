#pragma once
// The banking library's functions: fixed answers for the callers' set-up questions and the
// submission of single and collective transfers and direct debits through the banking component.
// Nothing leaves without the user: before each order document is sent the user types the PIN and a
// TAN into the banking layer's own entry; without it (no display, or broken off) nothing is sent and
// the submission answers -1016. Nothing secret is taken from the request or kept after the call.
#include "platform/banking/BankingComponent.h"
#include "services/common/Dialup.h"
#include "services/common/ServiceLog.h"
#include "services/common/ServiceProtocol.h"
#include "services/netbank/NbTrandor.h"

#include <functional>
#include <memory>

namespace px::services::netbank {

// Asks the user for "PIN" or "TAN"; false when nobody can answer or the user broke it off.
using SecretEntry = std::function<bool(const QString& what, QString& value)>;
// Creates the banking component; bankEntry answers its own PIN/TAN questions.
using ComponentFactory = std::function<std::unique_ptr<platform::IBankingComponent>(SecretEntry bankEntry)>;

struct NetbankUmgebung {
    ComponentFactory createComponent;
    SecretEntry secretEntry;
    std::shared_ptr<ConnectionProbe> probe;
    QString fileVersion;  // "6.1.0.12"
    QString logPath;
    bool logEnabled = false;
    bool ceptScreen = false;
    // "netbank.ini": the connection to the main database for the open-item booking.
    QString dbIniFile;
    // Runs after each open-item booking inside its transaction (tests inject a failure here).
    std::function<void(int n)> afterOpBooking;
};

// The installed library's surroundings: the simulated bank, the banking layer's PIN/TAN dialog,
// the system's connection state, "netbank.ini" and "netbank.log".
NetbankUmgebung InstallierteUmgebung();

class TNetbank {
public:
    explicit TNetbank(NetbankUmgebung env);
    ~TNetbank();

    ServiceProtocol& Protocol() { return m_protocol; }
    ServiceLog& Log() { return m_log; }
    Dialup& Verbindung() { return m_dialup; }
    TTrandor* Router() { return m_router.get(); }

private:
    void Register();
    void CreateOnline(ServiceProtocol& p);
    void DestroyOnline(ServiceProtocol& p);
    // One submission of the request (single orders or one collective) into its result record.
    tKeyValueBearbeitung Submit(const tKeyValueBearbeitung& request, bool collective);
    bool AskSecrets();
    void ForgetSecrets();

    NetbankUmgebung m_env;
    ServiceLog m_log;
    ServiceProtocol m_protocol;
    Dialup m_dialup;
    std::unique_ptr<TTrandor> m_router;
    QString m_pin, m_tan;
    // The folder of the last open-item database: a bare name later resolves there.
    QString m_dbFolder;
    bool m_cancelled = false;
};

} // namespace px::services::netbank
