#pragma once
// The internet connection around a submission: its state, a "dial" before the orders go out and the
// "hang-up" after them. This system does not dial: the state comes from the network information of
// the system, and a dial step only reports whether a connection is there. A connection that existed
// before the library's dial step stays up when it hangs up.
#include <QString>
#include <cstdint>
#include <memory>

namespace px::services {

class ServiceLog;

// What the system says about its connection. Flags: 1 modem, 2 LAN, 4 proxy, 8 modem busy.
class ConnectionProbe {
public:
    virtual ~ConnectionProbe() = default;
    // False when the system cannot be asked at all.
    virtual bool Available() = 0;
    virtual bool Query(int& flags) = 0;
    // Asks for a connection; false when none could be made (or the user cancelled).
    virtual bool Dial() = 0;
    virtual void HangUp() = 0;
};

// QNetworkInformation's reachability: online (or a state the back-end cannot tell) counts as
// connected via LAN, or via modem on a cellular medium. It cannot dial.
std::shared_ptr<ConnectionProbe> SystemConnectionProbe();

class Dialup {
public:
    static constexpr std::int32_t kRcCancelled = -1016;

    Dialup(ServiceLog* log, std::shared_ptr<ConnectionProbe> probe);

    // The window the banking dialogs belong to (given by "CreateOnline").
    void SetAppHandle(quintptr handle) { m_appHandle = handle; }
    quintptr AppHandle() const { return m_appHandle; }

    bool GetConnectionState(QString& state);
    bool CheckConnection();
    // dial true: make sure a connection is up; false: hang up what the dial step made.
    bool SetConnection(bool dial, QString& state);
    // With code 0 on entry: true when connected; otherwise code becomes -1016 (cancelled) or -1.
    bool EnsureConnection(std::int32_t& code, QString& state);

    bool Cancelled() const { return m_cancel; }
    void ResetCancel() { m_cancel = false; }
    bool ExistedBefore() const { return m_existed; }
    bool Dialled() const { return m_dialled; }

private:
    void Log(const QString& text);

    ServiceLog* m_log;
    std::shared_ptr<ConnectionProbe> m_probe;
    quintptr m_appHandle = 0;
    bool m_existed = false;
    bool m_dialled = false;
    bool m_cancel = false;
};

} // namespace px::services
