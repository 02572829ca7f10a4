// The simulated bank on any request text: the reader and every job handler behind it.
#include "FuzzApp.h"
#include "platform/Clock.h"
#include "platform/banking/SimulatedBank.h"

#include <QDateTime>
#include <cstdint>
#include <memory>

PX_FUZZ_APP

namespace {

const char* const kScenario = R"({
 "banks": [{"blz": "33355555", "name": "Demobank", "accessKinds": [
   {"key": "PIN-TAN_Internet", "params": [{"name": "Benutzerkennung", "role": "user"}, {"name": "PIN", "crypted": true, "role": "pin"}]},
   {"key": "HBCI", "jobs": ["KONTOSTAND", "UMSAETZE"]}]}],
 "customers": [{"blz": "33355555", "userId": "12345678", "pin": "24680", "autoSign": true, "tans": ["111111", "222222"],
                "accounts": ["12345678", "7770001"]}],
 "accounts": [
   {"blz": "33355555", "number": "12345678", "balance": "1000.00", "overdraft": "500.00",
    "turnovers": [{"booked": "2026-03-05", "amount": "100.00", "name": "Arbeitgeber", "purpose": ["Lohn"]}],
    "orders": [{"id": "DA000001", "name": "Vermieter", "blz": "10010010", "account": "532013002", "amount": "50", "first": "2026-01-31", "months": 1}]},
   {"blz": "33355555", "number": "7770001", "type": "ktDepot", "balance": "0", "depot": [{"wkn": "A0DEMO", "quantity": 3, "price": 10}]}],
 "quoteService": {"user": "demo", "password": "geheim", "securities": [{"wkn": "A0DEMO", "closes": {"2026-03-09": "12.5"}}]},
 "card": {"number": "1", "blz": "33355555", "balance": "1.00"}
})";

px::platform::SimulatedBank& Bank(px::platform::SimState& initial)
{
    static std::unique_ptr<px::platform::SimulatedBank> bank;
    if (!bank) {
        px::platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        bank = std::make_unique<px::platform::SimulatedBank>(QString::fromLocal8Bit(qgetenv("PENNOX_HOME")) + QStringLiteral("/simbank"));
        bank->loadScenarioJson(kScenario);
        initial = bank->state();
    }
    return *bank;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static px::platform::SimState initial;
    px::platform::SimulatedBank& bank = Bank(initial);
    // Every input meets the same bank.
    bank.state() = initial;
    QString answer, error;
    bank.processRequest(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), answer, error);
    return 0;
}
