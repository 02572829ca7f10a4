#pragma once
// The banking library's client of the banking component (the router's place): it sends the order
// documents and reads the answers back. The component keeps no session, so logging in only needs a
// component; an order that the component asks to send again unvalidated is resent once.
#include "data/dzo/uKeyValue.h"
#include "platform/banking/BankingComponent.h"

#include <memory>

namespace px::services {
class ServiceLog;
}

namespace px::services::netbank {

class TTrandor {
public:
    // component null: creation failed; nothing can be sent.
    TTrandor(std::unique_ptr<platform::IBankingComponent> component, ServiceLog* log);
    ~TTrandor();

    bool HasRouter() const { return m_component != nullptr; }
    bool LoggedIn() const { return m_loggedIn; }
    bool Login();
    bool Logout();
    // Sends the order of the request record; the answer record gets the parsed answer (RC empty and
    // the component's reason when no answer came). buildRc: -1007 or -1008 when no document could be
    // made (nothing sent). True for RC_OK and RC_PARTIALERROR.
    bool SendTransaction(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer, std::int32_t* buildRc = nullptr);

    const QString& LastRequest() const { return m_lastRequest; }
    const QString& LastAnswer() const { return m_lastAnswer; }
    platform::IBankingComponent* Component() const { return m_component.get(); }

private:
    void Send(const QString& request, tKeyValueBearbeitung& answer);

    std::unique_ptr<platform::IBankingComponent> m_component;
    ServiceLog* m_log;
    bool m_loggedIn = false;
    QString m_lastRequest;
    QString m_lastAnswer;
};

} // namespace px::services::netbank
