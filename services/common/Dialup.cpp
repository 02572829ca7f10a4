#include "services/common/Dialup.h"

#include "services/common/ResultTexts.h"
#include "services/common/ServiceLog.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace px::services {

namespace {

const QString kCancelledState = QStringLiteral("Internet Anwahl abgebrochen");

class NetworkInformationProbe : public ConnectionProbe {
public:
    bool Available() override
    {
        // The back-end lives in the application's object tree: without one nothing can be asked.
        if (!QCoreApplication::instance())
            return false;
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        return QNetworkInformation::instance() != nullptr;
    }

    bool Query(int& flags) override
    {
        flags = 0;
        const QNetworkInformation* info = QNetworkInformation::instance();
        if (!info)
            return false;
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Unknown:
            flags = info->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? 1 : 2;
            return true;
        default:
            return false;
        }
    }

    bool Dial() override
    {
        int flags = 0;
        return Query(flags);
    }

    void HangUp() override {}
};

} // namespace

std::shared_ptr<ConnectionProbe> SystemConnectionProbe()
{
    return std::make_shared<NetworkInformationProbe>();
}

Dialup::Dialup(ServiceLog* log, std::shared_ptr<ConnectionProbe> probe) : m_log(log), m_probe(std::move(probe)) {}

void Dialup::Log(const QString& text)
{
    if (m_log)
        m_log->Write(QStringLiteral("Verbindung"), text);
}

bool Dialup::GetConnectionState(QString& state)
{
    int flags = 0;
    const bool connected = m_probe->Query(flags);
    if (connected) {
        if (flags & 2)
            state = QStringLiteral("Internet connected via LAN");
        else if (flags & 1)
            state = QStringLiteral("Internet connected via MODEM");
        else if (flags & 4)
            state = QStringLiteral("Internet connected via PROXY");
        else
            state = QStringLiteral("Internet connected");
        return true;
    }
    state = (flags & 8) ? QStringLiteral("Internet not connected, MODEM BUSY") : QStringLiteral("Internet not connected");
    return false;
}

bool Dialup::CheckConnection()
{
    if (!m_probe->Available())
        return false;
    QString state;
    const bool connected = GetConnectionState(state);
    Log(QStringLiteral("Check :") + state);
    return connected;
}

bool Dialup::SetConnection(bool dial, QString& state)
{
    if (dial) {
        bool connected = false;
        if (m_probe->Available()) {
            connected = GetConnectionState(state);
            if (!m_dialled)
                m_existed = connected;
            if (!connected) {
                if (m_probe->Dial()) {
                    m_dialled = true;
                    connected = GetConnectionState(state);
                } else {
                    state = kCancelledState;
                    m_cancel = true;
                    m_dialled = false;
                }
            }
        } else {
            state = RcText(-50);
        }
        Log(QStringLiteral("Aufbau:") + state + (m_existed ? QStringLiteral(" (already existing)") : QString()));
        return connected;
    }

    if (m_existed) {
        Log(QStringLiteral("Abbau :nein, da Verbindung bereits existierte"));
        m_existed = false;
        m_dialled = false;
        return true;
    }
    if (m_probe->Available()) {
        if (m_dialled)
            m_probe->HangUp();
        m_existed = false;
        m_dialled = false;
        GetConnectionState(state);
    } else {
        state = RcText(-50);
    }
    Log(QStringLiteral("Abbau :") + state);
    return true;
}

bool Dialup::EnsureConnection(std::int32_t& code, QString& state)
{
    if (code != 0)
        return false;
    if (SetConnection(true, state))
        return true;
    if (state == kCancelledState) {
        code = kRcCancelled;
        m_cancel = true;
    } else {
        code = -1;
    }
    return false;
}

} // namespace px::services
