#pragma once
// The banking component the online driver talks to: a request text in the component's XML dialect
// goes in, the answer text comes out. Here the component is the simulated bank; another one can be
// put behind the same calls.
#include <QString>
#include <functional>
#include <memory>

namespace px::platform {

class IBankingComponent {
public:
    virtual ~IBankingComponent() = default;

    // Runs one request to its answer. Blocks; the driver calls it from a worker thread. False with a
    // reason in `error` when no answer could be made (connection failure, cancelled, refused).
    virtual bool processRequest(const QString& request, QString& response, QString& error) = 0;
    // Asks a running request to stop; safe from any thread. The request then ends with an answer whose
    // header reads RC_USER_CANCELLED, as a bank's broken-off transfer does.
    virtual void cancelRequest() = 0;

    // The component's own data file ("<database>.tdb").
    virtual void setTdbPfad(const QString& path) = 0;
    virtual QString tdbPfad() const = 0;

    // A progress line of the running request (called on the thread that runs processRequest).
    std::function<void(const QString& line)> OnExecute;
    // A newer component is announced, with where it can be found. Nothing is downloaded or run.
    std::function<void(const QString& location)> OnUpdate;
};

} // namespace px::platform
