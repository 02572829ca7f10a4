#include "services/netbank/NbTrandor.h"

#include "services/common/ServiceLog.h"
#include "services/netbank/NbXml.h"

namespace px::services::netbank {

TTrandor::TTrandor(std::unique_ptr<platform::IBankingComponent> component, ServiceLog* log)
    : m_component(std::move(component)), m_log(log)
{
    if (m_log)
        m_log->Write(QStringLiteral("TD Router:"), m_component ? QStringLiteral("Started") : QStringLiteral("Keine Bankkomponente"));
}

TTrandor::~TTrandor() = default;

bool TTrandor::Login()
{
    if (m_component)
        m_loggedIn = true;
    return m_loggedIn;
}

bool TTrandor::Logout()
{
    m_loggedIn = false;
    if (m_log)
        m_log->Write(QStringLiteral("TD Router:"), QStringLiteral("LogOut OK"));
    return true;
}

void TTrandor::Send(const QString& request, tKeyValueBearbeitung& answer)
{
    m_lastRequest = request;
    QString response, error;
    if (!m_component->processRequest(request, response, error)) {
        m_lastAnswer.clear();
        answer.Clear();
        answer.AddString(QStringLiteral("RC"), QString());
        answer.AddString(QStringLiteral("RCText"), error);
        return;
    }
    m_lastAnswer = response;
    ParseResponse(response, answer);
}

bool TTrandor::SendTransaction(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer, std::int32_t* buildRc)
{
    answer.Clear();
    if (buildRc)
        *buildRc = 0;
    if (!m_loggedIn || !m_component)
        return false;
    QString xml;
    const std::int32_t rc = BuildOrderRequest(request, xml);
    if (rc != 0) {
        if (buildRc)
            *buildRc = rc;
        return false;
    }
    Send(xml, answer);
    if (answer.GetString(QStringLiteral("RC")) == QLatin1String("RC_NOTVALIDTRANS")) {
        if (m_log)
            m_log->Write(QStringLiteral("TD BusinTrans"), QStringLiteral("NoValidation"));
        Send(AddNoValidation(xml), answer);
    }
    const QString result = answer.GetString(QStringLiteral("RC"));
    return result == QLatin1String("RC_OK") || result == QLatin1String("RC_PARTIALERROR");
}

} // namespace px::services::netbank
