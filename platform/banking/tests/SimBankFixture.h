/*
 * Gives the bank tests a fresh bank per test, helpers that build request XML, and helpers that
 * send it and look into the answer or the books. SetUp fixes the clock, loads the scenario and
 * installs a handler that answers the bank's questions for PIN and TAN from the fixture's members.
 * A test sets those members, joins Bt and Transfer texts inside Req, passes them to Send and then
 * checks the result through Job and Account. The clock is shared by the whole process, so TearDown
 * gives it back.
 */
#pragma once
// A small bank for the tests: one bank 33355555 with two customers' accounts, built in code, a fixed
// clock and the state folder in the temporary home.
#include "platform/Clock.h"
#include "platform/banking/SimBankXml.h"
#include "platform/banking/SimulatedBank.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace px::test {

// The expected numbers of the tests rest on these values. Account 12345678 holds 1000.00 with an
// overdraft of 500.00, so it can go down to -500.00. Its customer is asked for PIN and TAN, while
// the second one has autoSign and two TANs. HBCI names two jobs; PIN-TAN_Internet names none and
// so offers the full set.
inline const char* kSmallScenario = R"({
 "banks": [{"blz": "33355555", "name": "Demobank",
   "accessKinds": [
     {"key": "PIN-TAN_Internet", "params": [
        {"name": "Benutzerkennung", "type": "an", "maxLength": 30, "role": "user"},
        {"name": "PIN", "maxLength": 10, "crypted": true, "role": "pin"}]},
     {"key": "HBCI", "jobs": ["KONTOSTAND", "UMSAETZE"], "params": [{"name": "Benutzerkennung", "role": "user"}]}]}],
 "customers": [
   {"blz": "33355555", "userId": "12345678", "pin": "24680", "tans": ["111111", "222222", "333333"],
    "accounts": ["12345678", "12345679", "7770001"]},
   {"blz": "33355555", "userId": "87654321", "pin": "13579", "autoSign": true, "tans": ["900001", "900002"],
    "accounts": ["5550001"]}],
 "accounts": [
   {"blz": "33355555", "number": "12345678", "name": "Familie Muster", "balance": "1000.00", "overdraft": "500.00",
    "turnovers": [
      {"booked": "2026-03-02", "amount": "-20.00", "name": "Bäckerei", "purpose": ["Brot"]},
      {"booked": "2026-03-05", "amount": "100.00", "name": "Arbeitgeber", "purpose": ["Lohn", "März", "Rest"]}]},
   {"blz": "33355555", "number": "12345679", "type": "ktFestgeld", "name": "Familie Muster", "balance": "50.00"},
   {"blz": "33355555", "number": "5550001", "name": "Erika Beispiel", "balance": "10.00"},
   {"blz": "33355555", "number": "7770001", "type": "ktDepot", "name": "Familie Muster", "balance": "0",
    "depot": [{"wkn": "A0DEMO", "name": "Beispiel AG", "quantity": 10, "price": 40.0}]}],
 "quoteService": {"user": "demo", "password": "geheim",
   "rates": {"USD": 0.8},
   "securities": [
     {"wkn": "A0DEMO", "isin": "DE000A0DEMO0", "currency": "EUR", "closes": {"2026-03-09": "1234.5678", "2026-03-10": "42.5"}},
     {"wkn": "US0001", "isin": "US0000000002", "currency": "USD", "closes": {"2026-03-10": "n/a"}}]},
 "card": {"number": "6799998877665544", "blz": "33355555", "balance": "23.40",
   "transactions": [{"date": "2026-03-04", "amount": "-2.60", "id": 7, "kind": "gkZahlung", "terminal": "Parkhaus"}]}
})";

