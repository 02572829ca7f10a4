#pragma once
// The simulated bank behind the banking component: answers every job of the request dialect from its
// own state (SimBankState.h), which it saves in its folder after each request. Tests and the tool
// pxsimbank drive it through the calls below.
#include "platform/banking/BankingComponent.h"
#include "platform/banking/SimBankState.h"

#include <QDateTime>
#include <QMutex>
#include <QWaitCondition>
#include <atomic>

namespace px::platform {

struct XmlNode;

class SimulatedBank : public IBankingComponent {
public:
    // `stateDir`: the folder of the saved state; a saved state there is loaded, else `scenarioFile`.
    SimulatedBank(const QString& stateDir, const QString& scenarioFile = {});

    bool processRequest(const QString& request, QString& response, QString& error) override;
    void cancelRequest() override;
    // The client file of the component: the accounts registered with it are written there.
    void setTdbPfad(const QString& path) override;
    QString tdbPfad() const override;

    // The component's own PIN/TAN entry ("PIN", "TAN", "NEUE PIN"), called on the thread that runs
    // processRequest; false: the user broke it off. Without it only customers whose medium signs by
    // itself (autoSign, as the demo customer's) can give orders.
    std::function<bool(const QString& what, QString& value)> OnSecret;
    // The caller signs every order with the PIN and TAN it asked of its user (the service library
    // for other programs): both are checked, also for a customer whose medium signs by itself.
    bool CallerSigns = false;

    // Test and tool API (not while a request runs).
    bool loadScenario(const QString& file, QString* error = nullptr);
    bool loadScenarioJson(const QByteArray& json, QString* error = nullptr);
    void injectFault(const SimFault& fault);
    bool addTurnover(const QString& blz, const QString& account, const SimTurnover& t);
    bool addOrder(const QString& blz, const QString& account, SimOrder o);
    void addQuote(const QString& wkn, const QDate& date, const QString& value);
    // Moves the fixed clock on by whole days and executes the held orders that fall due.
    void advanceClock(int days);
    // Executes the held orders due up to today's date of the clock.
    void executeDue();
    QStringList requestsReceived() const;
    int acceptedOrders(const QString& jobId) const;
    const SimState& state() const { return m_state; }
    SimState& state() { return m_state; }
    bool save(QString* error = nullptr) const;
    QString stateFile() const;

private:
    QString answer(const QString& request, bool& failed, QString& error);
    bool registerAccounts(const XmlNode& upload);
    bool waitForCancel(int lines);
    void reloadIfChangedOutside();

    QString m_dir;
    QString m_tdb;
    SimState m_state;
    mutable QDateTime m_stand; // when the state file was last read or written here
    std::atomic<bool> m_cancel{false};
    QMutex m_waitMutex;
    QWaitCondition m_wait;
    mutable QMutex m_stateMutex;
    mutable QMutex m_tdbMutex;
    friend class SimJobRunner;
};

// The program's component: the simulated bank with the installed demo scenario, or the scenario file
// named by the installation setting "Szenario" below "Software\Korvani\Trandor"; its state lives in
// "simbank/" of the per-user data folder. secretEntry becomes the bank's PIN/TAN entry (OnSecret);
// callerSigns as CallerSigns.
std::unique_ptr<IBankingComponent> CreateSimulatedBank(std::function<bool(const QString& what, QString& value)> secretEntry = {},
                                                       bool callerSigns = false);
QString InstalledScenarioFile();
QString SimBankStateDir();
// True when there is an installed simulated bank to read: its saved state or its scenario.
bool SimBankInstalled();

} // namespace px::platform