class SimBankTest : public ::testing::Test {
public:
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        bank = std::make_unique<platform::SimulatedBank>(home.file(QStringLiteral("simbank")));
        QString error;
        // A failed ASSERT in SetUp keeps the test body from running against an empty bank.
        ASSERT_TRUE(bank->loadScenarioJson(kSmallScenario, &error)) << error.toStdString();
        // Reads the members when the bank asks, so a test can change pin or tan between two
        // requests. Any question other than PIN or TAN gets newPin, and returning false stands for
        // the user breaking off.
        bank->OnSecret = [this](const QString& what, QString& value) {
            if (what == QLatin1String("PIN"))
                value = pin;
            else if (what == QLatin1String("TAN"))
                value = tan;
            else
                value = newPin;
            return !breakOff;
        };
    }
    void TearDown() override { platform::resetClock(); }

    // One business transaction of the Demobank's first account.
    static QString Bt(const QString& id, const QString& kind, const QString& account = QStringLiteral("12345678"),
                      const QString& access = QStringLiteral("PIN-TAN_Internet"))
    {
        return QStringLiteral("<BusinessTransaction ID=\"%1\"><SecurityModel>smHigh</SecurityModel><Ausgangskonto><BLZ>33355555</BLZ>"
                              "<KontoNummer>%2</KontoNummer><KontoTyp>ktGiro</KontoTyp><Waehrung>EUR</Waehrung><ZugangsArt>%3</ZugangsArt>"
                              "</Ausgangskonto>%4</BusinessTransaction>")
            .arg(id, account, access, kind);
    }
    static QString Req(const QString& body)
    {
        return QStringLiteral("<BC_REQUEST><Header><Client>PX2006</Client></Header>") + body + QStringLiteral("</BC_REQUEST>");
    }
    static QString Transfer(const QString& name, const QString& blz, const QString& account, const QString& amount,
                            const QString& zweck = QStringLiteral("<Zweck>Rechnung 4711</Zweck>"), const QString& kind = QStringLiteral("UEBERWEISUNG"))
    {
        // The arguments go in with one arg call, which replaces all markers in a single pass; a
        // percent sign inside a name is not taken for a marker. %5 appears twice because it opens
        // and closes the element.
        return QStringLiteral("<%5><Empfaenger><Name>%1</Name><BLZ>%2</BLZ><KontoNummer>%3</KontoNummer></Empfaenger>"
                              "<Betrag Waehrung=\"EUR\">%4</Betrag>%6</%5>")
            .arg(name, blz, account, amount, kind, zweck);
    }

    // Sends a request; the answer as a tree (an empty tree when none came back).
    platform::XmlNode Send(const QString& request, bool* ok = nullptr)
    {
        QString answer, error;
        const bool done = bank->processRequest(request, answer, error);
        if (ok)
            *ok = done;
        // Keeps the raw text before parsing, so a failing test can print it even when no tree came
        // out of it.
        lastAnswer = answer;
        platform::XmlNode tree;
        QString why;
        platform::ReadXmlTree(answer, tree, why);
        return tree;
    }
    // Returns a pointer into the given answer, or null when no transaction has that ID. It is
    // invalid once the answer is overwritten, so fetch it again after the next Send.
    static const platform::XmlNode* Job(const platform::XmlNode& answer, const QString& id)
    {
        for (const platform::XmlNode* bt : answer.childrenNamed(QStringLiteral("BusinessTransaction")))
            if (bt->attribute(QStringLiteral("ID")) == id)
                return bt;
        return nullptr;
    }
    // The account must exist, as the pointer is followed unchecked. The reference lies in the
    // bank's state and ends with bank.reset().
    const platform::SimAccount& Account(const QString& number) { return *bank->state().account(QStringLiteral("33355555"), number); }

    // Declared before the bank and therefore destroyed after it, so the state folder still exists
    // while the bank is torn down.
    TempHome home;
    std::unique_ptr<platform::SimulatedBank> bank;
    QString pin = QStringLiteral("24680"), tan = QStringLiteral("111111"), newPin;
    bool breakOff = false;
    QString lastAnswer;
};

} // namespace px::test
